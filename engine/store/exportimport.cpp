#include "engine/store/exportimport.h"

#include <system_error>

#include "desktop/app/programstate.h"
#include "engine/ports/dialogs.h"
#include "engine/store/datafile.h"
#include "engine/ports/clock.h"
#include "engine/record/text.h"

namespace quillory {

namespace {

bool fileexists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

}  // namespace

bool confirmoverwrite(Dialogs& dialogs, const std::filesystem::path& path) {
    return !fileexists(path) || dialogs.askyesno("File already exists. Overwrite?", path.string());
}

void exportremindersdat(ProgramState& state) {
    const std::string folder = state.dialogs.pickfolder({}, "Export reminders.dat file to folder");
    if (folder.empty()) return;
    const std::filesystem::path path = joinpath(folder, "reminders.dat");
    if (!confirmoverwrite(state.dialogs, path)) return;
    // A failed write has already told the user "Warning: Cannot save data file".
    if (writefile(state.table, path, state.dialogs))
        state.dialogs.informationbox("Reminders have been exported as: \r\r" + path.string());
}

void importremindersdat(ProgramState& state, ImportSource source,
                        const std::function<void()>& setupformdisplay) {
    const bool backups = source == ImportSource::autobackup;
    FilePrompt request;
    request.filters = std::string(importfilters);
    request.initialfilter = backups ? 1 : 0;
    request.mode = FileDialogMode::open;
    request.mustexist = true;
    request.title = backups ? "Select which automatic backup file to import . . ."
                            : "Select reminders data file to import";
    if (backups) request.initialfolder = state.flags.datafilepath.parent_path().string();
    if (!state.dialogs.promptforfile(request) || request.filename.empty()) return;
    const std::filesystem::path chosen = request.filename;
    if (!fileexists(chosen)) {
        state.dialogs.informationbox("File does not exist");
        return;
    }
    if (!state.dialogs.askyesno(
            "Warning: By importing reminders you will lose all currently listed reminders.   Continue?"))
        return;
    writereminders(state.table, state.flags.datafilepath, state.clock.now(), state.dialogs);
    // The table is replaced only by a file that holds reminders, so a rejected or
    // empty file leaves the current reminders listed even when the save above failed.
    if (!readremindersifany(state.table, chosen)) {
        state.dialogs.informationbox("Could not import reminders");
        return;
    }
    if (setupformdisplay) setupformdisplay();
    state.dialogs.informationbox("Reminders have been successfully imported");
}

}  // namespace quillory
