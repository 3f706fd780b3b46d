#include "engine/store/options.h"

#include "engine/language/translation.h"
#include "engine/ports/autostart.h"
#include "engine/ports/clock.h"
#include "engine/ports/dailycheck.h"
#include "engine/ports/dialogs.h"
#include "engine/record/text.h"
#include "engine/settings/datalocation.h"
#include "engine/store/datafile.h"
#include "engine/store/datafileaccess.h"
#include "engine/store/lifecycle.h"

namespace quillory {

OptionsApplied applyOptions(const Settings& chosen, Settings& s, const DataFileAccess& data,
                            const LocaleFormats& locale, const OptionsServices& services) {
    OptionsApplied applied;
    // Worked out anew at each confirmation: the exit asks before saving to the other folder.
    applied.locationChanged = chosen.separateUsers != s.separateUsers;
    const bool wasSpecified = s.specifyLocation;
    const bool locationSwitch = chosen.specifyLocation != s.specifyLocation ||
                                (chosen.specifyLocation && chosen.specifiedLocation != s.specifiedLocation);
    const std::string dailyCheckBefore = s.dailyCheck;
    s = chosen;

    // The daily check claims only what the service manager took: otherwise it stays as it was.
    if (s.dailyCheck != dailyCheckBefore) {
        const DailyCheckOutcome outcome = services.dailyCheck.set(s.dailyCheck, services.programFile);
        if (outcome != DailyCheckOutcome::Done) {
            s.dailyCheck = dailyCheckBefore;
            data.dialogs.informationBox(translate(
                outcome == DailyCheckOutcome::NoUserManager ? noUserManagerText : dailyCheckFailedText));
        }
    }

    // The log-on entry: a machine-wide one is removed where it exists (which needs
    // rights the user may lack, so its result does not matter); the user's own is
    // written or removed as ticked.
    services.autostart.set(RunEntryAction::Remove, runEntryName, services.programFile,
                           AutostartScope::Machine);
    const RunEntryAction action = s.startWithWindows ? RunEntryAction::Add : RunEntryAction::Remove;
    if (!services.autostart.set(action, runEntryName, services.programFile, AutostartScope::User))
        data.dialogs.informationBox(translate("message", "Could not create startup setting in registry"));

    // The reminders in memory go to the file in use until now before anything
    // else is loaded; also when leaving a specified folder, whose file would
    // otherwise miss this run's changes once the default file is loaded.
    if (s.specifyLocation || (locationSwitch && wasSpecified))
        writeReminders(data.table, data.dataFilePath, data.clock.now(), data.files, data.dialogs);

    data.dataFilePath = chooseDataFile(s, services.location, services.folders, data.dialogs);

    if (s.specifyLocation && !isFolder(utf8Path(s.specifiedLocation))) {
        data.dialogs.informationBox(translate("message", "Specified location does not exist."),
                                    s.specifiedLocation);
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
