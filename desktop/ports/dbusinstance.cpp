#include "desktop/ports/dbusinstance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTimer>

namespace quillory {

namespace {

const QString serviceName = QStringLiteral("io.github.brenvolt.Quillory");
const QString objectPath = QStringLiteral("/io/github/brenvolt/Quillory");
const QString interfaceName = QStringLiteral("io.github.brenvolt.Quillory");
constexpr int answerWait = 2000;  // ms: an instance that hangs must not hold up the second start

const QString mainWindowState = QStringLiteral("main-window");
const QString waitingState = QStringLiteral("waiting-for-full-screen");

// One call to the running instance, answered within answerWait; an invalid message otherwise.
QDBusMessage callRunning(const QString& method) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return {};
    const QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName, method);
    const QDBusMessage reply = bus.call(call, QDBus::Block, answerWait);
    return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 1 ? reply
                                                                                       : QDBusMessage();
}

}  // namespace

DBusInstanceChannel::~DBusInstanceChannel() {
    withdraw();
}

bool DBusInstanceChannel::offer(InstanceRole role, std::function<void()> check) {
    role_ = role;
    check_ = std::move(check);
    if (offered_) return true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    if (!bus.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots)) return false;
    if (!bus.registerService(serviceName)) {
        bus.unregisterObject(objectPath);
        return false;
    }
    offered_ = true;
    return true;
}

void DBusInstanceChannel::withdraw() {
    if (!offered_) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(serviceName);
    bus.unregisterObject(objectPath);
    offered_ = false;
    check_ = nullptr;
}

bool DBusInstanceChannel::handCheckOver() {
    const QDBusMessage reply = callRunning(QStringLiteral("Check"));
    return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().front().toBool();
}

std::optional<InstanceRole> DBusInstanceChannel::runningRole() {
    const QDBusMessage reply = callRunning(QStringLiteral("State"));
    if (reply.type() != QDBusMessage::ReplyMessage) return std::nullopt;
    const QString state = reply.arguments().front().toString();
    if (state == mainWindowState) return InstanceRole::MainWindow;
    if (state == waitingState) return InstanceRole::WaitingForFullScreen;
    return std::nullopt;
}

bool DBusInstanceChannel::Check() {
    // The waiting check shows the reminders itself once the full-screen program is gone.
    if (role_ == InstanceRole::WaitingForFullScreen) return true;
    if (!check_) return false;
    // Answered first: the check's windows run their own event loops, and the caller waits.
    QTimer::singleShot(0, this, [this] {
        if (check_) check_();
    });
    return true;
}

QString DBusInstanceChannel::State() {
    return role_ == InstanceRole::WaitingForFullScreen ? waitingState : mainWindowState;
}

}  // namespace quillory
