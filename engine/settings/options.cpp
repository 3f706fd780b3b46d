#include "engine/settings/options.h"

#include "engine/store/lifecycle.h"
#include "desktop/app/programstate.h"
#include "engine/ports/dialogs.h"
#include "platform/autostart.h"
#include "engine/store/datafile.h"
#include "engine/settings/datalocation.h"
#include "engine/ports/clock.h"

namespace quillory {

void applyoptions(ProgramState& state, const OptionsChoice& choice, const OptionsServices& services) {
    Settings& s = state.settings;
    RunFlags& flags = state.flags;

    s.UseList = choice.UseList;
    flags.startwithwindows = choice.startwithwindows;

    // The log-on entry: a machine-wide one is removed where it exists (which needs
    // rights the user may lack, so its result does not matter); the user's own is
    // written or removed as ticked.
    const std::string command = autostartcommand(services.programfile);
    setrunentry(RunEntryAction::remove, runentryname, command, AutostartScope::machine);
    const RunEntryAction action = flags.startwithwindows ? RunEntryAction::add : RunEntryAction::remove;
    if (!setrunentry(action, runentryname, command, AutostartScope::user))
        state.dialogs.informationbox("Could not create startup setting in registry");

    // Worked out anew at each confirmation: the exit asks before saving to the other folder.
    flags.locationchanged = choice.SeparateUsers != s.SeparateUsers;
    s.SeparateUsers = choice.SeparateUsers;

    const bool wasspecified = s.SpecifyLocation;
    const bool locationswitch = choice.SpecifyLocation != s.SpecifyLocation ||
                                (choice.SpecifyLocation && choice.SpecifiedLocation != s.SpecifiedLocation);
    s.SpecifyLocation = choice.SpecifyLocation;
    s.SpecifiedLocation = choice.SpecifiedLocation;

    s.BottomRight = choice.BottomRight;
    s.DoNotDisplayOverFullscreen = choice.DoNotDisplayOverFullscreen;
    s.LargerList = choice.LargerList;

    // The reminders in memory go to the file in use until now before anything
    // else is loaded; also when leaving a specified folder, whose file would
    // otherwise miss this run's changes once the default file is loaded.
    if (s.SpecifyLocation || (locationswitch && wasspecified))
        writereminders(state.table, flags.datafilepath, state.clock.now(), state.dialogs);

    choosedatafile(state, services.folders);

    if (s.SpecifyLocation && !isfolder(s.SpecifiedLocation)) {
        state.dialogs.informationbox("Specified location does not exist.", s.SpecifiedLocation);
    } else if (locationswitch) {
        if (isfile(flags.datafilepath)) {
            loadreminders(state);
            if (services.setupformdisplay) services.setupformdisplay();
        } else if (s.SpecifyLocation) {
            writereminders(state.table, flags.datafilepath, state.clock.now(), state.dialogs);
        }
    }
}

}  // namespace quillory
