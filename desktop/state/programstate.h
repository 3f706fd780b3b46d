// The state of one run of the program. One object owns it; windows get a
// reference. Tests build their own.
#pragma once

#include <filesystem>

#include "engine/check/duelist.h"
#include "engine/pages/choices.h"
#include "engine/pages/sources.h"
#include "engine/record/reminder.h"
#include "engine/schedule/duerule.h"
#include "engine/settings/datalocation.h"
#include "engine/settings/registry.h"
#include "engine/settings/settings.h"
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
inline ProgramLocation programLocation(const RunFlags& flags) {
    return {flags.exeFolder, flags.removableDrive};
}
inline ExitFlags exitFlags(const RunFlags& flags) {
    return {flags.checkMode, flags.removableDrive, flags.secondInstance, flags.saveOnExit};
}

}  // namespace quillory
