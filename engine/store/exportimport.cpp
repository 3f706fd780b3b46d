#include "engine/store/exportimport.h"

#include <system_error>

#include "engine/ports/clock.h"
#include "engine/ports/dialogs.h"
#include "engine/record/text.h"
#include "engine/store/datafile.h"
#include "engine/store/datafileaccess.h"

namespace quillory {

namespace {

bool fileexists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

}  // namespace

bool confirmoverwrite(Dialogs& dialogs, const std::filesystem::path& path) {
    return !fileexists(path) || dialogs.askyesno("File already exists. Overwrite?", pathtext(path));
}

void exportremindersdat(ReminderTable& table, FileReplacer& files, Dialogs& dialogs) {
    const std::string folder = dialogs.pickfolder({}, "Export reminders.dat file to folder");
    if (folder.empty()) return;
    const std::filesystem::path path = joinpath(folder, "reminders.dat");
    if (!confirmoverwrite(dialogs, path)) return;
    // A failed write has already told the user "Warning: Cannot save data file".
    if (writefile(table, path, files, dialogs))
        dialogs.informationbox("Reminders have been exported as: \r\r" + pathtext(path));
}

void importremindersdat(const DataFileAccess& data, ImportSource source,
                        const std::function<void()>& setupformdisplay) {
    const bool backups = source == ImportSource::autobackup;
    FilePrompt request;
    request.filters = std::string(importfilters);
    request.initialfilter = backups ? 1 : 0;
    request.mode = FileDialogMode::open;
    request.mustexist = true;
    request.title = backups ? "Select which automatic backup file to import . . ."
                            : "Select reminders data file to import";
    if (backups) request.initialfolder = pathtext(data.datafilepath.parent_path());
    if (!data.dialogs.promptforfile(request) || request.filename.empty()) return;
    const std::filesystem::path chosen = request.filename;
    if (!fileexists(chosen)) {
        data.dialogs.informationbox("File does not exist");
        return;
    }
    if (!data.dialogs.askyesno(
            "Warning: By importing reminders you will lose all currently listed reminders.   Continue?"))
        return;
    writereminders(data.table, data.datafilepath, data.clock.now(), data.files, data.dialogs);
    // The table is replaced only by a file that holds reminders, so a rejected or
    // empty file leaves the current reminders listed even when the save above failed.
    // A torn or oversized file is said as such, and replaces them only when the user agrees.
    switch (readremindersasking(data.table, chosen, data.dialogs)) {
        case TableRead::unreadable:
            data.dialogs.informationbox("Could not import reminders");
            return;
        case TableRead::declined:
            return;
        case TableRead::replaced:
            break;
    }
    if (setupformdisplay) setupformdisplay();
    data.dialogs.informationbox("Reminders have been successfully imported");
}

}  // namespace quillory
