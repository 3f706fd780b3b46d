#include "desktop/check/alarmbeep.h"

#include "desktop/check/checkservices.h"
#include "desktop/check/delay.h"
#include "desktop/ports/sound.h"

namespace quillory {

namespace {

// A tone lasts its length; the player starts it and returns, so the wait is ours.
void soundTone(CheckServices& context) {
    context.sound.tone(beepFrequency, beepLength);
    delay(beepLength);
}

}  // namespace

void beepLoop(CheckServices& context) {
    context.stopBeeping = false;
    while (!context.stopBeeping && !context.state.flags.ending) {
        soundTone(context);
        processMessages();
        if (!context.stopBeeping) soundTone(context);
        if (!context.stopBeeping) delay(beepPause);
    }
}

}  // namespace quillory
