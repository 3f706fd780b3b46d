// The state of one run of the program. One object owns it; windows get a
// reference. Tests build their own.
#pragma once

#include <filesystem>

#include "engine/check/duelist.h"
#include "engine/pages/choices.h"
#include "engine/pages/sources.h"
#include "engine/ports/clock.h"
#include "engine/record/reminder.h"
#include "engine/schedule/duerule.h"
#include "engine/settings/datalocation.h"
#include "engine/settings/settings.h"
#include "engine/settings/storedsettings.h"
#include "engine/store/datafile.h"
#include "engine/store/datafileaccess.h"
#include "platform/durablefile.h"

namespace quillory {

class Clock;
class Dialogs;
class LocaleFormats;

// Flags and paths of the run that are not options (those are in Settings).
struct RunFlags {
    bool checkMode = false;
    bool reportNothingDue = false;
    bool secondInstance = false;
    bool saveOnExit = true;
    bool removableDrive = false;
    bool locationChanged = false;
    // The data file is a folder, a pipe or a link that leads nowhere: nothing is written there.
    bool dataFileUnreachable = false;
    // The settings file cannot be read: where the data file is, is not known, so neither file is written.
    bool settingsUnreadable = false;
    // The shut-down has begun (a session ending, say): waits for the user end at once,
    // since the event loops they wait in no longer run.
    bool ending = false;
    std::filesystem::path exeFolder;     // where bell.wav, the help page and the pictures are
    std::filesystem::path dataFilePath;  // always ends in reminders.dat
};

struct ProgramState {
    ProgramState(Dialogs& d, const Clock& c, const LocaleFormats& l) : dialogs(d), clock(c), locale(l) {}

    ReminderTable table;
    DueRule rule{table};
    DueList dueList;  // the last check's
    Settings settings;
    WindowPlacement placement;
    RunFlags flags;
    PageChoices pages;  // remembered by the look-ahead and calendar dialogs
    DurableFileReplacer files;

    Dialogs& dialogs;
    const Clock& clock;
    const LocaleFormats& locale;
};

// The pieces of the state the engine's functions take.
inline PageSources pageSources(ProgramState& state) {
    return {state.table, state.rule, state.locale, state.clock, state.flags.exeFolder};
}
inline DataFileAccess dataFileAccess(ProgramState& state) {
    return {state.table, state.flags.dataFilePath, state.clock, state.files, state.dialogs};
}
// Writes the table to the data file (and the month's backup) as soon as a change is saved, so that
// a crash or a power cut loses nothing saved. Not while the data file cannot be reached, nor after
// the data location moved in this run: the exit asks first whether the list goes there. True when
// the data file holds the table.
inline bool saveTableNow(ProgramState& state) {
    if (!state.flags.saveOnExit || state.flags.dataFileUnreachable || state.flags.locationChanged)
        return false;
    return writeReminders(state.table, state.flags.dataFilePath, state.clock.now(), state.files,
                          state.dialogs);
}
inline ProgramLocation programLocation(const RunFlags& flags) {
    return {flags.exeFolder, flags.removableDrive};
}
inline ExitFlags exitFlags(const RunFlags& flags) {
    return {flags.checkMode, flags.removableDrive, flags.secondInstance,
            flags.saveOnExit && !flags.dataFileUnreachable};
}

}  // namespace quillory
