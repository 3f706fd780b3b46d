// How a second start speaks to the instance that already runs: it may hand its check over, or
// learn what the running one is doing.
#pragma once

#include <functional>
#include <optional>

namespace quillory {

enum class InstanceRole {
    MainWindow,            // the main window is open: a check handed over runs there
    WaitingForFullScreen,  // a check waits for a full-screen program: it will show the reminders
};

class InstanceChannel {
public:
    virtual ~InstanceChannel() = default;
    // The running instance answers second starts as role; check runs (from the event loop, after
    // the answer) when the role is MainWindow and a second start hands its check over.
    // False when the channel cannot be offered (no session bus).
    virtual bool offer(InstanceRole role, std::function<void()> check) = 0;
    virtual void withdraw() = 0;
    // A second start in check mode: true when the running instance took the check.
    virtual bool handCheckOver() = 0;
    // A second start: what the running instance does; nothing when it cannot be asked or does not answer.
    virtual std::optional<InstanceRole> runningRole() = 0;
};

}  // namespace quillory
