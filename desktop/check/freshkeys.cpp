#include "desktop/check/freshkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace quillory {

FreshKeysOnly::FreshKeysOnly(QWidget* window) : QObject(window), window_(window) {
    // On the application: the key goes to whichever child has the focus, and the dialog's default
    // button and the shortcuts act on it before the window sees it.
    qApp->installEventFilter(this);
}

FreshKeysOnly::~FreshKeysOnly() {
    qApp->removeEventFilter(this);
}

bool FreshKeysOnly::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == window_ && type == QEvent::Show) {
        fresh_.clear();
        droppedKey_ = 0;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || (widget != window_ && !window_->isAncestorOf(widget))) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool seen = fresh_.count(key->key()) > 0;
    const bool repeat = key->isAutoRepeat() || (key->key() == droppedKey_ && key->timestamp() == droppedAt_ &&
                                                type != QEvent::KeyRelease);
    if (type == QEvent::KeyPress && !repeat) {
        fresh_.insert(key->key());
        return false;
    }
    if (seen) {
        if (type == QEvent::KeyRelease && !key->isAutoRepeat()) fresh_.erase(key->key());
        return false;
    }
    // A repeat or a release of a key that went down before the window showed.
    if (type == QEvent::ShortcutOverride && !repeat) return false;
    if (type == QEvent::KeyRelease) {
        droppedKey_ = key->key();
        droppedAt_ = key->timestamp();
    }
    event->accept();  // an accepted override keeps the shortcuts from acting on the key
    return true;
}

}  // namespace quillory
