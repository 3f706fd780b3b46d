#include "engine/store/backups.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/language/translation.h"
#include "engine/ports/clock.h"
#include "engine/ports/dialogs.h"
#include "engine/record/localtime.h"
#include "engine/record/text.h"
#include "engine/store/datafile.h"
#include "engine/store/datafileaccess.h"

namespace quillory {

namespace {

constexpr std::string_view backupPrefix = "reminders.dat_bakup_";

// Whether the reader would refuse the file as it stands (and it holds anything to lose).
bool unreadableButNotEmpty(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size == 0) return false;
    return !isAcceptedVersion(probeVersion(file));
}

// Whether two regular files hold the same bytes.
bool sameBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(b, error) ||
        std::filesystem::file_size(a, error) != std::filesystem::file_size(b, error) || error)
        return false;
    std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(second), std::istreambuf_iterator<char>());
}

}  // namespace

std::vector<BackupFile> listBackups(const std::filesystem::path& dataFilePath) {
    std::vector<BackupFile> found;
    const std::filesystem::path folder = dataFilePath.parent_path();
    if (folder.empty()) return found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = pathText(it->path().filename());
        // A ".saving" file is a backup being written (or left by a crash), not a backup.
        if (!name.starts_with(backupPrefix) || name.ends_with(".saving")) continue;
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        const auto time = it->last_write_time(fileError);
        if (fileError) continue;
        found.push_back({it->path(), time});
    }
    // Newest month first ("1-2028" before "12-2027"); names of another form after them, by name.
    const auto month = [](const BackupFile& b) { return backupMonth(b.path).value_or(-1); };
    std::sort(found.begin(), found.end(), [&month](const BackupFile& a, const BackupFile& b) {
        const int ma = month(a), mb = month(b);
        return ma != mb ? ma > mb : a.path.filename() < b.path.filename();
    });
    return found;
}

std::optional<BackupFile> newestBackup(const std::vector<BackupFile>& backups) {
    std::optional<BackupFile> kept;
    for (const BackupFile& b : backups)
        if (!kept || b.lastWrite > kept->lastWrite) kept = b;
    return kept;
}

double localDateValue(std::filesystem::file_time_type time) {
    const auto system = std::chrono::file_clock::to_sys(time);
    return localDateValue(
        std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::seconds>(system)));
}

std::optional<double> recoverFromBackup(const DataFileAccess& data) {
    const auto newest = newestBackup(listBackups(data.dataFilePath));
    if (!newest) return std::nullopt;
    std::error_code error;
    const auto size = std::filesystem::file_size(newest->path, error);
    if (error || size == 0) return std::nullopt;
    // A torn or oversized backup is restored only when the user agrees, as in an import.
    if (readRemindersAsking(data.table, newest->path, data.dialogs) != TableRead::Replaced)
        return std::nullopt;
    const double dated = localDateValue(newest->lastWrite);
    writeReminders(data.table, data.dataFilePath, data.clock.now(), data.files, data.dialogs);
    return dated;
}

std::filesystem::path damagedCopyPath(const std::filesystem::path& dataFilePath) {
    std::filesystem::path copy = dataFilePath;
    copy += ".damaged";
    return copy;
}

std::filesystem::path wholeCopyPath(const std::filesystem::path& dataFilePath) {
    std::filesystem::path copy = dataFilePath;
    copy += ".all";
    return copy;
}

std::filesystem::path numberedPath(const std::filesystem::path& wanted, int n) {
    assert(n >= 1);
    if (n == 1) return wanted;
    std::filesystem::path numbered = wanted;
    numbered += "-" + std::to_string(n);
    return numbered;
}

std::optional<std::filesystem::path> keepCopy(const std::filesystem::path& file,
                                              const std::filesystem::path& wanted) {
    // copy_file without overwrite_existing refuses a name that is taken, so an older copy is never
    // replaced, even by a copy made at the same moment elsewhere. A copy of the same bytes kept
    // before serves again: a start-up that fails over and over keeps one copy, not one a start.
    for (int n = 1; n <= maxNumberedCopies; ++n) {
        const std::filesystem::path copy = numberedPath(wanted, n);
        std::error_code error;
        if (std::filesystem::copy_file(file, copy, std::filesystem::copy_options::none, error) && !error)
            return copy;
        if (error == std::errc::file_exists) {
            if (sameBytes(file, copy)) return copy;
            continue;
        }
        // A copy cut short (a full disk) is not left behind as if it were the file.
        std::filesystem::remove(copy, error);
        return std::nullopt;
    }
    return std::nullopt;
}

void offerRecovery(const DataFileAccess& data, const LocaleFormats& locale,
                   const std::function<void()>& importBackup) {
    const std::filesystem::path& dataFile = data.dataFilePath;
    // Both ways on replace the data file; an unreadable one may still be worth
    // something to the user (or to a newer version of the program), so keep it.
    if (unreadableButNotEmpty(dataFile)) keepCopy(dataFile, damagedCopyPath(dataFile));
    if (const auto dated = recoverFromBackup(data)) {
        // Translators: %1 is the backup's date.
        data.dialogs.informationBox(fillText(translate("message",
                                                       "The Quillory data file was corrupt, so reminders "
                                                       "have been restored from the most recent "
                                                       "auto-backup (dated %1)"),
                                             {cp1252ToUtf8(locale.shortDate(*dated))}));
        return;
    }
    if (data.dialogs.askYesNo(
            translate("message",
                      "It appears that the Quillory data file has been corrupted, and cannot be loaded."),
            translate("message",
                      "Do you want to attempt to recover the reminders from an automatic backup?")))
        importBackup();
}

}  // namespace quillory
