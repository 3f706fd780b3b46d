// The rules of one run that need no window: the command line, loading the table
// at start-up, the save-location question before ending and the writes at exit.
#pragma once

#include <string>
#include <vector>

#include "desktop/app/programstate.h"

namespace quillory {

class SettingsStore;

// "-c" first: check mode; "-m" second: say so when nothing is due. Case does not matter.
void parsecommandline(const std::vector<std::string>& arguments, RunFlags& flags);

// The message a refused second instance shows.
inline constexpr const char* secondinstancetext =
    "Please close the other instance of Quillory\rbefore opening another instance.";

// Loads the data file at state.flags.datafilepath into the table; an empty
// table gets the sample reminder.
void loadreminders(ProgramState& state);

// The part of the close query after the editor has let go: when the data
// location changed in this run, asks whether to save there and sets saveonexit.
void decidesaveonexit(ProgramState& state);

// The writes at exit: the data file (unless declined) and the settings.
// Nothing at all after a refused second instance.
void writeatexit(ProgramState& state, SettingsStore& store, const WindowPlacement& current);

}  // namespace quillory
