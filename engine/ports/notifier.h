// The desktop's notification service: one message beside the pop-ups, which the user notices
// also where a window cannot stay on top.
#pragma once

#include <functional>
#include <string>

namespace quillory {

struct DesktopNotification {
    std::string summary;    // UTF-8 plain text
    std::string body;       // UTF-8, one line per reminder, markup characters escaped
    bool critical = false;  // stays until the user dismisses it
};

class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    // Sends notification and returns at once; activated runs when the user picks the notification
    // (its default action). Without a notification service nothing happens.
    virtual void notify(const DesktopNotification& notification, std::function<void()> activated) = 0;
};

}  // namespace quillory
