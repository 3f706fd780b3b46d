// The state of one run of the program. One object owns it; windows get a
// reference. Tests build their own.
#pragma once

#include <filesystem>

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

// Flags and paths set at start-up that live for the whole run.
struct RunFlags {
    bool checkmode = false;
    bool reportnothingdue = false;
    bool secondinstance = false;
    bool saveonexit = true;
    bool removabledrive = false;
    bool locationchanged = false;
    bool startwithwindows = false;
    // The shut-down has begun (a session ending, say): waits for the user end at once,
    // since the event loops they wait in no longer run.
    bool ending = false;
    std::filesystem::path exefolder;     // where bell.wav, the help page and the pictures are
    std::filesystem::path datafilepath;  // always ends in reminders.dat
};

struct ProgramState {
    ProgramState(Dialogs& d, const Clock& c, const LocaleFormats& l) : dialogs(d), clock(c), locale(l) {}

    ReminderTable table;
    DueRule rule{table};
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
inline PageSources pagesources(ProgramState& state) {
    return {state.table, state.rule, state.locale, state.clock, state.flags.exefolder};
}
inline DataFileAccess datafileaccess(ProgramState& state) {
    return {state.table, state.flags.datafilepath, state.clock, state.files, state.dialogs};
}
inline ProgramLocation programlocation(const RunFlags& flags) {
    return {flags.exefolder, flags.removabledrive};
}
inline ExitFlags exitflags(const RunFlags& flags) {
    return {flags.checkmode, flags.removabledrive, flags.secondinstance, flags.saveonexit};
}

}  // namespace quillory
