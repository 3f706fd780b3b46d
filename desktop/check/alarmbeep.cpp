#include "desktop/check/alarmbeep.h"

#include "desktop/check/delay.h"
#include "desktop/check/notifycontext.h"
#include "desktop/ports/sound.h"

namespace quillory {

namespace {

// A tone lasts its length; the player starts it and returns, so the wait is ours.
void soundtone(NotifyContext& context) {
    context.sound.tone(beepfrequency, beeplength);
    delay(beeplength);
}

}  // namespace

void beeploop(NotifyContext& context) {
    context.stopbeeping = false;
    while (!context.stopbeeping && !context.state.flags.ending) {
        soundtone(context);
        processmessages();
        if (!context.stopbeeping) soundtone(context);
        if (!context.stopbeeping) delay(beeppause);
    }
}

}  // namespace quillory
