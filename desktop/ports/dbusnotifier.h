// Desktop notifications through org.freedesktop.Notifications on the session bus: app name
// "Quillory", the desktop entry's icon and desktop-entry hint, urgency normal or critical, and a
// default action. The call is sent without waiting for its answer.
#pragma once

#include <QObject>
#include <functional>

#include "engine/ports/notifier.h"

namespace quillory {

class DBusNotifier final : public QObject, public DesktopNotifier {
    Q_OBJECT

public:
    explicit DBusNotifier(QObject* parent = nullptr) : QObject(parent) {}
    void notify(const DesktopNotification& notification, std::function<void()> activated) override;

private slots:
    void actionInvoked(uint id, const QString& action);

private:
    bool listening_ = false;
    uint shownId_ = 0;  // the notification whose action is awaited; 0: none
    std::function<void()> activated_;
};

}  // namespace quillory
