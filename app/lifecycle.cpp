#include "app/lifecycle.h"

#include "notify/dialogs.h"
#include "store/datafile.h"
#include "store/environment.h"
#include "store/registry.h"
#include "store/text.h"

namespace quillory {

void parsecommandline(const std::vector<std::string>& arguments, RunFlags& flags) {
    flags.checkmode = !arguments.empty() && uppercaseascii(arguments[0]) == "-C";
    if (arguments.size() >= 2) flags.reportnothingdue = uppercaseascii(arguments[1]) == "-M";
}

void loadreminders(ProgramState& state) {
    // The automatic recovery from backups hooks in here: when a file exists but
    // probeversion gives -1, and when LastNumReminders > 4 but nothing loaded.
    const ReadOutcome outcome = readreminders(state.table, state.flags.datafilepath);
    if (outcome.truncated)
        state.dialogs.informationbox("The data file holds more than 2000 reminders.",
                                     "Only the first 2000 reminders were loaded.");
    if (state.table.numreminders < 1) {
        state.table.clear();
        state.table.append(samplereminder());
    }
}

void decidesaveonexit(ProgramState& state) {
    if (!state.flags.locationchanged) {
        state.flags.saveonexit = true;
        return;
    }
    const char* where = state.settings.SeparateUsers ? "your personal user folder" : "the shared user folder";
    state.flags.saveonexit =
        state.dialogs.askyesno(std::string("Warning: Current reminders will be saved to ") + where +
                               " location.\r\rAre you sure you want to proceed with the save?");
}

void writeatexit(ProgramState& state, SettingsStore& store, const WindowPlacement& current) {
    if (state.flags.secondinstance) return;
    if (state.flags.saveonexit)
        writereminders(state.table, state.flags.datafilepath, state.clock.now(), state.dialogs);
    writeregistry(store, state, current);
}

}  // namespace quillory
