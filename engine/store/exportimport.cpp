#include "engine/store/exportimport.h"

#include <algorithm>
#include <iterator>
#include <system_error>

#include "engine/language/translation.h"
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

// The descriptions the file dialogs' filters have.
constexpr CatalogueText filterDescriptions[] = {
    catalogueText("dialog", "Backup files (reminders.dat_bakup*)"),
    catalogueText("dialog", "All files (*.*)"),
    catalogueText("dialog", "iCalendar files (*.ics)"),
};

}  // namespace

std::string translatedFilters(std::string_view filters) {
    std::string out;
    bool description = true;
    while (true) {
        const std::size_t bar = filters.find('|');
        const std::string_view part = filters.substr(0, bar);
        const auto known = std::find_if(std::begin(filterDescriptions), std::end(filterDescriptions),
                                        [&](const CatalogueText& entry) { return part == entry.text; });
        out += description && known != std::end(filterDescriptions) ? translate(*known) : part;
        if (bar == std::string_view::npos) return out;
        out += '|';
        filters.remove_prefix(bar + 1);
        description = !description;
    }
}

bool confirmOverwrite(Dialogs& dialogs, const std::filesystem::path& path) {
    return !fileExists(path) ||
           dialogs.askYesNo(translate("message", "File already exists. Overwrite?"), pathText(path));
}

void exportRemindersDat(ReminderTable& table, FileReplacer& files, Dialogs& dialogs) {
    const std::string folder =
        dialogs.pickFolder({}, translate("dialog", "Export reminders.dat file to folder"));
    if (folder.empty()) return;
    const std::filesystem::path path = joinPath(folder, "reminders.dat");
    if (!confirmOverwrite(dialogs, path)) return;
    // A failed write has already told the user "Warning: Cannot save data file".
    if (writeFile(table, path, files, dialogs))
        dialogs.informationBox(
            fillText(translate("message", "Reminders have been exported as: \r\r%1"), {pathText(path)}));
}

void importRemindersDat(const DataFileAccess& data, ImportSource source,
                        const std::function<void()>& setupFormDisplay) {
    const bool backups = source == ImportSource::AutoBackup;
    FilePrompt request;
    request.filters = translatedFilters(importFilters);
    request.initialFilter = backups ? 1 : 0;
    request.mode = FileDialogMode::Open;
    request.mustExist = true;
    request.title = backups ? translate("dialog", "Select which automatic backup file to import . . .")
                            : translate("dialog", "Select reminders data file to import");
    if (backups) request.initialFolder = pathText(data.dataFilePath.parent_path());
    request.newestFirst = backups;
    if (!data.dialogs.promptForFile(request) || request.fileName.empty()) return;
    const std::filesystem::path chosen = request.fileName;
    if (!fileExists(chosen)) {
        data.dialogs.informationBox(translate("message", "File does not exist"));
        return;
    }
    if (!data.dialogs.askYesNo(translate(
            "message",
            "Warning: By importing reminders you will lose all currently listed reminders.   Continue?")))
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
            data.dialogs.informationBox(translate("message", "Could not import reminders"));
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
        data.dialogs.informationBox(
            translate("message", "Could not import reminders"),
            fillText(translate("message",
                               "The notes folder %1 cannot be set aside, and its notes would show "
                               "with the imported reminders."),
                     {pathText(notesFolder(data.dataFilePath))}));
        return;
    }
    data.table = std::move(imported);
    if (setupFormDisplay) setupFormDisplay();
    // The imported list is saved at once; a failed save has said why, and the list stays to be
    // saved again.
    if (!writeReminders(data.table, data.dataFilePath, data.clock.now(), data.files, data.dialogs)) return;
    if (!aside.folder.empty()) {
        data.dialogs.informationBox(
            translate("message", "Reminders have been successfully imported"),
            fillText(translate("message", "The notes of the reminders listed before are kept in %1."),
                     {pathText(aside.folder)}));
        return;
    }
    // A backup made before a data file's import has its notes in the folders that import set aside.
    const std::vector<std::filesystem::path> earlier = notesSetAsideBefore(data.dataFilePath);
    if (backups && !earlier.empty()) {
        std::string folders;
        for (const auto& folder : earlier) folders += (folders.empty() ? "" : ", ") + pathText(folder);
        data.dialogs.informationBox(
            // Translators: %1 is a list of folders.
            translate("message", "Reminders have been successfully imported"),
            fillText(
                translate("message", "Notes set aside by an earlier import of a data file are kept in %1."),
                {folders}));
        return;
    }
    data.dialogs.informationBox(translate("message", "Reminders have been successfully imported"));
}

}  // namespace quillory
