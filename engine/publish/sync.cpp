#include "engine/publish/sync.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/ical/icalexport.h"
#include "engine/ical/icalimport.h"
#include "engine/language/translation.h"
#include "engine/ports/calendarserver.h"
#include "engine/ports/clock.h"
#include "engine/ports/filereplace.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"
#include "engine/store/datafile.h"
#include "engine/store/notes.h"
#include "engine/store/notesbatch.h"

namespace quillory {

std::vector<std::string> resourcesToFetch(const std::vector<ListedResource>& listed, const SyncState& state,
                                          const std::vector<LocalEvent>& local) {
    std::unordered_map<std::string_view, std::string_view> known;
    for (const SyncedEvent& e : state.events)
        if (!e.pending) known.emplace(e.resource, e.etag);
    for (const LeftOutEvent& l : state.leftOut) known.emplace(l.resource, l.etag);
    std::unordered_map<std::uint16_t, const LocalEvent*> byId;
    for (const LocalEvent& l : local) byId.emplace(l.id, &l);
    std::set<std::string> fetch;
    for (const ListedResource& r : listed) {
        const auto found = known.find(r.name);
        if (found == known.end() || found->second != r.etag || r.etag.empty()) fetch.insert(r.name);
    }
    std::set<std::string_view> held;
    for (const ListedResource& r : listed) held.insert(r.name);
    for (const SyncedEvent& e : state.events) {
        const auto l = byId.find(e.id);
        if (e.foreign && held.count(e.resource) && l != byId.end() &&
            (l->second->signature != e.signature || l->second->exportHash != e.exportHash))
            fetch.insert(e.resource);
    }
    return {fetch.begin(), fetch.end()};
}

namespace {

std::string quotedName(std::string_view utf8) {
    // Translators: a reminder's or event's name in quotes.
    return fillText(translate("sync", "'%1'"), {utf8});
}

// Why an event of the calendar is not taken into the list.
std::string notKeptText(std::string_view utf8Name, std::string_view reason) {
    // Translators: %1 is the event's name in quotes, %2 why it is not kept.
    return fillText(translate("sync", "From the calendar: %1 is not kept: %2"),
                    {quotedName(utf8Name), reason});
}

// The reading of a changed copy: the standard properties where a client changed them and left our
// own as they were (a phone moves DTSTART, not X-QUILLORY-START), else with our own.
const IcalImport& readingOf(const ServerCopy& copy, std::string_view agreedFields) {
    const bool standard =
        daysDiffer(copy.event.fields, agreedFields) && !ownDiffer(copy.event.fields, agreedFields);
    return standard ? copy.readStandard : copy.read;
}

// The event's own SUMMARY as the fields text holds it ("T SUMMARY:..."), unescaped; the names of the
// reminders an event would become carry their weekday or date.
std::string summaryOf(std::string_view fields) {
    const std::string_view key = "T SUMMARY";
    std::size_t at = fields.find(key);
    while (at != std::string_view::npos && at != 0 && fields[at - 1] != '\n') at = fields.find(key, at + 1);
    if (at == std::string_view::npos) return {};
    const std::size_t colon = fields.find(':', at);
    const std::size_t end = std::min(fields.find('\n', at), fields.size());
    if (colon == std::string_view::npos || colon > end) return {};
    std::string text;
    for (std::size_t k = colon + 1; k < end; ++k) {
        if (fields[k] == '\\' && k + 1 < end) ++k;
        text.push_back(fields[k]);
    }
    return text;
}

std::string notKeptLine(const ServerCopy& copy, const IcalImport& reading) {
    std::string name = reading.leftOut.empty() ? std::string() : reading.leftOut.front().name;
    std::string reason = reading.leftOut.empty() ? std::string() : reading.leftOut.front().reason;
    if (reading.added.size() > 1) {
        name = summaryOf(copy.event.fields);
        if (name.empty()) name = cp1252ToUtf8(fieldText(reading.added.front().reminder.name));
        const bool weekdays =
            std::all_of(reading.added.begin(), reading.added.end(),
                        [](const IcalReminder& r) { return periodOf(r.reminder) == Period::Weekly; });
        reason = weekdays ? translate("sync", "it repeats on several weekdays")
                          : translate("sync", "it would be several reminders");
    }
    if (!reading.error.empty()) reason = translate("sync", "it cannot be read");
    if (name.empty()) name = copy.resource;
    return notKeptText(name, reason);
}

class IdGiver {
public:
    IdGiver(const ReminderTable& table, const std::function<bool(std::uint16_t)>& taken)
        : next_(table.maxId()), taken_(taken) {
        for (const Reminder& r : table) used_.insert(r.id);
    }
    std::uint16_t give() {
        do {
            next_ = static_cast<std::uint16_t>(next_ == 65534 ? 0 : next_ + 1);
        } while (used_.count(next_) || (taken_ && taken_(next_)));
        used_.insert(next_);
        return next_;
    }

private:
    std::uint16_t next_;
    std::set<std::uint16_t> used_;
    const std::function<bool(std::uint16_t)>& taken_;
};

}  // namespace

SyncPlan planSync(const std::vector<ListedResource>& listed, const SyncState& state,
                  const ReminderTable& table, const std::vector<LocalEvent>& local,
                  const std::vector<ServerCopy>& fetched, const std::function<bool(std::uint16_t)>& takenId,
                  RemovalChoice removals) {
    SyncPlan plan;
    plan.state.collection = state.collection;
    std::unordered_map<std::string_view, std::string_view> listedEtag;
    for (const ListedResource& r : listed) listedEtag.emplace(r.name, r.etag);
    std::unordered_map<std::string_view, const ServerCopy*> copies;
    for (const ServerCopy& c : fetched) copies.emplace(c.resource, &c);
    std::unordered_map<std::uint16_t, const LocalEvent*> localById;
    std::unordered_map<std::string_view, const LocalEvent*> localByUid;
    for (const LocalEvent& l : local) {
        localById.emplace(l.id, &l);
        localByUid.emplace(l.uid, &l);
    }
    std::set<std::uint16_t> inTable;
    for (const Reminder& r : table) inTable.insert(r.id);
    IdGiver ids(table, takenId);
    int room = maxReminders - table.numReminders();
    std::set<std::string_view> handled;
    std::set<std::uint16_t> linked;
    std::vector<const SyncedEvent*> goneOnServer;

    const auto addFromServer = [&](const ServerCopy& copy, const IcalReminder& read,
                                   const std::string& resource, const std::string& uid) {
        if (room <= 0) {
            plan.notKept.push_back(notKeptText(cp1252ToUtf8(fieldText(read.reminder.name)), listFullText()));
            plan.state.leftOut.push_back({copy.resource, copy.etag});
            return;
        }
        --room;
        IcalReminder added = read;
        added.reminder.id = ids.give();
        SyncedEvent link;
        link.resource = resource;
        link.uid = uid;
        link.id = added.reminder.id;
        link.etag = copy.etag;
        link.fields = copy.event.fields;
        link.signature = reminderSignature(added.reminder, added.notes);
        link.pending = true;
        link.foreign = copy.event.foreign;
        plan.incoming.added.push_back(std::move(added));
        plan.state.events.push_back(link);
        linked.insert(link.id);
    };

    for (const SyncedEvent& e : state.events) {
        const auto etag = listedEtag.find(e.resource);
        const bool serverGone = etag == listedEtag.end();
        // A reminder made from the event that the data file never took (or another reminder that got its
        // id meanwhile): the event is read anew rather than linked to the wrong one.
        if (e.pending) {
            const auto held = localById.find(e.id);
            if (held == localById.end() || held->second->signature != e.signature) continue;
        }
        handled.insert(e.resource);
        SyncedEvent entry = e;
        entry.pending = false;
        const auto copyFound = copies.find(e.resource);
        const ServerCopy* copy =
            copyFound == copies.end() || !copyFound->second->event.ok ? nullptr : copyFound->second;
        const auto localFound = localById.find(e.id);
        const LocalEvent* mine = localFound == localById.end() ? nullptr : localFound->second;
        const bool serverChanged = copy && copy->event.fields != e.fields;
        const bool localChanged = mine && mine->signature != e.signature;
        const bool refresh = mine && mine->exportHash != e.exportHash;
        if (e.copyId != 0 && inTable.count(e.copyId) && copy) {
            // The calendar's version is already in the list beside ours: only ours is to go out.
            entry.fields = copy->event.fields;
            entry.etag = copy->etag;
            entry.copyId = 0;
            plan.state.events.push_back(entry);
            linked.insert(e.id);
            plan.puts.push_back({e.id, e.resource, e.uid, entry.etag, false, copy->text});
            continue;
        }
        entry.copyId = 0;
        if (serverGone) {
            if (!mine) continue;
            if (localChanged) {
                // Changed here, deleted there: the change is kept and goes out again.
                plan.puts.push_back({e.id, e.resource, e.uid, {}, true, {}});
                linked.insert(e.id);
                continue;
            }
            goneOnServer.push_back(&e);
            continue;
        }
        if (!mine) {
            if (serverChanged && !inTable.count(e.id)) {
                // Deleted here, changed there: the calendar's version comes back.
                const IcalImport& reading = readingOf(*copy, e.fields);
                if (reading.added.size() == 1) {
                    addFromServer(*copy, reading.added.front(), e.resource, e.uid);
                    continue;
                }
            }
            if (serverChanged && inTable.count(e.id)) {
                const IcalImport& reading = readingOf(*copy, e.fields);
                if (reading.added.size() == 1) {
                    IcalReminder changed = reading.added.front();
                    changed.reminder.id = e.id;
                    plan.incoming.changed.push_back(std::move(changed));
                }
            }
            // A reminder deleted or disabled here leaves the calendar; the event's ETag as listed.
            entry.etag = std::string(etag->second);
            plan.deletes.push_back(entry);
            continue;
        }
        linked.insert(e.id);
        if (copy) {
            entry.foreign = copy->event.foreign;
            if (!serverChanged) entry.etag = copy->etag;
        }
        bool put = localChanged || refresh;
        if (serverChanged) {
            const IcalImport& reading = readingOf(*copy, e.fields);
            entry.fields = copy->event.fields;
            entry.etag = copy->etag;
            if (reading.added.size() != 1) {
                plan.notKept.push_back(notKeptLine(*copy, reading));
            } else {
                const IcalReminder& theirs = reading.added.front();
                const std::string signature = reminderSignature(theirs.reminder, theirs.notes);
                if (signature == mine->signature) {
                    entry.signature = signature;
                    entry.exportHash = mine->exportHash;
                    put = false;
                } else if (localChanged) {
                    // Both changed it: the list keeps its version, the calendar's becomes a second reminder.
                    ++plan.conflicts;
                    if (room > 0) {
                        --room;
                        IcalReminder copyOfTheirs = theirs;
                        copyOfTheirs.reminder.id = ids.give();
                        setFieldText(copyOfTheirs.reminder.name,
                                     conflictName(fieldText(theirs.reminder.name)));
                        plan.incoming.added.push_back(copyOfTheirs);
                        SyncedEvent before = e;
                        before.copyId = copyOfTheirs.reminder.id;
                        plan.conflictEntries.push_back(before);
                    }
                } else {
                    IcalReminder changed = theirs;
                    changed.reminder.id = e.id;
                    plan.incoming.changed.push_back(std::move(changed));
                    entry.signature = signature;
                    put = false;
                }
            }
        }
        plan.state.events.push_back(entry);
        if (put) plan.puts.push_back({e.id, e.resource, e.uid, entry.etag, false, copy ? copy->text : ""});
    }

    const int removalCount = static_cast<int>(goneOnServer.size());
    const bool ask = removalNeedsAsking(removalCount, table.numReminders());
    for (const SyncedEvent* e : goneOnServer) {
        if (!ask || removals == RemovalChoice::Remove) {
            plan.incoming.removed.push_back(e->id);
            continue;
        }
        plan.refusedRemovals.push_back(e->id);
        if (removals == RemovalChoice::Repair) {
            // The server lost them: they are put again.
            plan.puts.push_back({e->id, e->resource, e->uid, {}, true, {}});
            linked.insert(e->id);
        } else {
            plan.state.events.push_back(*e);
            linked.insert(e->id);
        }
    }

    for (const ListedResource& r : listed) {
        if (handled.count(r.name)) continue;
        const auto found = copies.find(r.name);
        if (found == copies.end()) continue;
        const ServerCopy& copy = *found->second;
        if (std::any_of(state.leftOut.begin(), state.leftOut.end(),
                        [&](const LeftOutEvent& l) { return l.resource == r.name && l.etag == r.etag; })) {
            plan.state.leftOut.push_back({r.name, r.etag});
            continue;
        }
        if (!copy.event.ok) {
            plan.notKept.push_back(notKeptText(r.name, translate("sync", "it cannot be read")));
            plan.state.leftOut.push_back({r.name, r.etag});
            continue;
        }
        const auto own = localByUid.find(copy.event.uid);
        if (own != localByUid.end() && !linked.count(own->second->id)) {
            // Our own event whose record was lost (a sync ended before it wrote the state).
            const LocalEvent& mine = *own->second;
            linked.insert(mine.id);
            SyncedEvent entry{r.name, copy.event.uid,     mine.id, copy.etag, copy.event.fields, {}, {},
                              false,  copy.event.foreign, 0};
            const bool agree = copy.read.added.size() == 1 &&
                               reminderSignature(copy.read.added.front().reminder,
                                                 copy.read.added.front().notes) == mine.signature;
            if (agree) {
                entry.signature = mine.signature;
                entry.exportHash = mine.exportHash;
            } else {
                plan.puts.push_back({mine.id, r.name, copy.event.uid, copy.etag, false, copy.text});
            }
            plan.state.events.push_back(std::move(entry));
            continue;
        }
        if (copy.read.added.size() == 1) {
            addFromServer(copy, copy.read.added.front(), r.name, copy.event.uid);
            continue;
        }
        plan.notKept.push_back(notKeptLine(copy, copy.read));
        plan.state.leftOut.push_back({r.name, r.etag});
    }
    for (const LocalEvent& l : local)
        if (!linked.count(l.id)) plan.puts.push_back({l.id, resourceName(l.uid), l.uid, {}, true, {}});
    return plan;
}

void applyToTable(ReminderTable& table, const SyncChanges& changes) {
    const auto place = [&](std::uint16_t id) {
        for (int k = 1; k <= table.numReminders(); ++k)
            if (table[k].id == id) return k;
        return 0;
    };
    for (const IcalReminder& c : changes.changed) {
        const int k = place(c.reminder.id);
        if (k == 0) continue;
        Reminder& r = table[k];
        const Reminder& from = c.reminder;
        std::copy(std::begin(from.name), std::end(from.name), std::begin(r.name));
        std::copy(std::begin(from.url), std::end(from.url), std::begin(r.url));
        std::copy(std::begin(from.fileName), std::end(from.fileName), std::begin(r.fileName));
        std::copy(std::begin(from.email), std::end(from.email), std::begin(r.email));
        r.date = from.date;
        r.period = from.period;
        r.nearestWeekday = from.nearestWeekday;
        r.noticeDays = from.noticeDays;
    }
    for (const std::uint16_t id : changes.removed)
        if (const int k = place(id); k != 0) table.remove(k);
    for (const IcalReminder& a : changes.added)
        if (!table.append(a.reminder)) break;
    table.raiseMaxId();
}

namespace {

// The one place where a sync writes notes, in the order every writer of notes keeps: those of the
// reminders it changed or added staged, the data file written, then put in place; the notes of the
// reminders it removed (or whose notes the calendar emptied) go once the data file lacks them.
bool writeWithSyncedNotes(ReminderTable& changed, const std::filesystem::path& dataFile,
                          const SyncChanges& changes, FileReplacer& files, Dialogs& dialogs) {
    NotesBatch batch(dataFile, files);
    std::vector<std::uint16_t> emptied = changes.removed;
    for (const auto* list : {&changes.changed, &changes.added})
        for (const IcalReminder& r : *list) {
            const std::optional<std::string> old = readNotes(dataFile, r.reminder.id);
            if (r.notes.empty()) {
                if (old) emptied.push_back(r.reminder.id);
            } else if (old != r.notes) {
                batch.add(r.reminder.id, fieldText(r.reminder.name), r.notes);
            }
        }
    const NotesWrite written = batch.writeWith([&] { return writeFile(changed, dataFile, files, dialogs); });
    if (!written.dataFileWritten) return false;
    for (const std::uint16_t id : emptied) deleteNotes(dataFile, id);
    return true;
}

}  // namespace

bool applySyncChanges(ReminderTable& table, const std::filesystem::path& dataFile, FileReplacer& files,
                      Dialogs& dialogs, const SyncChanges& changes, std::chrono::sys_seconds stamp) {
    // The list took an id of the new reminders for one of its own while the sync ran: they wait for the
    // next sync, which reads their events anew.
    for (const IcalReminder& a : changes.added)
        if (std::any_of(table.begin(), table.end(), [&](const Reminder& r) { return r.id == a.reminder.id; }))
            return false;
    if (!changes.removed.empty()) {
        // Kept where the user can bring them back before they leave the list: the events with
        // their notes, in a file the import reads.
        ReminderTable removed;
        for (const Reminder& r : table)
            if (std::find(changes.removed.begin(), changes.removed.end(), r.id) != changes.removed.end()) {
                Reminder copy = r;
                copy.enabled = 1;
                removed.append(copy);
            }
        std::vector<std::string> calendars;
        const int today = dayNumber(1970, 1, 1) + static_cast<int>(stamp.time_since_epoch().count() / 86400);
        const PublishSpan span = publishSpan(today);
        for (const CalendarResource& c : calendarResources(removed, dataFile, span.from, span.days, stamp))
            calendars.push_back(c.text);
        const std::filesystem::path keep = removedRemindersPath(dataFile);
        std::string old;
        if (std::ifstream in(keep, std::ios::binary); in) old.assign(std::istreambuf_iterator<char>(in), {});
        if (!files.replace(keep, joinedCalendars(old, calendars))) return false;
    }
    ReminderTable changed = table;
    applyToTable(changed, changes);
    if (!writeWithSyncedNotes(changed, dataFile, changes, files, dialogs)) return false;
    table = changed;
    return true;
}

namespace {

std::uint16_t idOfUid(std::string_view uid) {
    std::uint32_t id = 0;
    std::size_t k = 0;
    for (; k < uid.size() && k < 6 && uid[k] >= '0' && uid[k] <= '9'; ++k)
        id = id * 10 + static_cast<std::uint32_t>(uid[k] - '0');
    return k > 0 && k < uid.size() && uid[k] == '-' && id <= 65535 ? static_cast<std::uint16_t>(id) : 0;
}

std::vector<LocalEvent> localEvents(const ReminderTable& table, const std::filesystem::path& dataFile,
                                    const PublishSpan& span, std::chrono::sys_seconds stamp) {
    std::unordered_map<std::uint16_t, const Reminder*> byId;
    for (const Reminder& r : table) byId.emplace(r.id, &r);
    std::vector<LocalEvent> local;
    for (CalendarResource& c : calendarResources(table, dataFile, span.from, span.days, stamp)) {
        const std::uint16_t id = idOfUid(c.uid);
        const auto found = byId.find(id);
        if (found == byId.end()) continue;
        LocalEvent l;
        l.id = id;
        l.uid = std::move(c.uid);
        l.signature = reminderSignature(*found->second, readNotes(dataFile, id).value_or(""));
        l.exportHash = resourceHash(c.text);
        l.text = std::move(c.text);
        local.push_back(std::move(l));
    }
    return local;
}

ServerCopy serverCopy(ListedResource listed, int today) {
    static const ReminderTable none;
    ServerCopy copy;
    copy.resource = std::move(listed.name);
    copy.etag = std::move(listed.etag);
    copy.text = std::move(listed.calendarData);
    copy.event = readServerEvent(copy.text);
    copy.read = readICalendar(copy.text, none, today);
    copy.readStandard = readICalendar(withoutOwnProperties(copy.text), none, today);
    return copy;
}

}  // namespace

SyncOutcome runSync(CalendarServer& realServer, ReminderTable& table, const std::filesystem::path& dataFile,
                    const std::string& collection, int today, FileReplacer& files,
                    const SyncOptions& options) {
    SyncOutcome outcome;
    CountingServer server(realServer);
    const auto done = [&] {
        outcome.requests = server.sent();
        return outcome;
    };
    const std::filesystem::path statePath = syncStatePath(dataFile);
    SyncState state = readSyncState(statePath, collection);
    const PublishSpan span = publishSpan(today);
    const auto stamp = systemStamp();

    const auto listed = listCollection(server, false, &outcome.failure);
    if (!listed) return done();
    std::vector<LocalEvent> local = localEvents(table, dataFile, span, stamp);
    std::vector<ServerCopy> fetched;
    if (const std::vector<std::string> names = resourcesToFetch(*listed, state, local); !names.empty()) {
        auto got = fetchResources(server, collection, names, &outcome.failure);
        if (!got) return done();
        for (ListedResource& r : *got) fetched.push_back(serverCopy(std::move(r), today));
    }
    const auto taken = [&](std::uint16_t id) {
        std::error_code error;
        return std::filesystem::exists(notesPath(dataFile, id), error);
    };
    SyncPlan plan = planSync(*listed, state, table, local, fetched, taken, RemovalChoice::Hold);
    if (!plan.refusedRemovals.empty()) {
        const int count = static_cast<int>(plan.refusedRemovals.size());
        if (options.allowRemovals && options.allowRemovals(count)) {
            plan = planSync(*listed, state, table, local, fetched, taken, RemovalChoice::Remove);
        } else {
            outcome.refusedRemovals = count;
            if (options.repairRefused)
                plan = planSync(*listed, state, table, local, fetched, taken, RemovalChoice::Repair);
        }
    }
    outcome.conflicts = plan.conflicts;
    outcome.notKept = plan.notKept;

    if (!plan.incoming.empty()) {
        // Before the list takes them: the links of the reminders made from events (pending until the
        // list is seen to hold them) and the conflicts' copies, so that a sync ended at this point
        // makes neither twice; everything else as it was.
        SyncState before = state;
        std::set<std::string> linkedAnew;
        for (const SyncedEvent& e : plan.state.events)
            if (e.pending) linkedAnew.insert(e.resource);
        std::erase_if(before.events, [&](const SyncedEvent& e) { return linkedAnew.count(e.resource) > 0; });
        for (SyncedEvent& e : before.events)
            for (const SyncedEvent& c : plan.conflictEntries)
                if (c.resource == e.resource) e = c;
        for (const SyncedEvent& e : plan.state.events)
            if (e.pending) before.events.push_back(e);
        if (!writeSyncState(statePath, before, files)) {
            outcome.failure = fillText(translate("sync", "cannot write %1"), {pathText(statePath)});
            return done();
        }
        if (!options.apply || !options.apply(plan.incoming)) {
            outcome.failure = translate("sync", "the list did not take what came from the calendar");
            return done();
        }
        applyToTable(table, plan.incoming);
        local = localEvents(table, dataFile, span, stamp);
        outcome.changedIn = static_cast<int>(plan.incoming.changed.size());
        outcome.newIn = static_cast<int>(plan.incoming.added.size()) - plan.conflicts;
        outcome.deletedIn = static_cast<int>(plan.incoming.removed.size());
    }
    std::unordered_map<std::uint16_t, const LocalEvent*> localById;
    for (const LocalEvent& l : local) localById.emplace(l.id, &l);
    state = plan.state;
    std::set<std::uint16_t> taking;
    for (const auto* list : {&plan.incoming.changed, &plan.incoming.added})
        for (const IcalReminder& r : *list) taking.insert(r.reminder.id);
    std::set<std::uint16_t> linked;
    for (SyncedEvent& e : state.events) {
        e.pending = false;
        linked.insert(e.id);
        const auto l = localById.find(e.id);
        if (taking.count(e.id) && l != localById.end()) {
            e.signature = l->second->signature;
            e.exportHash = l->second->exportHash;
        }
    }
    for (const SyncPut& p : plan.puts) linked.insert(p.id);
    // What the list holds that the calendar does not: new reminders and the conflicts' copies.
    for (const LocalEvent& l : local)
        if (!linked.count(l.id)) plan.puts.push_back({l.id, resourceName(l.uid), l.uid, {}, true, {}});
    if (!writeSyncState(statePath, state, files)) {
        outcome.failure = fillText(translate("sync", "cannot write %1"), {pathText(statePath)});
        return done();
    }

    const int total = static_cast<int>(plan.puts.size() + plan.deletes.size());
    int sent = 0;
    const auto record = [&](SyncedEvent entry) {
        for (SyncedEvent& e : state.events)
            if (e.resource == entry.resource) {
                e = std::move(entry);
                return;
            }
        state.events.push_back(std::move(entry));
    };
    for (const SyncPut& p : plan.puts) {
        if (options.stop && options.stop()) {
            outcome.failure = translate("sync", "the sync was stopped before it was complete");
            break;
        }
        const auto l = localById.find(p.id);
        if (l == localById.end()) continue;
        ServerRequest request;
        request.method = "PUT";
        request.resource = p.resource;
        request.contentType = "text/calendar; charset=utf-8";
        request.body = mergedEvent(p.base, l->second->text, p.uid);
        if (p.create) request.headers.emplace_back("If-None-Match", "*");
        if (!p.create && !p.etag.empty()) request.headers.emplace_back("If-Match", p.etag);
        const ServerReply reply = server.send(request);
        if (options.progress) options.progress(++sent, total);
        // Changed (or made) on the server since it was listed: the next sync reads it first.
        if (reply.status == 412) continue;
        if (reply.status / 100 != 2) {
            outcome.failure = failureText(reply, p.resource);
            break;
        }
        const ServerEvent put = readServerEvent(request.body);
        record({p.resource, p.uid, p.id, reply.etag, put.fields, l->second->signature, l->second->exportHash,
                false, put.foreign, 0});
        ++(p.create ? outcome.newOut : outcome.changedOut);
    }
    for (const SyncedEvent& e : plan.deletes) {
        if (!outcome.failure.empty() || (options.stop && options.stop())) break;
        ServerRequest request;
        request.method = "DELETE";
        request.resource = e.resource;
        if (!e.etag.empty()) request.headers.emplace_back("If-Match", e.etag);
        const ServerReply reply = server.send(request);
        if (options.progress) options.progress(++sent, total);
        if (reply.status == 412) {
            record(e);  // changed there meanwhile: the next sync decides again
            continue;
        }
        if (reply.status / 100 != 2 && reply.status != 404) {
            record(e);
            outcome.failure = failureText(reply, e.resource);
            break;
        }
        ++outcome.deletedOut;
    }
    if (!writeSyncState(statePath, state, files) && outcome.failure.empty())
        outcome.failure = fillText(translate("sync", "cannot write %1"), {pathText(statePath)});
    return done();
}

}  // namespace quillory
