#include "desktop/app/firstpaint.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>

namespace quillory {

bool FirstPaintExit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint) return false;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    // A message box (a question at start-up) does not count; the main window does, and so does the
    // window a check shows its reminders in.
    if (widget == nullptr || qobject_cast<const QMessageBox*>(widget->window()) != nullptr) return false;
    QCoreApplication::instance()->removeEventFilter(this);
    // Queued, so it runs once the repaint that sent this event has painted the whole window and flushed
    // it to the display. The process then ends at once: its shut-down is not part of the start-up timed.
    QTimer::singleShot(0, [] { std::_Exit(0); });
    return false;
}

void exitAfterFirstPaintIfAsked() {
    const QByteArray value = qgetenv("QUILLORY_EXIT_AFTER_FIRST_PAINT");
    if (value.isEmpty() || value == "0") return;
    QCoreApplication::instance()->installEventFilter(new FirstPaintExit(QCoreApplication::instance()));
}

}  // namespace quillory
