// The sync's state file, the fingerprint of a reminder, the safety rule and the summary: what both
// programs use without the iCalendar module.
#include <fstream>
#include <string>

#include "engine/language/translation.h"
#include "engine/ports/filereplace.h"
#include "engine/publish/sync.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"

namespace quillory {

namespace {

constexpr std::string_view stateHeader = "quillory synced events 1";

std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out;
}

std::string unescaped(std::string_view text) {
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '\\' || k + 1 == text.size()) {
            out += text[k];
            continue;
        }
        const char c = text[++k];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

std::vector<std::string> tabFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(unescaped(std::string_view(line).substr(start, tab - start)));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

}  // namespace

std::filesystem::path syncStatePath(const std::filesystem::path& dataFile) {
    return dataFile.parent_path() / "calendar server.synced";
}

std::filesystem::path removedRemindersPath(const std::filesystem::path& dataFile) {
    return dataFile.parent_path() / "removed by calendar sync.ics";
}

std::string syncStateText(const SyncState& state) {
    std::string text = std::string(stateHeader) + "\n" + escaped(state.collection) + "\n";
    for (const SyncedEvent& e : state.events)
        text += "E\t" + escaped(e.resource) + "\t" + escaped(e.uid) + "\t" + std::to_string(e.id) + "\t" +
                escaped(e.etag) + "\t" + escaped(e.fields) + "\t" + escaped(e.signature) + "\t" +
                escaped(e.exportHash) + "\t" + (e.pending ? "p" : "") + (e.foreign ? "f" : "") + "\t" +
                std::to_string(e.copyId) + "\n";
    for (const LeftOutEvent& l : state.leftOut)
        text += "L\t" + escaped(l.resource) + "\t" + escaped(l.etag) + "\n";
    return text;
}

SyncState readSyncState(const std::filesystem::path& path, const std::string& collection) {
    SyncState state;
    state.collection = collection;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != stateHeader) return state;
    if (!std::getline(in, line) || unescaped(line) != collection) return state;
    SyncState read = state;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = tabFields(line);
        if (f[0] == "L" && f.size() == 3) {
            read.leftOut.push_back({f[1], f[2]});
            continue;
        }
        if (f[0] != "E" || f.size() != 10 || f[1].empty()) return state;
        SyncedEvent e;
        e.resource = f[1];
        e.uid = f[2];
        const long id = std::strtol(f[3].c_str(), nullptr, 10);
        const long copy = std::strtol(f[9].c_str(), nullptr, 10);
        if (id < 0 || id > 65535 || copy < 0 || copy > 65535) return state;
        e.id = static_cast<std::uint16_t>(id);
        e.etag = f[4];
        e.fields = f[5];
        e.signature = f[6];
        e.exportHash = f[7];
        e.pending = f[8].find('p') != std::string::npos;
        e.foreign = f[8].find('f') != std::string::npos;
        e.copyId = static_cast<std::uint16_t>(copy);
        read.events.push_back(std::move(e));
    }
    return read;
}

bool writeSyncState(const std::filesystem::path& path, const SyncState& state, FileReplacer& files) {
    return files.replace(path, syncStateText(state));
}

std::string reminderSignature(const Reminder& r, std::string_view notes) {
    std::string text = fieldText(r.name);
    text += '\0' + std::to_string(wholeDay(r.date)) + '\0' + std::to_string(r.period) + '\0' +
            std::to_string(r.nearestWeekday) + '\0' + std::to_string(r.noticeDays) + '\0';
    text += fieldText(r.url) + '\0' + fieldText(r.fileName) + '\0' + fieldText(r.email) + '\0';
    text += notes;
    return hexDigits16(fnv1a(text));
}

bool removalNeedsAsking(int removals, int listSize) {
    return removals > removalsWithoutAsking || removals * 5 > listSize;
}

namespace {

// What one side of a sync got: "2 changed, 1 new", or "nothing".
std::string counts(int changed, int added, int deleted) {
    std::string text;
    const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    // Translators: reminders changed, made or removed on one side of a sync.
    if (changed > 0) add(countText("sync", "%1 changed", "%1 changed", static_cast<unsigned long>(changed)));
    if (added > 0) add(countText("sync", "%1 new", "%1 new", static_cast<unsigned long>(added)));
    if (deleted > 0) add(countText("sync", "%1 deleted", "%1 deleted", static_cast<unsigned long>(deleted)));
    return text.empty() ? translate("sync", "nothing") : text;
}

}  // namespace

std::string syncSummary(const SyncOutcome& outcome, std::string_view retry) {
    std::string text;
    const bool moved = outcome.changedIn + outcome.newIn + outcome.deletedIn + outcome.changedOut +
                           outcome.newOut + outcome.deletedOut >
                       0;
    if (!outcome.failure.empty()) {
        // Translators: %1 is what went wrong, %2 what happens next ("it is tried again at the next sync").
        text = fillText(translate("sync", "Syncing with the calendar server failed: %1; %2"),
                        {outcome.failure,
                         retry.empty() ? translate("sync", "it is tried again at the next sync") : retry});
        if (!moved) return text;
        text += ". ";
    }
    // Translators: %1 is what came from the calendar, %2 what went to it ("2 changed, 1 new").
    text += fillText(translate("sync", "From the calendar: %1; to the calendar: %2"),
                     {counts(outcome.changedIn, outcome.newIn, outcome.deletedIn),
                      counts(outcome.changedOut, outcome.newOut, outcome.deletedOut)});
    if (outcome.conflicts > 0)
        text +=
            ". " +
            // Translators: %2 is the name the calendar's version gets, as conflictName makes it.
            countText("sync",
                      "%1 reminder was changed on both sides: the list keeps its version, the calendar's is "
                      "kept beside it as \"%2\"",
                      "%1 reminders were changed on both sides: the list keeps its version, the calendar's "
                      "is kept beside it as \"%2\"",
                      static_cast<unsigned long>(outcome.conflicts),
                      {"..." + std::string(translate("name", " (changed on the calendar)"))});
    if (outcome.refusedRemovals > 0)
        text +=
            ". " + countText("sync", "%1 reminder is gone from the calendar; none was removed from the list",
                             "%1 reminders are gone from the calendar; none was removed from the list",
                             static_cast<unsigned long>(outcome.refusedRemovals));
    return text;
}

}  // namespace quillory
