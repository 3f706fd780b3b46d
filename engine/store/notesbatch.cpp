#include "engine/store/notesbatch.h"

#include <charconv>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "engine/ports/filereplace.h"
#include "engine/record/reminder.h"
#include "engine/record/text.h"
#include "engine/store/notes.h"

namespace quillory {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view stagedSuffix = ".staged";
constexpr std::string_view readySuffix = ".ready";
constexpr std::string_view deletedSuffix = ".deleted";

fs::path withSuffix(fs::path path, std::string_view suffix) {
    path += std::string(suffix);
    return path;
}

// The id of a name "NNNNNNN" followed by suffix, or -1.
int idOf(std::string_view name, std::string_view suffix) {
    if (!name.ends_with(suffix) || name.size() != 7 + suffix.size()) return -1;
    int id = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + 7, id);
    return error == std::errc{} && end == name.data() + 7 && id >= 0 && id <= 65535 ? id : -1;
}

}  // namespace

NotesBatch::NotesBatch(fs::path dataFilePath, FileReplacer& files)
    : dataFilePath_(std::move(dataFilePath)), files_(files) {}

void NotesBatch::add(std::uint16_t id, std::string name, std::string content) {
    entries_.push_back({id, std::move(name), std::move(content)});
}

NotesWrite NotesBatch::writeWith(const std::function<bool()>& writeDataFile) {
    NotesWrite outcome;
    const fs::path folder = notesFolder(dataFilePath_);
    std::error_code error;
    if (!entries_.empty() && !fs::is_directory(folder, error)) fs::create_directories(folder, error);
    const bool haveFolder = entries_.empty() || fs::is_directory(folder, error);

    // 1. Every file complete on the disk before any of them counts as ready.
    if (haveFolder)
        for (Entry& e : entries_)
            e.staged =
                files_.writeUnsynced(withSuffix(notesPath(dataFilePath_, e.id), stagedSuffix), e.content);
    bool synced = entries_.empty() || (haveFolder && files_.syncWritten(folder));
    for (Entry& e : entries_) {
        const fs::path path = notesPath(dataFilePath_, e.id);
        if (e.staged && synced)
            e.staged = files_.moveFile(withSuffix(path, stagedSuffix), withSuffix(path, readySuffix));
        else if (e.staged) {
            fs::remove(withSuffix(path, stagedSuffix), error);
            e.staged = false;
        }
    }
    if (!entries_.empty() && synced) synced = files_.syncWritten(folder);

    // 2. The data file: from here its reminders find their notes, now or at the next start.
    outcome.dataFileWritten = writeDataFile();

    // 3. In place, or away with the data file that did not get their reminders.
    bool moved = false;
    for (Entry& e : entries_) {
        const fs::path path = notesPath(dataFilePath_, e.id);
        if (e.staged && outcome.dataFileWritten) {
            e.staged = files_.moveFile(withSuffix(path, readySuffix), path);
            moved = moved || e.staged;
        } else if (e.staged) {
            fs::remove(withSuffix(path, readySuffix), error);
            e.staged = false;
        }
        if (!e.staged) outcome.notesNotWritten.push_back(e.name);
    }
    if (moved) files_.syncWritten(folder);
    entries_.clear();
    return outcome;
}

void finishPendingNotes(const ReminderTable& table, const fs::path& dataFilePath, FileReplacer& files) {
    const fs::path folder = notesFolder(dataFilePath);
    std::error_code error;
    if (!fs::is_directory(folder, error)) return;
    std::unordered_set<int> held;
    for (const Reminder& r : table) held.insert(r.id);
    bool changed = false;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = pathText(it->path().filename());
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        int ready = idOf(name, readySuffix);
        const int deleted = idOf(name, deletedSuffix);
        if (ready < 0) ready = deleted;
        if (ready >= 0 && held.contains(ready)) {
            changed =
                files.moveFile(it->path(), notesPath(dataFilePath, static_cast<std::uint16_t>(ready))) ||
                changed;
            continue;
        }
        // A batch cut short before its data file, notes of a reminder gone, or a write cut short.
        if (ready >= 0 || idOf(name, stagedSuffix) >= 0 || idOf(name, ".saving") >= 0)
            changed = fs::remove(it->path(), fileError) || changed;
    }
    if (changed) files.syncWritten(folder);
}

void setNotesAside(const fs::path& dataFilePath, std::uint16_t id, FileReplacer& files) {
    const fs::path notes = notesPath(dataFilePath, id);
    std::error_code error;
    if (fs::is_regular_file(notes, error)) files.moveFile(notes, withSuffix(notes, deletedSuffix));
}

void dropNotesSetAside(const fs::path& dataFilePath, std::uint16_t id) {
    std::error_code error;
    fs::remove(withSuffix(notesPath(dataFilePath, id), deletedSuffix), error);
}

}  // namespace quillory
