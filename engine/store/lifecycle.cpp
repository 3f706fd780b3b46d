#include "engine/store/lifecycle.h"

#include <filesystem>
#include <system_error>

#include "engine/ports/dialogs.h"
#include "engine/store/backups.h"
#include "engine/store/datafile.h"
#include "engine/ports/clock.h"
#include "engine/store/exportimport.h"
#include "engine/settings/registry.h"
#include "engine/record/text.h"

namespace quillory {

void parsecommandline(const std::vector<std::string>& arguments, RunFlags& flags) {
    flags.checkmode = !arguments.empty() && uppercaseascii(arguments[0]) == "-C";
    if (arguments.size() >= 2) flags.reportnothingdue = uppercaseascii(arguments[1]) == "-M";
}

void loadreminders(ProgramState& state) {
    const std::filesystem::path& datafile = state.flags.datafilepath;
    // The backup the user picks replaces the table; start-up fills the list afterwards.
    const auto importbackup = [&state] { importremindersdat(state, ImportSource::autobackup, {}); };
    // A data file the reader refuses counts as damaged: not only one whose version
    // cannot be found at all (an empty file, say), but also one whose bytes give a
    // version no data file has; either way its reminders cannot be loaded.
    std::error_code error;
    bool offered = false;
    const double version = probeversion(datafile);
    if (std::filesystem::exists(datafile, error) && !isacceptedversion(version)) {
        offerrecovery(state, importbackup);
        offered = true;
    }
    const ReadOutcome outcome = readreminders(state.table, datafile);
    if (outcome.truncated)
        state.dialogs.informationbox("The data file holds more than 2000 reminders.",
                                     "Only the first 2000 reminders were loaded.");
    // A table that held more than four reminders at the last exit and is empty now
    // was lost; the user is asked once, not again after the damaged-file offer.
    if (!offered && state.settings.LastNumReminders > 4 && state.table.numreminders == 0)
        offerrecovery(state, importbackup);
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
