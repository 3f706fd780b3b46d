#include "desktop/app/nodisplay.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/language/translation.h"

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
    const std::string said =
        x11.isEmpty() && wayland.isEmpty()
            ? std::string(
                  translate("terminal", "quillory: no display: neither DISPLAY nor WAYLAND_DISPLAY is set"))
            // Translators: %1 is the display's name, as DISPLAY or WAYLAND_DISPLAY gives it (":0").
            : fillText(translate("terminal", "quillory: cannot connect to the display %1"),
                       {(x11.isEmpty() ? wayland : x11).constData()});
    std::fprintf(stderr, "%s\n", said.c_str());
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
