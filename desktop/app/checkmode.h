// The run of check mode: every reminder checked once for the current moment,
// the due ones shown; the program ends when this returns.
#pragma once

namespace quillory {

class DesktopNotifier;
class InstanceChannel;
class OpenAction;
class SoundPlayer;
struct ProgramState;

// The check runs without a main window: the pop-ups get a hidden plain widget as their owner.
// While it waits for a full-screen program, instances (where given) answers second starts.
void runCheckMode(ProgramState& state, SoundPlayer& sound, OpenAction& opener,
                  InstanceChannel* instances = nullptr, DesktopNotifier* notifier = nullptr);

}  // namespace quillory
