// The platform services of a test's program or main window: the program's own, as its main() makes
// them, over the data folders the test chooses. A test that must not reach the desktop hands its
// fakes in their place.
#pragma once

#include "desktop/ports/dbusnotifier.h"
#include "desktop/ports/desktopservices.h"
#include "desktop/ports/icalcommands.h"
#include "desktop/ports/openaction.h"
#include "desktop/ports/secretstore.h"
#include "desktop/ports/sound.h"
#include "platform/autostart.h"
#include "platform/dailytimer.h"
#include "platform/durablefile.h"

namespace quillory::testing {

struct ProgramServices {
    DesktopServices over(const SpecialFolders& folders) {
        return {folders, autostart, dailyCheck, opener, sound, secrets, notifier, ical};
    }

    FreedesktopAutostart autostart;
    DurableFileReplacer files;
    SystemdDailyCheck dailyCheck{files};
    DesktopOpenAction opener;
    LazySoundPlayer sound;
    LazySecretStore secrets;
    DBusNotifier notifier;
    IcalCommands ical;
};

}  // namespace quillory::testing
