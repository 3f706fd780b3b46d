// Moving reminders in and out: the data file exported to a folder of the user's
// choice, and a data file or an automatic backup imported in place of the table.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace quillory {

class Dialogs;
class FileReplacer;
class ReminderTable;
struct DataFileAccess;

// True when nothing is at path yet, or the user agrees to replace what is there.
bool confirmOverwrite(Dialogs& dialogs, const std::filesystem::path& path);

// The file dialog's filters: description and pattern pairs.
inline constexpr std::string_view importFilters =
    "reminders.dat|reminders.dat|Backup files (reminders.dat_bakup*)|reminders.dat_bakup*|All files "
    "(*.*)|*.*";

// The filters with each description in the user's language; the patterns stay as they are.
std::string translatedFilters(std::string_view filters);

// Writes a copy of the table as reminders.dat into a folder the user picks.
void exportRemindersDat(ReminderTable& table, FileReplacer& files, Dialogs& dialogs);

enum class ImportSource {
    DataFile,    // any data file, the dialog starting with the reminders.dat filter
    AutoBackup,  // the dialog opens in the data folder with the backup filter
};

// Replaces the table with the reminders of a file the user picks, after saving the
// current table. setupFormDisplay refills the main list once the table changed.
void importRemindersDat(const DataFileAccess& data, ImportSource source,
                        const std::function<void()>& setupFormDisplay);

}  // namespace quillory
