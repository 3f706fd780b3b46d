#include "desktop/app/look.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QMainWindow>
#include <QPalette>
#include <QStyle>
#include <QTimer>
#include <QWidget>

namespace quillory {

QPalette quilloryPalette() {
    // A light, slightly cool grey with a clear blue selection. The roles not set here
    // (light, mid, dark, shadow) Qt derives from the button and window colours.
    const QColor window(0xf1, 0xf3, 0xf6);
    const QColor button(0xe6, 0xea, 0xef);
    QPalette p(button, window);
    p.setColor(QPalette::WindowText, QColor(0x1b, 0x1f, 0x24));
    p.setColor(QPalette::ButtonText, QColor(0x1b, 0x1f, 0x24));
    p.setColor(QPalette::Text, QColor(0x1b, 0x1f, 0x24));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xf6, 0xf8, 0xfb));
    p.setColor(QPalette::Highlight, QColor(0x2f, 0x6f, 0xc4));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0xff, 0xfb, 0xdc));
    p.setColor(QPalette::ToolTipText, QColor(0x1b, 0x1f, 0x24));
    p.setColor(QPalette::PlaceholderText, QColor(0x80, 0x86, 0x8e));
    p.setColor(QPalette::Link, QColor(0x1a, 0x4f, 0xa8));
    p.setColor(QPalette::LinkVisited, QColor(0x5b, 0x3a, 0x9a));
    p.setColor(QPalette::BrightText, QColor(0xc0, 0x1c, 0x28));
    // Disabled text stays readable on the window colour (contrast above 3:1).
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x86, 0x8e));
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x9a, 0xa5, 0xb4));
    return p;
}

void applyLook() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(quilloryPalette());
    // The windows name the fonts they were designed with. Liberation Sans, Serif and Mono
    // share Arial's, Times New Roman's and Courier New's metrics, and are the closest
    // widths for the others; DejaVu is there when Liberation is not.
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    const QStringList mono{QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};
    for (const char* family : {"Segoe UI", "Tahoma", "Arial", "Ms Sans Serif", "MS Shell Dlg 2"})
        QFont::insertSubstitutions(QString::fromLatin1(family), sans);
    for (const char* family : {"Consolas", "Courier New"})
        QFont::insertSubstitutions(QString::fromLatin1(family), mono);
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    // Every control without a font of its own: the dialogs' 9 points of Segoe UI.
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSize(9);
    QApplication::setFont(font);
}

void applyWindowIcon() {
    QApplication::setWindowIcon(QIcon::fromTheme(QGuiApplication::desktopFileName(),
                                                 QIcon(QStringLiteral(":/images/fingerstring.svg"))));
}

namespace {

// A window's show event comes before the window system maps it, so the icon set here is the one
// the window is shown with. The main window is the exception: finding and loading the icon takes
// several milliseconds, which its contents do not wait for; the icon follows its first paint.
class IconBeforeFirstWindow final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        const auto* widget = static_cast<QWidget*>(watched);
        if (qobject_cast<const QMainWindow*>(widget->window()) != nullptr) {
            if (event->type() != QEvent::Paint) return false;
            // Queued: the paint this event starts is flushed to the screen first.
            finish();
            QTimer::singleShot(0, &applyWindowIcon);
        } else if (event->type() == QEvent::Show && widget->isWindow()) {
            finish();
            applyWindowIcon();
        }
        return false;
    }

private:
    void finish() {
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
    }
};

}  // namespace

void applyWindowIconBeforeFirstWindow() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new IconBeforeFirstWindow(app));
}

}  // namespace quillory
