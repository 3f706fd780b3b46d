#include "desktop/app/checkmode.h"

#include <QWidget>

#include "desktop/check/check.h"
#include "desktop/check/checkservices.h"
#include "desktop/ports/foreground.h"
#include "engine/ports/instancechannel.h"

namespace quillory {

void runCheckMode(ProgramState& state, SoundPlayer& sound, OpenAction& opener, InstanceChannel* instances,
                  DesktopNotifier* notifier) {
    // Over a full-screen application the list window is made a child of the owner, so that it does
    // not stand alone; a widget that is never shown serves as well as the main window did.
    QWidget owner;
    CheckServices context(state, sound, opener, FullScreenWatch(), &owner);
    context.notifier = notifier;
    // While it waits, a second start learns that this check will show the reminders.
    if (instances)
        context.waitingForFullScreen = [instances](bool waiting) {
            if (waiting)
                instances->offer(InstanceRole::WaitingForFullScreen, {});
            else
                instances->withdraw();
        };
    doCheck(context);
}

}  // namespace quillory
