#include "desktop/app/nodisplay.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace quillory {

namespace {

struct KeptMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// The handler is a plain function, so what it keeps lives here, for the one application object.
QList<KeptMessage>& keptMessages() {
    static QList<KeptMessage> kept;
    return kept;
}

void keepOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        keptMessages().push_back({type, QByteArray(context.category ? context.category : ""), text});
        return;
    }
    const QByteArray x11 = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (x11.isEmpty() && wayland.isEmpty())
        std::fputs("quillory: no display: neither DISPLAY nor WAYLAND_DISPLAY is set\n", stderr);
    else
        std::fprintf(stderr, "quillory: cannot connect to the display %s\n",
                     (x11.isEmpty() ? wayland : x11).constData());
    std::_Exit(1);
}

}  // namespace

NoDisplayExit::NoDisplayExit() : previous_(qInstallMessageHandler(keepOrEnd)) {}

NoDisplayExit::~NoDisplayExit() {
    qInstallMessageHandler(previous_);
    for (const KeptMessage& m : keptMessages()) {
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         m.category.isEmpty() ? nullptr : m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    keptMessages().clear();
}

}  // namespace quillory
