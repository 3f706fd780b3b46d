// Publishing to a real CalDAV server: Radicale, started by each test on 127.0.0.1 with a user file
// and an empty collection made with MKCALENDAR. What the server holds afterwards is read back
// with a REPORT and compared with the export's events.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <sstream>

#include "engine/ical/icalexport.h"
#include "engine/publish/publish.h"
#include "engine/record/dates.h"
#include "engine/store/datafile.h"
#include "engine/store/notes.h"
#include "platform/durablefile.h"
#include "platform/httpcalendar.h"
#include "support/radicale.h"
#include "support/reminder_builder.h"
#include "support/runcli.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::RadicaleServer;
using testing::TempFolder;

constexpr std::chrono::sys_seconds stamp{std::chrono::seconds{1767225600}};
const PublishSpan span = publishSpan(dayNumber(2026, 1, 15));

// A server that does something after the n-th request (stops the real one, say).
class InterruptingServer final : public CalendarServer {
public:
    explicit InterruptingServer(CalendarServer& inner) : inner_(inner) {}
    ServerReply send(const ServerRequest& request) override {
        if (++sent == after && then) then();
        return inner_.send(request);
    }
    int sent = 0;
    int after = -1;
    std::function<void()> then;

private:
    CalendarServer& inner_;
};

// An event as its lines less DTSTAMP, unfolded and sorted by libical: the same event however a
// server wrote it out again.
std::string normalised(const std::string& calendar) {
    icalcomponent* c = icalparser_parse_string(calendar.c_str());
    if (!c) return "unparsable";
    icalcomponent* event = icalcomponent_get_first_component(c, ICAL_VEVENT_COMPONENT);
    std::string text;
    if (event) {
        while (icalproperty* p = icalcomponent_get_first_property(event, ICAL_DTSTAMP_PROPERTY)) {
            icalcomponent_remove_property(event, p);
            icalproperty_free(p);
        }
        char* raw = icalcomponent_as_ical_string_r(event);
        text = raw;
        icalmemory_free_buffer(raw);
    }
    icalcomponent_free(c);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !lines.empty()) {
            lines.back() += line.substr(1);
        } else {
            lines.push_back(line);
        }
    }
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

struct Fixture {
    TempFolder temp;
    RadicaleServer radicale{temp};
    std::filesystem::path dataFile = temp / "reminders.dat";
    ReminderTable table;
    PublishState state;

    // The server, started, with an empty collection.
    bool ready() {
        if (!radicale.start()) return false;
        HttpCalendarServer server(radicale.collection(), RadicaleServer::user, RadicaleServer::password);
        ServerRequest make;
        make.method = "MKCALENDAR";
        state.collection = radicale.collection();
        return server.send(make).status == 201;
    }
    // n reminders of every kind, some moved to the nearest weekday, with notes and links.
    void fill(int n) {
        for (int k = 1; k <= n; ++k) {
            Reminder r = testing::enabledReminder(
                "Reminder " + std::to_string(k) + " & co", dayNumber(1990, 1, 1) + k * 37 % 12000,
                static_cast<Period>(k % static_cast<int>(periodKinds.size())), k % 15);
            r.nearestWeekday = k % 7 == 0;
            r.id = static_cast<std::uint16_t>(1000 + k);
            if (k % 5 == 0) setFieldText(r.url, "example.org/" + std::to_string(k));
            table.append(r);
        }
        std::filesystem::create_directories(notesFolder(dataFile));
        DurableFileReplacer files;
        writeNotes(notesPath(dataFile, 1001), notesFileContent("First line\r\nSecond <line> & more"), files);
    }
    std::vector<CalendarResource> resources() const {
        return calendarResources(table, dataFile, span.from, span.days, stamp);
    }
    PublishOutcome publish(CalendarServer& server) {
        return runPublish(server, publishPlan(resources(), state), state);
    }
    // What the server holds, by resource name, normalised.
    std::map<std::string, std::string> held() {
        HttpCalendarServer server(radicale.collection(), RadicaleServer::user, RadicaleServer::password);
        std::map<std::string, std::string> out;
        const auto listed = listCollection(server, true);
        EXPECT_TRUE(listed.has_value());
        if (listed)
            for (const auto& r : *listed) out[r.name] = normalised(r.calendarData);
        return out;
    }
    std::map<std::string, std::string> exported() const {
        std::map<std::string, std::string> out;
        for (const auto& r : resources()) out[resourceName(r.uid)] = normalised(r.text);
        return out;
    }
};

#define SKIP_WITHOUT_RADICALE()        \
    if (!testing::radicaleinstalled()) \
    GTEST_SKIP() << "radicale is not installed (setup.sh installs it): the CalDAV tests need a real server"

// The publish of a long list, then of a few changes: only those are sent. The time a list of 2000
// takes is quillory-radicale-bench's.
TEST(CaldavRadicale, ManyEventsThenOnlyTheFourChangesAndTheServerHoldsTheExport) {
    SKIP_WITHOUT_RADICALE();
    Fixture f;
    ASSERT_TRUE(f.ready());
    f.fill(200);
    HttpCalendarServer http(f.radicale.collection(), RadicaleServer::user, RadicaleServer::password);
    InterruptingServer server(http);

    const std::size_t events = f.resources().size();  // once-only reminders in the past have none
    ASSERT_GT(events, 190u);
    const PublishOutcome first = f.publish(server);
    ASSERT_TRUE(first.failure.empty()) << first.failure;
    EXPECT_EQ(first.put, static_cast<int>(events));
    EXPECT_EQ(server.sent, static_cast<int>(events));

    setFieldText(f.table[10].name, "Changed name");
    f.table[50].noticeDays = 3;
    f.table[150].date = dayNumber(2026, 2, 14);
    f.table.remove(198);
    server.sent = 0;
    const PublishOutcome second = f.publish(server);
    ASSERT_TRUE(second.failure.empty()) << second.failure;
    EXPECT_EQ(server.sent, 4);
    EXPECT_EQ(second.put, 3);
    EXPECT_EQ(second.deleted, 1);
    EXPECT_EQ(second.replaced, 0);

    const auto held = f.held();
    EXPECT_EQ(held.size(), events - 1);
    EXPECT_TRUE(held == f.exported());
    const auto listed = listCollection(http, false);
    ASSERT_TRUE(listed);
    EXPECT_TRUE(collectionHolds(*listed, f.state));
}

TEST(CaldavRadicale, TheCommandPublishesAndAWrongPasswordChangesNothing) {
    SKIP_WITHOUT_RADICALE();
    Fixture f;
    ASSERT_TRUE(f.ready());
    f.fill(20);
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(f.table, f.dataFile, files, dialogs));
    const std::string before = testing::readFile(f.dataFile);
    testing::writeBytes(f.temp / "wrong", "not it\n");
    testing::writeBytes(f.temp / "right", std::string(RadicaleServer::password) + "\n");
    const std::string command = "--data '" + f.dataFile.string() + "' --today 2026-01-15 publish --url " +
                                f.radicale.collection() + " --user " + RadicaleServer::user +
                                " --password-file ";

    const auto wrong = testing::runCli(f.temp, command + "'" + (f.temp / "wrong").string() + "'");
    EXPECT_EQ(wrong.status, 4);
    EXPECT_NE(wrong.err.find("refused the user name or password (401)"), std::string::npos) << wrong.err;
    EXPECT_EQ(wrong.err.find("not it"), std::string::npos);
    EXPECT_TRUE(f.held().empty());

    const auto right = testing::runCli(f.temp, command + "'" + (f.temp / "right").string() + "'");
    EXPECT_EQ(right.status, 0) << right.err;
    EXPECT_EQ(right.out, "20 events in the calendar, 20 requests sent\n");
    EXPECT_TRUE(f.held() == f.exported());
    const auto again = testing::runCli(f.temp, command + "'" + (f.temp / "right").string() + "'");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "20 events in the calendar, 0 requests sent\n");
    EXPECT_EQ(testing::readFile(f.dataFile), before);  // publishing never writes the table

    const auto plain = testing::runCli(
        f.temp, "--data '" + f.dataFile.string() + "' publish --url http://example.org/cal/ --user anna");
    EXPECT_EQ(plain.status, 1);
    EXPECT_NE(plain.err.find("plain http is allowed only to this computer"), std::string::npos) << plain.err;
}

TEST(CaldavRadicale, AServerThatStopsHalfWayIsCaughtUpNextTime) {
    SKIP_WITHOUT_RADICALE();
    Fixture f;
    ASSERT_TRUE(f.ready());
    f.fill(300);
    HttpCalendarServer http(f.radicale.collection(), RadicaleServer::user, RadicaleServer::password);
    InterruptingServer server(http);
    server.after = 120;
    server.then = [&] { f.radicale.stop(); };
    const PublishOutcome broken = f.publish(server);
    EXPECT_NE(broken.failure.find("no answer from the server"), std::string::npos) << broken.failure;
    EXPECT_EQ(broken.put, 119);
    EXPECT_EQ(f.state.events.size(), 119u);

    ASSERT_TRUE(f.radicale.start());
    server.after = -1;
    server.sent = 0;
    const PublishOutcome resumed = f.publish(server);
    EXPECT_TRUE(resumed.failure.empty()) << resumed.failure;
    EXPECT_EQ(server.sent, static_cast<int>(f.resources().size()) - 119);
    EXPECT_TRUE(f.held() == f.exported());
}

TEST(CaldavRadicale, AChangeMadeOnTheServerIsReplacedByTheTablesAndSaidSo) {
    SKIP_WITHOUT_RADICALE();
    Fixture f;
    ASSERT_TRUE(f.ready());
    f.fill(10);
    HttpCalendarServer server(f.radicale.collection(), RadicaleServer::user, RadicaleServer::password);
    ASSERT_TRUE(f.publish(server).failure.empty());

    // Edited in another calendar: the server's copy gets a new ETag.
    const CalendarResource theirs = f.resources()[3];
    ServerRequest edit;
    edit.method = "PUT";
    edit.resource = resourceName(theirs.uid);
    edit.contentType = "text/calendar";
    edit.body = std::string(theirs.text).replace(theirs.text.find("SUMMARY:"), 8, "SUMMARY:Phone ");
    ASSERT_EQ(server.send(edit).status / 100, 2);

    f.table[4].noticeDays = 9;
    const PublishOutcome outcome = f.publish(server);
    EXPECT_TRUE(outcome.failure.empty()) << outcome.failure;
    EXPECT_EQ(outcome.replaced, 1);
    EXPECT_EQ(outcome.requests, 3);  // the refused put, the copy fetched (not ours), the put
    EXPECT_NE(publishSummary(outcome).find(
                  "1 event had been changed on the server; the server's copy was replaced"),
              std::string::npos);
    EXPECT_TRUE(f.held() == f.exported());
}

TEST(CaldavRadicale, EventsTheServerLostAreSentAgain) {
    SKIP_WITHOUT_RADICALE();
    Fixture f;
    ASSERT_TRUE(f.ready());
    f.fill(10);
    HttpCalendarServer server(f.radicale.collection(), RadicaleServer::user, RadicaleServer::password);
    ASSERT_TRUE(f.publish(server).failure.empty());
    // Removed behind our back, as a calendar restored from an older copy would be.
    for (const std::size_t k : {2u, 7u}) {
        ServerRequest remove;
        remove.method = "DELETE";
        remove.resource = resourceName(f.resources()[k].uid);
        ASSERT_EQ(server.send(remove).status / 100, 2);
    }
    const PublishOutcome outcome = publishResources(server, f.resources(), f.state);
    EXPECT_TRUE(outcome.failure.empty()) << outcome.failure;
    EXPECT_EQ(outcome.put, 2);
    EXPECT_TRUE(f.held() == f.exported());
}

}  // namespace
}  // namespace quillory
