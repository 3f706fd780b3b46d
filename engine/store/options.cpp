#include "engine/store/options.h"

#include "engine/ports/autostart.h"
#include "engine/ports/clock.h"
#include "engine/ports/dialogs.h"
#include "engine/record/text.h"
#include "engine/settings/datalocation.h"
#include "engine/store/datafile.h"
#include "engine/store/datafileaccess.h"
#include "engine/store/lifecycle.h"

namespace quillory {

OptionsApplied applyOptions(const OptionsChoice& choice, Settings& s, const DataFileAccess& data,
                            const LocaleFormats& locale, const OptionsServices& services) {
    OptionsApplied applied;
    s.useList = choice.useList;
    applied.startWithWindows = choice.startWithWindows;

    // The log-on entry: a machine-wide one is removed where it exists (which needs
    // rights the user may lack, so its result does not matter); the user's own is
    // written or removed as ticked.
    services.autostart.set(RunEntryAction::Remove, runEntryName, services.programFile,
                           AutostartScope::Machine);
    const RunEntryAction action = applied.startWithWindows ? RunEntryAction::Add : RunEntryAction::Remove;
    if (!services.autostart.set(action, runEntryName, services.programFile, AutostartScope::User))
        data.dialogs.informationBox("Could not create startup setting in registry");

    // Worked out anew at each confirmation: the exit asks before saving to the other folder.
    applied.locationChanged = choice.separateUsers != s.separateUsers;
    s.separateUsers = choice.separateUsers;

    const bool wasSpecified = s.specifyLocation;
    const bool locationSwitch = choice.specifyLocation != s.specifyLocation ||
                                (choice.specifyLocation && choice.specifiedLocation != s.specifiedLocation);
    s.specifyLocation = choice.specifyLocation;
    s.specifiedLocation = choice.specifiedLocation;

    s.bottomRight = choice.bottomRight;
    s.doNotDisplayOverFullScreen = choice.doNotDisplayOverFullScreen;
    s.largerList = choice.largerList;
    s.calendarAddress = choice.calendarAddress;
    s.calendarUser = choice.calendarUser;
    s.publishToCalendar = choice.publishToCalendar;

    // The reminders in memory go to the file in use until now before anything
    // else is loaded; also when leaving a specified folder, whose file would
    // otherwise miss this run's changes once the default file is loaded.
    if (s.specifyLocation || (locationSwitch && wasSpecified))
        writeReminders(data.table, data.dataFilePath, data.clock.now(), data.files, data.dialogs);

    data.dataFilePath = chooseDataFile(s, services.location, services.folders, data.dialogs);

    if (s.specifyLocation && !isFolder(utf8Path(s.specifiedLocation))) {
        data.dialogs.informationBox("Specified location does not exist.", s.specifiedLocation);
    } else if (locationSwitch) {
        if (isFile(data.dataFilePath)) {
            loadReminders(data, locale, s.lastNumReminders);
            if (services.setupFormDisplay) services.setupFormDisplay();
        } else if (s.specifyLocation) {
            writeReminders(data.table, data.dataFilePath, data.clock.now(), data.files, data.dialogs);
        }
    }
    return applied;
}

}  // namespace quillory
