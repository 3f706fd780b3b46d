// Keeping the table and a calendar collection in step both ways. The state file beside the data
// file records, for each event, its resource, UID and ETag, the server's standard fields and the
// reminder's fields as both sides last agreed on them: a side whose copy differs from that changed
// it. What changed on the server is found from one listing of ETags and only that is fetched.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ical/icalimport.h"
#include "engine/ical/icalsync.h"
#include "engine/publish/publish.h"

namespace quillory {

class CalendarServer;
class Dialogs;
class FileReplacer;
class ReminderTable;

struct SyncedEvent {
    std::string resource;  // its name in the collection
    std::string uid;
    std::uint16_t id = 0;  // the reminder's
    std::string etag;
    std::string fields;      // the server's standard fields as last agreed (ServerEvent::fields)
    std::string signature;   // the reminder's synced fields as last agreed (reminderSignature)
    std::string exportHash;  // the export last agreed on (its lists of dates move with the months)
    bool pending = false;    // a reminder made from the event that the data file may not hold yet
    bool foreign = false;    // the server's copy holds more than the export writes
    // Both sides changed the reminder and the calendar's version went into the list as this
    // reminder: once the list holds it, only the list's version is still to go out.
    std::uint16_t copyId = 0;
};

// An event no reminder follows, named once: the ETag it had then.
struct LeftOutEvent {
    std::string resource, etag;
};

struct SyncState {
    std::string collection;
    std::vector<SyncedEvent> events;
    std::vector<LeftOutEvent> leftOut;
};

std::filesystem::path syncStatePath(const std::filesystem::path& dataFile);
// An empty state for a missing or damaged file, or one of another collection.
SyncState readSyncState(const std::filesystem::path& path, const std::string& collection);
std::string syncStateText(const SyncState& state);
bool writeSyncState(const std::filesystem::path& path, const SyncState& state, FileReplacer& files);

// The file beside the data file that keeps the reminders a sync removed, as an iCalendar file
// (notes and links in the descriptions) that the menu's import brings back.
std::filesystem::path removedRemindersPath(const std::filesystem::path& dataFile);

// What a sync compares of a reminder: the fields an event carries, and its notes file's content.
std::string reminderSignature(const Reminder& r, std::string_view notes);

// One enabled reminder as the export writes it now.
struct LocalEvent {
    std::uint16_t id = 0;
    std::string uid;
    std::string text;
    std::string signature;
    std::string exportHash;
};

// A resource fetched from the server, read with the import's rules.
struct ServerCopy {
    std::string resource, etag, text;
    ServerEvent event;
    IcalImport read;          // with our own X- properties
    IcalImport readStandard;  // from the standard properties alone
};

// The names of the listed resources whose ETag differs from the state's (or that it lacks), and of
// the events with more on the server than the export writes whose reminder changed (a put is then
// written onto the server's copy).
std::vector<std::string> resourcesToFetch(const std::vector<ListedResource>& listed, const SyncState& state,
                                          const std::vector<LocalEvent>& local);

// A reminder from the server for the list: replacing the fields of the reminder of the same id
// (changed), or a new one with its id given (added).
struct SyncChanges {
    std::vector<IcalReminder> changed;
    std::vector<IcalReminder> added;
    std::vector<std::uint16_t> removed;
    bool empty() const { return changed.empty() && added.empty() && removed.empty(); }
};

struct SyncPut {
    std::uint16_t id = 0;
    std::string resource, uid;
    std::string etag;  // If-Match; empty with create
    bool create = false;
    std::string base;  // the server's copy to write onto; empty for none
};

struct SyncPlan {
    SyncChanges incoming;
    std::vector<SyncPut> puts;
    std::vector<SyncedEvent> deletes;            // events whose reminder left the list or was disabled
    std::vector<std::string> notKept;            // lines for the user, each named once
    std::vector<LeftOutEvent> leftOut;           // the state's new list of events named
    std::vector<std::uint16_t> refusedRemovals;  // held back by the safety rule
    std::vector<SyncedEvent> conflictEntries;    // the state's entries of conflicts, copyId set
    int conflicts = 0;
    SyncState state;  // the state after the plan's agreements (before anything is sent or written)
};

// The most reminders a sync removes without asking, and the share of the list (one in five).
constexpr int removalsWithoutAsking = 10;
bool removalNeedsAsking(int removals, int listSize);

// What becomes of reminders whose events the server no longer holds, when there are so many that
// the sync asks: kept and their events left as they are, kept and put again, or removed.
enum class RemovalChoice { Hold, Repair, Remove };

// Decides the sync: pure. table is the list as it is (its ids and maxId give the new reminders'
// ids; takenId says which ids are also taken by notes files), local its enabled reminders' events,
// fetched the copies of resourcesToFetch.
SyncPlan planSync(const std::vector<ListedResource>& listed, const SyncState& state,
                  const ReminderTable& table, const std::vector<LocalEvent>& local,
                  const std::vector<ServerCopy>& fetched, const std::function<bool(std::uint16_t)>& takenId,
                  RemovalChoice removals);

// Applies changes to table (their notes through the one notes writer below, removed reminders
// first into the removed-reminders file) and writes the data file. False when the data file was
// not written (said through dialogs): then nothing of changes is kept but the table itself.
bool applySyncChanges(ReminderTable& table, const std::filesystem::path& dataFile, FileReplacer& files,
                      Dialogs& dialogs, const SyncChanges& changes, std::chrono::sys_seconds stamp);
// The same changes on a table alone, nothing written.
void applyToTable(ReminderTable& table, const SyncChanges& changes);

struct SyncOutcome {
    int changedIn = 0, newIn = 0, deletedIn = 0;
    int changedOut = 0, newOut = 0, deletedOut = 0;
    int conflicts = 0;
    int requests = 0;
    int refusedRemovals = 0;  // removals held back: the sync asked or refused
    std::vector<std::string> notKept;
    std::string failure;  // empty when everything went through
};

struct SyncOptions {
    // Asked when removals need asking; false keeps every reminder (and puts their events again
    // when repair is set).
    std::function<bool(int removals)> allowRemovals;
    bool repairRefused = true;
    std::function<bool()> stop;
    std::function<void(int done, int total)> progress;
    // Persists incoming changes (on the calling thread or the program's): false when the data file
    // was not written. The table passed to runSync is changed alike.
    std::function<bool(const SyncChanges&)> apply;
};

// One whole sync of table with the collection: listing, fetching what changed, deciding, applying
// what came in (through options.apply), sending what goes out; the state file beside dataFile
// written after each step, so a sync killed at any moment leaves a state the next one completes.
// table is the list as the sync starts; it is changed as the list is.
SyncOutcome runSync(CalendarServer& server, ReminderTable& table, const std::filesystem::path& dataFile,
                    const std::string& collection, int today, FileReplacer& files,
                    const SyncOptions& options);

// The line for the user: "From the calendar: 2 changed, 1 new, 1 deleted; to the calendar: 3 changed",
// a failure, what was held back.
// retry says what happens to a failed sync: the program tries again at the next sync (said when retry
// is empty), a command is run again.
std::string syncSummary(const SyncOutcome& outcome, std::string_view retry = {});

}  // namespace quillory
