#include "engine/store/backups.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <system_error>

#include "engine/ports/clock.h"
#include "engine/ports/dialogs.h"
#include "engine/record/localtime.h"
#include "engine/record/text.h"
#include "engine/store/datafile.h"
#include "engine/store/datafileaccess.h"

namespace quillory {

namespace {

constexpr std::string_view backupprefix = "reminders.dat_bakup_";

// Whether the reader would refuse the file as it stands (and it holds anything to lose).
bool unreadablebutnotempty(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size == 0) return false;
    return !isacceptedversion(probeversion(file));
}

}  // namespace

std::vector<BackupFile> listbackups(const std::filesystem::path& datafilepath) {
    std::vector<BackupFile> found;
    const std::filesystem::path folder = datafilepath.parent_path();
    if (folder.empty()) return found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = pathtext(it->path().filename());
        // A ".saving" file is a backup being written (or left by a crash), not a backup.
        if (!name.starts_with(backupprefix) || name.ends_with(".saving")) continue;
        std::error_code fileerror;
        if (!it->is_regular_file(fileerror)) continue;
        const auto time = it->last_write_time(fileerror);
        if (fileerror) continue;
        found.push_back({it->path(), time});
    }
    std::sort(found.begin(), found.end(),
              [](const BackupFile& a, const BackupFile& b) { return a.path.filename() < b.path.filename(); });
    return found;
}

std::optional<BackupFile> newestbackup(const std::vector<BackupFile>& backups) {
    std::optional<BackupFile> kept;
    for (const BackupFile& b : backups)
        if (!kept || b.lastwrite > kept->lastwrite) kept = b;
    return kept;
}

double localdatevalue(std::filesystem::file_time_type time) {
    const auto system = std::chrono::file_clock::to_sys(time);
    return localdatevalue(
        std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::seconds>(system)));
}

std::optional<double> recoverfrombackup(const DataFileAccess& data) {
    const auto newest = newestbackup(listbackups(data.datafilepath));
    if (!newest) return std::nullopt;
    std::error_code error;
    const auto size = std::filesystem::file_size(newest->path, error);
    if (error || size == 0) return std::nullopt;
    // A torn or oversized backup is restored only when the user agrees, as in an import.
    if (readremindersasking(data.table, newest->path, data.dialogs) != TableRead::replaced)
        return std::nullopt;
    // Taken before the save below, which on the first of a month rewrites this very backup.
    const double dated = localdatevalue(newest->lastwrite);
    writereminders(data.table, data.datafilepath, data.clock.now(), data.files, data.dialogs);
    return dated;
}

std::filesystem::path damagedcopypath(const std::filesystem::path& datafilepath) {
    std::filesystem::path copy = datafilepath;
    copy += ".damaged";
    return copy;
}

std::filesystem::path wholecopypath(const std::filesystem::path& datafilepath) {
    std::filesystem::path copy = datafilepath;
    copy += ".all";
    return copy;
}

bool keepcopy(const std::filesystem::path& file, const std::filesystem::path& copy) {
    std::error_code error;
    return std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing, error) &&
           !error;
}

void offerrecovery(const DataFileAccess& data, const LocaleFormats& locale,
                   const std::function<void()>& importbackup) {
    const std::filesystem::path& datafile = data.datafilepath;
    // Both ways on replace the data file; an unreadable one may still be worth
    // something to the user (or to a newer version of the program), so keep it.
    if (unreadablebutnotempty(datafile)) keepcopy(datafile, damagedcopypath(datafile));
    if (const auto dated = recoverfrombackup(data)) {
        data.dialogs.informationbox(
            "The Quillory data file was corrupt, so reminders have been restored from the most recent "
            "auto-backup (dated " +
            cp1252_to_utf8(locale.shortdate(*dated)) + ")");
        return;
    }
    if (data.dialogs.askyesno(
            "It appears that the Quillory data file has been corrupted, and cannot be loaded.",
            "Do you want to attempt to recover the reminders from an automatic backup?"))
        importbackup();
}

}  // namespace quillory
