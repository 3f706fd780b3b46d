// reminders.dat: the table written out record after record, and the readers of
// the four older layouts, recognised by the version stored in record 1.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/record/reminder.h"

namespace quillory {

class Dialogs;
class FileReplacer;

// The version number of a data file, or -1.0 when none can be found. Leaves the table alone.
double probeVersion(const std::filesystem::path& file);

// The versions the reader takes, 1.0 to 20.0; anything else (-1.0 included) is refused.
constexpr bool isAcceptedVersion(double version) {
    return version >= 1.0 && version <= 20.0;
}

struct ReadOutcome {
    bool accepted = false;   // false: the version was rejected and the table is unchanged
    bool truncated = false;  // the file held more records than the table can take
    // The file ends inside a record (a torn write, a damaged disk), or could not be read
    // to its end: records the user had are missing from the table.
    bool torn = false;
    std::uintmax_t fileRecords = 0;  // the whole records in the file, also those past the table's room
    double version = -1.0;           // as probeVersion gives it, found in the same reading of the file
};

// Replaces the table with the records of file, converting older layouts; a file of the current
// layout goes straight into the table's records. The file is read once, for the version and the
// records together; the table is unchanged unless outcome.accepted.
ReadOutcome readReminders(ReminderTable& table, const std::filesystem::path& file);

// What a torn or oversized file gives, in the words of a file the user picked ("The file
// ends inside a record: 2 whole reminders can be read."); empty when it was read whole.
// loaded is the number of reminders the table took from it.
std::string partialReadText(const ReadOutcome& outcome, int loaded);

// Reads file into a table of its own and, when the file is torn or holds more than the
// table takes, says what was found and asks (No preselected) whether to take what can be
// read. The table is replaced only when the file holds reminders and, where it was
// asked, the user said Yes.
enum class TableRead { Replaced, Unreadable, Declined };
TableRead readRemindersAsking(ReminderTable& table, const std::filesystem::path& file, Dialogs& dialogs);

// Writes the whole table to file (record 1 storing the current version). The
// old file is replaced (through files) only once the new one is complete on disk;
// on failure the user is told why (cannotSaveText) and false is returned.
bool writeFile(ReminderTable& table, const std::filesystem::path& file, FileReplacer& files,
               Dialogs& dialogs);

// "Cannot save FILE: CAUSE." after a failed files.replace of file, the cause as files gives it.
std::string cannotSaveText(const std::filesystem::path& file, const FileReplacer& files);

// The monthly backup beside the data file: reminders.dat_bakup_<month>-<year>.
std::filesystem::path backupPath(const std::filesystem::path& dataFilePath, double today);

// The save: the data file, and when the month has no backup yet, that month's backup: a copy of
// the data file as it was before (when it reads whole; else the table saved). A month's backup
// is never written again; making one removes those older than keptBackupMonths.
// True when the data file was written.
bool writeReminders(ReminderTable& table, const std::filesystem::path& dataFilePath, double today,
                    FileReplacer& files, Dialogs& dialogs);

// The month a backup's name stands for, as year * 12 + month - 1 ("..._bakup_3-2024" gives
// 2024 * 12 + 2); nothing for a name of another form.
std::optional<int> backupMonth(const std::filesystem::path& backup);

// How many months of backups are kept: this month's and the 23 before it.
constexpr int keptBackupMonths = 24;
// Removes the backups beside the data file whose month lies keptBackupMonths or more before today's.
void removeOldBackups(const std::filesystem::path& dataFilePath, double today);

// Exact comparison of a stored version with a decimal threshold given as
// numerator / 10^decimals (decimals 0 to 22): negative, zero or positive as version
// is below, equal to or above it. Whole-number arithmetic only, so it gives the same
// answer on every compiler and word size. No number (NaN) is below every threshold.
int compareVersion(double version, long long numerator, int decimals);

}  // namespace quillory
