// Syncing the list and a calendar collection both ways, against a collection in memory that
// answers listings and multigets as a CalDAV server does: what comes in, what goes out, conflicts,
// the removal safety, text the data file cannot hold, what the server keeps, two data files on one
// collection, and a randomised run of edits on both sides with syncs cut short.
#include "engine/publish/sync.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/ports/calendarserver.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"
#include "engine/store/datafile.h"
#include "engine/store/notes.h"
#include "platform/durablefile.h"
#include "support/reminder_builder.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::enabledReminder;
using testing::TempFolder;

const std::string address = "http://127.0.0.1:5232/anna/cal/";
const int today = dayNumber(2026, 1, 15);

std::string header(const ServerRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.headers)
        if (key == name) return value;
    return "-";
}

std::string hrefName(const std::string& href) {
    std::string name = href.substr(href.rfind('/') + 1), out;
    for (std::size_t k = 0; k < name.size(); ++k) {
        if (name[k] == '%' && k + 2 < name.size()) {
            out += static_cast<char>(std::stoi(name.substr(k + 1, 2), nullptr, 16));
            k += 2;
        } else {
            out += name[k];
        }
    }
    return out;
}

std::string xmlText(const std::string& text) {
    std::string out;
    for (const char c : text) out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
    return out;
}

// A collection in memory: listings, multigets, puts and deletes with their preconditions.
// failFrom makes every request from that one on go unanswered (a sync cut short).
class MemoryCollection final : public CalendarServer {
public:
    struct Stored {
        std::string etag, body;
    };
    std::map<std::string, Stored> resources;
    int requests = 0;
    int failFrom = -1;
    std::function<void()> onFail;  // the moment the requests stop being answered

    ServerReply send(const ServerRequest& request) override {
        ++requests;
        ServerReply reply;
        if (failFrom >= 0 && requests >= failFrom) {
            if (requests == failFrom && onFail) onFail();
            return reply;
        }
        const auto found = resources.find(request.resource);
        const std::string ifMatch = header(request, "If-Match");
        if (request.method == "REPORT") {
            reply.status = 207;
            reply.body =
                "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\" "
                "xmlns:c=\"urn:ietf:params:xml:ns:caldav\">";
            const bool multiget = request.body.find("calendar-multiget") != std::string::npos;
            std::vector<std::string> names;
            if (multiget) {
                for (std::size_t at = 0; (at = request.body.find("<D:href>", at)) != std::string::npos;) {
                    at += 8;
                    names.push_back(hrefName(request.body.substr(at, request.body.find('<', at) - at)));
                }
            } else {
                for (const auto& [name, stored] : resources) names.push_back(name);
            }
            for (const std::string& name : names) {
                const auto r = resources.find(name);
                if (r == resources.end()) continue;
                reply.body +=
                    "<d:response><d:href>/anna/cal/" + name + "</d:href><d:propstat><d:prop><d:getetag>" +
                    r->second.etag + "</d:getetag>" +
                    (multiget ? "<c:calendar-data>" + xmlText(r->second.body) + "</c:calendar-data>" : "") +
                    "</d:prop></d:propstat></d:response>";
            }
            reply.body += "</d:multistatus>";
            return reply;
        }
        if (ifMatch != "-" && (found == resources.end() || found->second.etag != ifMatch)) {
            reply.status = 412;
            return reply;
        }
        if (request.method == "PUT") {
            if (header(request, "If-None-Match") == "*" && found != resources.end()) {
                reply.status = 412;
                return reply;
            }
            put(request.resource, request.body);
            reply.status = found == resources.end() ? 201 : 204;
            reply.etag = resources[request.resource].etag;
            return reply;
        }
        if (request.method == "DELETE") {
            reply.status = found == resources.end() ? 404 : 204;
            if (found != resources.end()) resources.erase(found);
            return reply;
        }
        reply.status = 405;
        return reply;
    }
    // A change made by another client.
    void put(const std::string& name, const std::string& body) {
        resources[name] = {"\"" + std::to_string(++version_) + "\"", body};
    }
    // A line of the event replaced, as a phone's calendar edits it (the line starting with what).
    void edit(const std::string& name, const std::string& what, const std::string& line) {
        std::string& body = resources.at(name).body;
        const std::size_t at = body.find("\n" + what);
        ASSERT_NE(at, std::string::npos) << what << " in " << body;
        body.replace(at + 1, body.find('\n', at + 1) - at, line + "\r\n");
        put(name, std::string(body));
    }
    std::string nameOf(const std::string& summary) const {
        for (const auto& [name, stored] : resources)
            if (stored.body.find("SUMMARY:" + summary + "\r\n") != std::string::npos) return name;
        return {};
    }
    std::multiset<std::string> summaries() const {
        std::multiset<std::string> all;
        for (const auto& [name, stored] : resources) {
            const std::size_t at = stored.body.find("SUMMARY:");
            all.insert(stored.body.substr(at + 8, stored.body.find('\r', at) - at - 8));
        }
        return all;
    }

private:
    int version_ = 0;
};

std::string phoneEvent(const std::string& uid, const std::string& summary, const std::string& rest) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\nBEGIN:VEVENT\r\nUID:" + uid +
           "\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:" + summary + "\r\n" + rest +
           "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

// Files as the disk keeps them, until the program is killed: from then on nothing is written.
class MortalFiles final : public FileReplacer {
public:
    bool dead = false;
    bool replace(const std::filesystem::path& path, std::string_view bytes) override {
        return !dead && disk_.replace(path, bytes);
    }

private:
    DurableFileReplacer disk_;
};

// One computer's list: its data file and table, and a sync of it.
struct Computer {
    TempFolder temp;
    std::filesystem::path dataFile = temp / "reminders.dat";
    ReminderTable table;
    MortalFiles files;
    testing::ScriptedDialogs dialogs;
    bool failApply = false;
    RemovalChoice onRemovals = RemovalChoice::Hold;

    void add(const std::string& name, int day, Period kind = Period::Yearly, int notice = 3) {
        Reminder r = enabledReminder(name, day, kind, notice);
        table.append(r);
        giveNewId(table, table.numReminders(), dataFile);
    }
    SyncOutcome sync(MemoryCollection& server) {
        SyncOptions options;
        options.allowRemovals = [this](int) { return onRemovals == RemovalChoice::Remove; };
        options.repairRefused = onRemovals == RemovalChoice::Repair;
        options.apply = [this](const SyncChanges& changes) {
            return !failApply && applySyncChanges(table, dataFile, files, dialogs, changes,
                                                  std::chrono::sys_seconds{std::chrono::seconds{1768435200}});
        };
        ReminderTable copy = table;
        return runSync(server, copy, dataFile, address, today, files, options);
    }
    const Reminder* find(const std::string& name) const {
        for (const Reminder& r : table)
            if (fieldText(r.name) == name) return &r;
        return nullptr;
    }
    std::multiset<std::string> names() const {
        std::multiset<std::string> all;
        for (const Reminder& r : table)
            if (r.enabled) all.insert(cp1252ToUtf8(fieldText(r.name)));
        return all;
    }
};

struct Fixture {
    MemoryCollection server;
    Computer mine;
    Fixture() {
        mine.add("Dentist", dayNumber(2026, 3, 10));
        mine.add("Tax return", dayNumber(2026, 5, 31), Period::Yearly, 14);
        mine.add("Gym", dayNumber(2026, 1, 5), Period::Weekly, 0);
        mine.add("Rent", dayNumber(2026, 1, 1), Period::Monthly, 2);
        mine.add("Car service", dayNumber(2026, 9, 1), Period::TwiceYearly, 7);
        const SyncOutcome first = mine.sync(server);
        EXPECT_EQ(first.failure, "");
        EXPECT_EQ(first.newOut, 5);
    }
};

TEST(Sync, NothingChangedCostsOneListingAndSendsNothing) {
    Fixture f;
    f.server.requests = 0;
    const SyncOutcome again = f.mine.sync(f.server);
    EXPECT_EQ(again.failure, "");
    EXPECT_EQ(f.server.requests, 1);
    EXPECT_EQ(syncSummary(again), "From the calendar: nothing; to the calendar: nothing");
}

TEST(Sync, WhatThePhoneChangedComesInAndOnlyThatIsFetched) {
    Fixture f;
    // A rename, a move of DTSTART (X-QUILLORY-START left as it was), a new alarm, a deletion, a new event.
    f.server.edit(f.server.nameOf("Dentist"), "SUMMARY:", "SUMMARY:Dentist Dr Olsen");
    f.server.edit(f.server.nameOf("Tax return"), "DTSTART", "DTSTART;VALUE=DATE:20260430");
    f.server.edit(f.server.nameOf("Rent"), "TRIGGER", "TRIGGER:-P4DT15H");
    f.server.resources.erase(f.server.nameOf("Gym"));
    f.server.put("phone-1.ics",
                 phoneEvent("phone-1", "Yoga", "DTSTART;VALUE=DATE:20260112\r\nRRULE:FREQ=WEEKLY\r\n"));
    f.server.requests = 0;
    const SyncOutcome in = f.mine.sync(f.server);
    EXPECT_EQ(in.failure, "");
    EXPECT_EQ(f.server.requests, 2);  // the listing and one multiget
    EXPECT_EQ(syncSummary(in), "From the calendar: 3 changed, 1 new, 1 deleted; to the calendar: nothing");
    ASSERT_TRUE(f.mine.find("Dentist Dr Olsen"));
    EXPECT_EQ(wholeDay(f.mine.find("Tax return")->date), dayNumber(2026, 4, 30));
    EXPECT_EQ(f.mine.find("Rent")->noticeDays, 5);
    EXPECT_EQ(f.mine.find("Gym"), nullptr);
    ASSERT_TRUE(f.mine.find("Yoga"));
    EXPECT_EQ(f.mine.find("Yoga")->period, static_cast<int>(Period::Weekly));
    // The data file holds it, and the removed reminder is kept where the import reads it back.
    ReminderTable onDisk;
    ASSERT_TRUE(readReminders(onDisk, f.mine.dataFile).accepted);
    EXPECT_EQ(onDisk.numReminders(), 5);
    std::ifstream removed(removedRemindersPath(f.mine.dataFile));
    const std::string kept((std::istreambuf_iterator<char>(removed)), {});
    EXPECT_NE(kept.find("SUMMARY:Gym"), std::string::npos);

    // What came in is agreed on: the next sync sends nothing, and the phone's event keeps its resource.
    f.server.requests = 0;
    EXPECT_EQ(syncSummary(f.mine.sync(f.server)), "From the calendar: nothing; to the calendar: nothing");
    EXPECT_EQ(f.server.requests, 1);
    EXPECT_EQ(f.server.resources.size(), 5u);
    EXPECT_TRUE(f.server.resources.count("phone-1.ics"));
}

TEST(Sync, BothSidesChangedKeepsBothAndTheServerKeepsWhatTheListCannotHold) {
    Fixture f;
    const std::string dentist = f.server.nameOf("Dentist");
    f.server.edit(dentist, "SUMMARY:", "SUMMARY:Dentist at 3");
    std::string body = f.server.resources.at(dentist).body;
    body.insert(body.find("END:VEVENT"), "LOCATION:Main Street 4\r\n");
    f.server.put(dentist, body);
    setFieldText(f.mine.table[1].name, "Dentist (moved)");
    const SyncOutcome both = f.mine.sync(f.server);
    EXPECT_EQ(both.conflicts, 1);
    EXPECT_TRUE(f.mine.find("Dentist (moved)"));
    EXPECT_TRUE(f.mine.find("Dentist at 3 (changed on the calendar)"));
    // The list's version went onto the server's event, which kept its location; the copy went out too.
    EXPECT_NE(f.server.resources.at(dentist).body.find("SUMMARY:Dentist (moved)"), std::string::npos);
    EXPECT_NE(f.server.resources.at(dentist).body.find("LOCATION:Main Street 4"), std::string::npos);
    EXPECT_EQ(f.server.summaries(), f.mine.names());

    // A location and a time of day changed there, a rename here: no conflict, the rest stays.
    f.server.edit(dentist, "LOCATION", "LOCATION:Side Street 2");
    f.server.edit(dentist, "DTSTART", "DTSTART:20260310T150000");
    setFieldText(f.mine.table[1].name, "Dentist");
    const SyncOutcome rename = f.mine.sync(f.server);
    EXPECT_EQ(rename.conflicts, 0);
    EXPECT_EQ(rename.changedOut, 1);
    const std::string& after = f.server.resources.at(dentist).body;
    EXPECT_NE(after.find("SUMMARY:Dentist\r\n"), std::string::npos);
    EXPECT_NE(after.find("LOCATION:Side Street 2"), std::string::npos);
    EXPECT_NE(after.find("DTSTART:20260310T150000"), std::string::npos);
}

TEST(Sync, AServerThatLostTheCalendarEmptiesNoList) {
    struct Case {
        RemovalChoice choice;
        int left;          // reminders in the list afterwards
        std::size_t held;  // events on the server afterwards
    };
    for (const Case c : {Case{RemovalChoice::Hold, 5, 0}, Case{RemovalChoice::Repair, 5, 5},
                         Case{RemovalChoice::Remove, 0, 0}}) {
        Fixture f;
        f.server.resources.clear();
        f.mine.onRemovals = c.choice;
        const SyncOutcome out = f.mine.sync(f.server);
        EXPECT_EQ(out.failure, "");
        EXPECT_EQ(out.refusedRemovals, c.choice == RemovalChoice::Remove ? 0 : 5);
        EXPECT_EQ(f.mine.table.numReminders(), c.left);
        EXPECT_EQ(f.server.resources.size(), c.held);
    }
    // One of five is a fifth: removed without asking.
    Fixture f;
    f.server.resources.erase(f.server.nameOf("Rent"));
    EXPECT_EQ(f.mine.sync(f.server).deletedIn, 1);
    EXPECT_FALSE(removalNeedsAsking(10, 50));
    EXPECT_TRUE(removalNeedsAsking(11, 2000));
    EXPECT_TRUE(removalNeedsAsking(2, 9));
}

TEST(Sync, ADisabledReminderLeavesTheCalendarAndIsNotReadBackAsADeletion) {
    Fixture f;
    f.mine.table[3].enabled = 0;
    EXPECT_EQ(f.mine.sync(f.server).deletedOut, 1);
    EXPECT_EQ(f.server.resources.size(), 4u);
    EXPECT_EQ(syncSummary(f.mine.sync(f.server)), "From the calendar: nothing; to the calendar: nothing");
    EXPECT_EQ(f.mine.table.numReminders(), 5);
    f.mine.table[3].enabled = 1;
    EXPECT_EQ(f.mine.sync(f.server).newOut, 1);
}

TEST(Sync, TextTheDataFileCannotHoldStaysOnTheServerAndIsNoChange) {
    Fixture f;
    f.server.put("phone-2.ics",
                 phoneEvent("phone-2", "Łukasz 🎂", "DTSTART;VALUE=DATE:20260704\r\nRRULE:FREQ=YEARLY\r\n"));
    EXPECT_EQ(f.mine.sync(f.server).newIn, 1);
    const std::string before = f.server.resources.at("phone-2.ics").body;
    f.server.requests = 0;
    const SyncOutcome again = f.mine.sync(f.server);
    EXPECT_EQ(syncSummary(again), "From the calendar: nothing; to the calendar: nothing");
    EXPECT_EQ(f.server.resources.at("phone-2.ics").body, before);
}

TEST(Sync, AnEventNoKindFollowsIsNamedOnceAndLeftOnTheServer) {
    Fixture f;
    f.server.put(
        "phone-3.ics",
        phoneEvent("phone-3", "Yoga", "DTSTART;VALUE=DATE:20260112\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,TH\r\n"));
    const SyncOutcome first = f.mine.sync(f.server);
    ASSERT_EQ(first.notKept.size(), 1u);
    EXPECT_EQ(
        first.notKept[0].rfind("From the calendar: 'Yoga' is not kept: it repeats on several weekdays", 0),
        0u)
        << first.notKept[0];
    EXPECT_TRUE(f.mine.sync(f.server).notKept.empty());
    EXPECT_EQ(f.mine.find("Yoga"), nullptr);
    EXPECT_TRUE(f.server.resources.count("phone-3.ics"));
}

TEST(Sync, TwoDataFilesOnOneCollectionNeverDouble) {
    Fixture f;
    Computer other;
    other.add("Plants", dayNumber(2026, 2, 1), Period::Weekly, 0);
    EXPECT_EQ(other.sync(f.server).failure, "");
    EXPECT_EQ(f.mine.sync(f.server).failure, "");
    EXPECT_EQ(other.sync(f.server).failure, "");
    EXPECT_EQ(f.server.resources.size(), 6u);
    EXPECT_EQ(f.mine.names(), other.names());
    EXPECT_EQ(f.server.summaries(), f.mine.names());
    // A rename on one computer reaches the other through the server.
    setFieldText(const_cast<Reminder&>(*other.find("Dentist")).name, "Dentist Olsen");
    other.sync(f.server);
    f.mine.sync(f.server);
    EXPECT_TRUE(f.mine.find("Dentist Olsen"));
    EXPECT_EQ(f.server.resources.size(), 6u);
}

// Random edits on both sides with a sync after each round, some cut short at a random request or
// before the list is written: after each sync that completes, the list and the collection agree
// name by name, nothing is there twice, and every change made on one side is on both.
TEST(Sync, RandomEditsOnBothSidesWithSyncsCutShortConverge) {
    Fixture f;
    std::mt19937 random(20260115);
    int serial = 0;
    SyncOutcome seen;  // what the completed syncs did, so that the run is seen to cover each way
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 300; ++round) {
        std::set<std::string> expected;  // names changed this round that must be on both sides
        for (int edits = pick(3); edits > 0; --edits) {
            const std::string name = "R" + std::to_string(++serial);
            const auto anyEvent = [&] {
                auto it = f.server.resources.begin();
                std::advance(it, pick(static_cast<int>(f.server.resources.size())));
                return it->first;
            };
            const auto summaryOf = [&](const std::string& resource) {
                const std::string& body = f.server.resources.at(resource).body;
                const std::size_t at = body.find("SUMMARY:") + 8;
                return body.substr(at, body.find('\r', at) - at);
            };
            switch (pick(7)) {
                case 0:  // a new reminder
                    if (f.mine.table.numReminders() < 40) {
                        f.mine.add(name, today + pick(300), Period::Yearly, pick(5));
                        expected.insert(name);
                    }
                    break;
                case 1:  // a rename in the list
                    if (f.mine.table.numReminders() > 0) {
                        Reminder& r = f.mine.table[1 + pick(f.mine.table.numReminders())];
                        expected.erase(fieldText(r.name));
                        setFieldText(r.name, name);
                        expected.insert(name);
                    }
                    break;
                case 2:  // a rename on the server
                    if (!f.server.resources.empty()) {
                        const std::string resource = anyEvent();
                        expected.erase(summaryOf(resource));
                        f.server.edit(resource, "SUMMARY:", "SUMMARY:" + name);
                        expected.insert(name);
                    }
                    break;
                case 3:  // a new event on the server
                    f.server.put(
                        name + ".ics",
                        phoneEvent(name, name, "DTSTART;VALUE=DATE:20260301\r\nRRULE:FREQ=YEARLY\r\n"));
                    expected.insert(name);
                    break;
                case 4:  // a new alarm on the server
                    if (!f.server.resources.empty()) {
                        const std::string resource = anyEvent();
                        if (f.server.resources.at(resource).body.find("TRIGGER") != std::string::npos)
                            f.server.edit(resource, "TRIGGER",
                                          "TRIGGER:-P" + std::to_string(pick(9)) + "DT15H");
                    }
                    break;
                case 5:  // the same reminder renamed on both sides: both names stay
                    if (!f.server.resources.empty()) {
                        const std::string resource = anyEvent();
                        const std::string before = summaryOf(resource);
                        for (Reminder& r : f.mine.table)
                            if (cp1252ToUtf8(fieldText(r.name)) == before) {
                                setFieldText(r.name, name);
                                f.server.edit(resource, "SUMMARY:", "SUMMARY:" + name + "s");
                                expected.erase(before);
                                expected.insert(name);
                                expected.insert(name + "s (changed on the calendar)");
                                break;
                            }
                    }
                    break;
                default:  // a deletion on the server
                    if (f.server.resources.size() > 6) {
                        const std::string resource = anyEvent();
                        expected.erase(summaryOf(resource));
                        f.server.resources.erase(resource);
                    }
                    break;
            }
        }
        // The list saves its edits, as the program does after each.
        ASSERT_TRUE(writeFile(f.mine.table, f.mine.dataFile, f.mine.files, f.mine.dialogs));
        if (pick(4) == 0) {
            // Killed at a random request (nothing is written from then on, and the list in memory is
            // lost: the next run reads the data file), or after the state is written but before the
            // data file is.
            if (pick(2) == 0) {
                f.server.failFrom = f.server.requests + 1 + pick(6);
                f.server.onFail = [&] { f.mine.files.dead = true; };
            } else {
                f.mine.failApply = true;
            }
            f.mine.sync(f.server);
            f.server.failFrom = -1;
            f.mine.failApply = false;
            if (f.mine.files.dead) {
                f.mine.files.dead = false;
                ReminderTable onDisk;
                ASSERT_TRUE(readReminders(onDisk, f.mine.dataFile).accepted) << "round " << round;
                onDisk.raiseMaxId();
                f.mine.table = onDisk;
            }
        }
        f.mine.onRemovals = RemovalChoice::Remove;
        const SyncOutcome out = f.mine.sync(f.server);
        seen.conflicts += out.conflicts;
        seen.changedIn += out.changedIn;
        seen.newIn += out.newIn;
        seen.deletedIn += out.deletedIn;
        seen.changedOut += out.changedOut;
        seen.newOut += out.newOut;
        ASSERT_EQ(out.failure, "") << "round " << round;
        const auto names = f.mine.names();
        ASSERT_EQ(f.server.summaries(), names) << "round " << round;
        for (const std::string& n : names) ASSERT_EQ(names.count(n), 1u) << n << " twice in round " << round;
        for (const std::string& n : expected)
            ASSERT_EQ(names.count(n), 1u) << n << " lost in round " << round;
        // The next sync finds nothing to do.
        f.server.requests = 0;
        ASSERT_EQ(syncSummary(f.mine.sync(f.server)), "From the calendar: nothing; to the calendar: nothing")
            << "round " << round;
        ASSERT_EQ(f.server.requests, 1) << "round " << round;
    }
    for (const int n :
         {seen.conflicts, seen.changedIn, seen.newIn, seen.deletedIn, seen.changedOut, seen.newOut})
        EXPECT_GT(n, 0);
}

TEST(Sync, TheStateFileKeepsEveryFieldAndRefusesAnotherCollection) {
    SyncState state{address, {}, {}};
    state.events.push_back({"a b.ics", "uid\t1", 1001, "\"e1\"", "T SUMMARY:x\nS DTSTART:20260101\n", "00ff",
                            "1234", true, true, 1005});
    state.leftOut.push_back({"yoga.ics", "\"9\""});
    TempFolder temp;
    DurableFileReplacer files;
    ASSERT_TRUE(writeSyncState(temp / "state", state, files));
    const SyncState read = readSyncState(temp / "state", address);
    EXPECT_EQ(syncStateText(read), syncStateText(state));
    EXPECT_TRUE(readSyncState(temp / "state", "https://elsewhere/").events.empty());
}

}  // namespace
}  // namespace quillory
