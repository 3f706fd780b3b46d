// The monthly backups beside the data file (reminders.dat_bakup_<month>-<year>,
// made once by the month's first save in writeReminders) and the recovery that
// restores the newest of them when the data file cannot be read at start-up.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace quillory {

class LocaleFormats;
struct DataFileAccess;

struct BackupFile {
    std::filesystem::path path;
    std::filesystem::file_time_type lastWrite;
};

// The backups in the data file's folder: regular files whose names begin with
// "reminders.dat_bakup_", the newest month first (names of another form last, in name order).
std::vector<BackupFile> listBackups(const std::filesystem::path& dataFilePath);

// The newest by last-write time; of equal times the one listed first.
std::optional<BackupFile> newestBackup(const std::vector<BackupFile>& backups);

// A file time as a date value in local time (days since 30 December 1899).
double localDateValue(std::filesystem::file_time_type time);

// Loads the newest backup into the table and saves it as the data file. Gives the
// backup's local last-write time when at least one reminder was restored; nothing
// (and the table unchanged) when there is no backup, the newest is empty or
// unreadable, or it holds no reminders.
std::optional<double> recoverFromBackup(const DataFileAccess& data);

// Where an unreadable data file is kept before recovery replaces it.
std::filesystem::path damagedCopyPath(const std::filesystem::path& dataFilePath);
// Where a data file of more than 2000 reminders is kept whole, since only the first 2000 are saved.
std::filesystem::path wholeCopyPath(const std::filesystem::path& dataFilePath);

// The n-th name a kept copy tries: wanted itself for 1, else wanted with "-n" added
// ("reminders.dat.all-2").
std::filesystem::path numberedPath(const std::filesystem::path& wanted, int n);
// The most numbered names tried before a copy counts as failed.
constexpr int maxNumberedCopies = 10000;

// Copies file to the first numbered name of wanted that nothing has yet, so that no kept copy
// is ever replaced: the copy's path, or nothing when it could not be made. A copy already kept
// with the same bytes is given instead of a new one.
std::optional<std::filesystem::path> keepCopy(const std::filesystem::path& file,
                                              const std::filesystem::path& wanted);

// Start-up's answer to a damaged or lost data file: restores the newest backup and
// says so (the backup's date in the locale's short format), or asks whether to pick
// a backup by hand, which importBackup does.
void offerRecovery(const DataFileAccess& data, const LocaleFormats& locale,
                   const std::function<void()>& importBackup);

}  // namespace quillory
