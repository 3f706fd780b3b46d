#include "desktop/app/checkmode.h"

#include <QWidget>

#include "desktop/check/check.h"
#include "desktop/check/notifycontext.h"
#include "desktop/ports/foreground.h"

namespace quillory {

void runCheckMode(ProgramState& state, SoundPlayer& sound, OpenAction& opener) {
    // Over a full-screen application the list window is made a child of the owner, so that it does
    // not stand alone; a widget that is never shown serves as well as the main window did.
    QWidget owner;
    NotifyContext context(state, sound, opener, fullScreenInFront, &owner);
    doCheck(context);
}

}  // namespace quillory
