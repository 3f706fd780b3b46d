#include "desktop/ports/dbusnotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#include "desktop/ports/widgettext.h"
#include "platform/autostart.h"

namespace quillory {

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
const QString defaultAction = QStringLiteral("default");

}  // namespace

void DBusNotifier::notify(const DesktopNotification& notification, std::function<void()> activated) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    if (!listening_) {
        listening_ = bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                                 SLOT(actionInvoked(uint, QString)));
    }
    const QString id = QString::fromUtf8(applicationId.data(), static_cast<qsizetype>(applicationId.size()));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), id);
    hints.insert(QStringLiteral("urgency"),
                 QVariant::fromValue(static_cast<uchar>(notification.critical ? 2 : 1)));
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    call << QStringLiteral("Quillory") << uint(0) << id << QString::fromStdString(notification.summary)
         << QString::fromStdString(notification.body)
         << QStringList{defaultAction, uiText("notification", "Show the reminders")} << hints << -1;
    activated_ = std::move(activated);
    shownId_ = 0;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<uint> reply = *w;
        if (reply.isValid()) shownId_ = reply.value();
        w->deleteLater();
    });
}

void DBusNotifier::actionInvoked(uint id, const QString& action) {
    if (id == 0 || id != shownId_ || action != defaultAction || !activated_) return;
    activated_();
}

}  // namespace quillory
