#include "engine/settings/options.h"

#include "engine/ports/autostart.h"
#include "engine/ports/clock.h"
#include "engine/ports/dialogs.h"
#include "engine/record/text.h"
#include "engine/settings/datalocation.h"
#include "engine/store/datafile.h"
#include "engine/store/datafileaccess.h"
#include "engine/store/lifecycle.h"

namespace quillory {

OptionsApplied applyoptions(const OptionsChoice& choice, Settings& s, const DataFileAccess& data,
                            const LocaleFormats& locale, const OptionsServices& services) {
    OptionsApplied applied;
    s.UseList = choice.UseList;
    applied.startwithwindows = choice.startwithwindows;

    // The log-on entry: a machine-wide one is removed where it exists (which needs
    // rights the user may lack, so its result does not matter); the user's own is
    // written or removed as ticked.
    services.autostart.set(RunEntryAction::remove, runentryname, services.programfile,
                           AutostartScope::machine);
    const RunEntryAction action = applied.startwithwindows ? RunEntryAction::add : RunEntryAction::remove;
    if (!services.autostart.set(action, runentryname, services.programfile, AutostartScope::user))
        data.dialogs.informationbox("Could not create startup setting in registry");

    // Worked out anew at each confirmation: the exit asks before saving to the other folder.
    applied.locationchanged = choice.SeparateUsers != s.SeparateUsers;
    s.SeparateUsers = choice.SeparateUsers;

    const bool wasspecified = s.SpecifyLocation;
    const bool locationswitch = choice.SpecifyLocation != s.SpecifyLocation ||
                                (choice.SpecifyLocation && choice.SpecifiedLocation != s.SpecifiedLocation);
    s.SpecifyLocation = choice.SpecifyLocation;
    s.SpecifiedLocation = choice.SpecifiedLocation;

    s.BottomRight = choice.BottomRight;
    s.DoNotDisplayOverFullscreen = choice.DoNotDisplayOverFullscreen;
    s.LargerList = choice.LargerList;
    s.CalendarAddress = choice.CalendarAddress;
    s.CalendarUser = choice.CalendarUser;
    s.PublishToCalendar = choice.PublishToCalendar;

    // The reminders in memory go to the file in use until now before anything
    // else is loaded; also when leaving a specified folder, whose file would
    // otherwise miss this run's changes once the default file is loaded.
    if (s.SpecifyLocation || (locationswitch && wasspecified))
        writereminders(data.table, data.datafilepath, data.clock.now(), data.files, data.dialogs);

    data.datafilepath = choosedatafile(s, services.location, services.folders, data.dialogs);

    if (s.SpecifyLocation && !isfolder(utf8path(s.SpecifiedLocation))) {
        data.dialogs.informationbox("Specified location does not exist.", s.SpecifiedLocation);
    } else if (locationswitch) {
        if (isfile(data.datafilepath)) {
            loadreminders(data, locale, s.LastNumReminders);
            if (services.setupformdisplay) services.setupformdisplay();
        } else if (s.SpecifyLocation) {
            writereminders(data.table, data.datafilepath, data.clock.now(), data.files, data.dialogs);
        }
    }
    return applied;
}

}  // namespace quillory
