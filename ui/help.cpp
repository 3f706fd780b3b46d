#include "ui/help.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QUrl>
#include <QWidget>

#include "store/text.h"

namespace quillory {

std::filesystem::path helppagepath(const std::filesystem::path& exefolder) {
    return joinpath(exefolder, "reminder help.html");
}

void helpbuttonClick(const std::filesystem::path& exefolder) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(helppagepath(exefolder).string())));
}

HelpKeyFilter::HelpKeyFilter(QWidget* window, std::filesystem::path exefolder)
    : QObject(window), window_(window), exefolder_(std::move(exefolder)) {}

bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is not a modifier the user holds.
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() != Qt::Key_F1 || held != Qt::NoModifier) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != window_) return false;
    helpbuttonClick(exefolder_);
    return true;
}

void installhelpkey(QWidget* window, const std::filesystem::path& exefolder) {
    qApp->installEventFilter(new HelpKeyFilter(window, exefolder));
}

}  // namespace quillory
