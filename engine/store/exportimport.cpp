#include "engine/store/exportimport.h"

#include <system_error>

#include "engine/ports/clock.h"
#include "engine/ports/dialogs.h"
#include "engine/record/text.h"
#include "engine/store/datafile.h"
#include "engine/store/datafileaccess.h"
#include "engine/store/notes.h"

namespace quillory {

namespace {

bool fileExists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

}  // namespace

bool confirmOverwrite(Dialogs& dialogs, const std::filesystem::path& path) {
    return !fileExists(path) || dialogs.askYesNo("File already exists. Overwrite?", pathText(path));
}

void exportRemindersDat(ReminderTable& table, FileReplacer& files, Dialogs& dialogs) {
    const std::string folder = dialogs.pickFolder({}, "Export reminders.dat file to folder");
    if (folder.empty()) return;
    const std::filesystem::path path = joinPath(folder, "reminders.dat");
    if (!confirmOverwrite(dialogs, path)) return;
    // A failed write has already told the user "Warning: Cannot save data file".
    if (writeFile(table, path, files, dialogs))
        dialogs.informationBox("Reminders have been exported as: \r\r" + pathText(path));
}

void importRemindersDat(const DataFileAccess& data, ImportSource source,
                        const std::function<void()>& setupFormDisplay) {
    const bool backups = source == ImportSource::AutoBackup;
    FilePrompt request;
    request.filters = std::string(importFilters);
    request.initialFilter = backups ? 1 : 0;
    request.mode = FileDialogMode::Open;
    request.mustExist = true;
    request.title = backups ? "Select which automatic backup file to import . . ."
                            : "Select reminders data file to import";
    if (backups) request.initialFolder = pathText(data.dataFilePath.parent_path());
    request.newestFirst = backups;
    if (!data.dialogs.promptForFile(request) || request.fileName.empty()) return;
    const std::filesystem::path chosen = request.fileName;
    if (!fileExists(chosen)) {
        data.dialogs.informationBox("File does not exist");
        return;
    }
    if (!data.dialogs.askYesNo(
            "Warning: By importing reminders you will lose all currently listed reminders.   Continue?"))
        return;
    writeReminders(data.table, data.dataFilePath, data.clock.now(), data.files, data.dialogs);
    // The table is replaced only by a file that holds reminders, so a rejected or
    // empty file leaves the current reminders listed even when the save above failed.
    // A torn or oversized file is said as such, and replaces them only when the user agrees.
    // The ids go on from the current table's.
    ReminderTable imported;
    imported.restartIdsAfter(data.table.maxId());
    switch (readRemindersAsking(imported, chosen, data.dialogs)) {
        case TableRead::Unreadable:
            data.dialogs.informationBox("Could not import reminders");
            return;
        case TableRead::Declined:
            return;
        case TableRead::Replaced:
            break;
    }
    // A backup is this table's own, and so are the notes; another data file's ids would pick up
    // notes the user wrote for other reminders.
    NotesSetAside aside;
    if (!backups) aside = setNotesAside(data.dataFilePath, data.clock.now());
    if (aside.failed) {
        data.dialogs.informationBox("Could not import reminders",
                                    "The notes folder " + pathText(notesFolder(data.dataFilePath)) +
                                        " cannot be set aside, and its notes would show with the imported "
                                        "reminders.");
        return;
    }
    data.table = std::move(imported);
    if (setupFormDisplay) setupFormDisplay();
    // The imported list is saved at once; a failed save has said why, and the list stays to be
    // saved again.
    if (!writeReminders(data.table, data.dataFilePath, data.clock.now(), data.files, data.dialogs)) return;
    if (!aside.folder.empty()) {
        data.dialogs.informationBox(
            "Reminders have been successfully imported",
            "The notes of the reminders listed before are kept in " + pathText(aside.folder) + ".");
        return;
    }
    // A backup made before a data file's import has its notes in the folders that import set aside.
    const std::vector<std::filesystem::path> earlier = notesSetAsideBefore(data.dataFilePath);
    if (backups && !earlier.empty()) {
        std::string folders;
        for (const auto& folder : earlier) folders += (folders.empty() ? "" : ", ") + pathText(folder);
        data.dialogs.informationBox(
            "Reminders have been successfully imported",
            "Notes set aside by an earlier import of a data file are kept in " + folders + ".");
        return;
    }
    data.dialogs.informationBox("Reminders have been successfully imported");
}

}  // namespace quillory
