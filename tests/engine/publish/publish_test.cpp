// Publishing to a calendar collection, against a server in memory: what is sent for new,
// changed, unchanged and removed events, what a conflict and a failure leave behind, the state
// file, and the reading of a multistatus answer.
#include "engine/publish/publish.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/ports/calendarserver.h"
#include "engine/record/dates.h"
#include "platform/durablefile.h"
#include "support/reminder_builder.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::enabledReminder;
using testing::TempFolder;

constexpr std::chrono::sys_seconds stamp{std::chrono::seconds{1767225600}};

std::string header(const ServerRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.headers)
        if (key == name) return value;
    return "-";
}

ServerReply answer(int status, std::string etag = {}, std::string error = {}) {
    ServerReply reply;
    reply.status = status;
    reply.etag = std::move(etag);
    reply.error = std::move(error);
    return reply;
}

// A collection in memory that keeps preconditions as a server does; failWith answers every
// request from the failAt-th on with that status.
class MemoryServer final : public CalendarServer {
public:
    struct Stored {
        std::string etag, body;
    };
    std::map<std::string, Stored> resources;
    std::vector<std::string> log;  // "METHOD name If-Match If-None-Match"
    int failAt = -1, failWith = 0;
    int loseAnswers = 0;  // puts whose answer is lost

    ServerReply send(const ServerRequest& request) override {
        log.push_back(request.method + " " + request.resource + " " + header(request, "If-Match") + " " +
                      header(request, "If-None-Match"));
        if (failAt >= 0 && static_cast<int>(log.size()) > failAt) return answer(failWith, "", "refused");
        if (request.method == "PUT" && loseAnswers > 0) {
            // Done, but the answer never arrives (the network went in between).
            --loseAnswers;
            resources[request.resource] = {"\"" + std::to_string(++version_) + "\"", request.body};
            return answer(0, "", "timed out");
        }
        const auto found = resources.find(request.resource);
        const std::string ifMatch = header(request, "If-Match");
        if (ifMatch != "-" && (found == resources.end() || found->second.etag != ifMatch)) return answer(412);
        if (header(request, "If-None-Match") == "*" && found != resources.end()) return answer(412);
        if (request.method == "PUT") {
            const std::string etag = "\"" + std::to_string(++version_) + "\"";
            resources[request.resource] = {etag, request.body};
            return answer(found == resources.end() ? 201 : 204, etag);
        }
        if (request.method == "REPORT") {
            ServerReply reply = answer(207);
            reply.body =
                "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\" "
                "xmlns:c=\"urn:ietf:params:xml:ns:caldav\">";
            // A multiget names its resources and gets their data; a query lists them all.
            const bool multiget = request.body.find("calendar-multiget") != std::string::npos;
            for (const auto& [name, stored] : resources) {
                if (multiget && request.body.find("/" + name + "</D:href>") == std::string::npos) continue;
                std::string data;
                for (const char c : stored.body) data += c == '<' ? std::string("&lt;") : std::string(1, c);
                reply.body += "<d:response><d:href>/cal/" + name +
                              "</d:href><d:propstat><d:prop><d:getetag>" + stored.etag + "</d:getetag>" +
                              (multiget ? "<c:calendar-data>" + data + "</c:calendar-data>" : "") +
                              "</d:prop></d:propstat></d:response>";
            }
            reply.body += "</d:multistatus>";
            return reply;
        }
        if (request.method == "DELETE") {
            if (found == resources.end()) return answer(404);
            resources.erase(found);
            return answer(204);
        }
        return answer(405);
    }

private:
    int version_ = 0;
};

struct Fixture {
    TempFolder temp;
    ReminderTable table;
    MemoryServer server;
    PublishState state{"http://127.0.0.1/cal/", {}};

    Fixture() {
        for (int k = 1; k <= 5; ++k) {
            Reminder r =
                enabledReminder("Reminder " + std::to_string(k), dayNumber(2025, k, 10), Period::Yearly, k);
            r.id = static_cast<std::uint16_t>(1000 + k);
            table.append(r);
        }
    }
    std::vector<CalendarResource> resources(std::chrono::sys_seconds when = stamp) const {
        return calendarResources(table, temp / "reminders.dat", dayNumber(2026, 1, 1), 760, when);
    }
    PublishOutcome publish() {
        server.log.clear();
        return runPublish(server, publishPlan(resources(), state), state);
    }
};

TEST(Publish, OnlyWhatChangedIsSentWithThePreconditionsOfItsState) {
    Fixture f;
    const PublishOutcome first = f.publish();
    EXPECT_EQ(first.put, 5);
    EXPECT_EQ(first.requests, 5);
    ASSERT_EQ(f.server.resources.size(), 5u);
    for (const std::string& line : f.server.log) EXPECT_TRUE(line.ends_with(" - *")) << line;

    // A later time stamp alone changes nothing.
    EXPECT_TRUE(publishPlan(f.resources(stamp + std::chrono::hours(30)), f.state).empty());

    setFieldText(f.table[2].name, "Renamed");
    f.table[4].enabled = 0;  // a disabled reminder leaves the calendar
    f.table[5] = f.table[1];
    f.table[5].id = 1009;  // a new reminder in place of the old fifth
    const std::string etag2 = f.state.events[1].etag, etag4 = f.state.events[3].etag;
    const PublishOutcome second = f.publish();
    EXPECT_EQ(second.requests, 4);
    EXPECT_EQ(second.put, 2);
    EXPECT_EQ(second.deleted, 2);
    const std::string uid2 = f.resources()[1].uid;
    EXPECT_EQ(f.server.log[0], "PUT " + uid2 + ".ics " + etag2 + " -");
    EXPECT_TRUE(f.server.log[1].starts_with("PUT 1009-") && f.server.log[1].ends_with(" - *"));
    EXPECT_TRUE(f.server.log[2].starts_with("DELETE 1004-") && f.server.log[2].ends_with(" " + etag4 + " -"));
    EXPECT_TRUE(f.server.log[3].starts_with("DELETE 1005-"));
    EXPECT_NE(f.server.resources[uid2 + ".ics"].body.find("SUMMARY:Renamed"), std::string::npos);
    EXPECT_EQ(f.server.resources.size(), 4u);
    EXPECT_EQ(f.state.events.size(), 4u);
    EXPECT_TRUE(publishPlan(f.resources(), f.state).empty());
}

TEST(Publish, AConflictReplacesTheServersCopyAndIsCounted) {
    Fixture f;
    f.publish();
    const std::string changed = f.resources()[0].uid + ".ics";
    f.server.resources[changed] = {"\"theirs\"", "BEGIN:VCALENDAR..."};  // edited on a phone
    f.server.resources.erase(f.resources()[2].uid + ".ics");             // deleted there
    setFieldText(f.table[1].name, "Ours");
    f.table[3].noticeDays = 30;
    f.table.remove(5);  // the fifth goes, but someone put it there again meanwhile
    f.server.resources[f.resources()[0].uid.replace(0, 4, "1005") + ".ics"] = {"\"again\"", "x"};
    const PublishOutcome outcome = f.publish();
    EXPECT_TRUE(outcome.failure.empty()) << outcome.failure;
    EXPECT_EQ(outcome.replaced, 3);
    EXPECT_NE(f.server.resources[changed].body.find("SUMMARY:Ours"), std::string::npos);
    EXPECT_EQ(f.server.resources.size(), 4u);
    EXPECT_NE(publishSummary(outcome).find("3 events had been changed on the server"), std::string::npos);
    // A state lost with its file: the events there are ours, recorded without being put again.
    PublishState fresh{f.state.collection, {}};
    f.server.log.clear();
    const PublishOutcome again = runPublish(f.server, publishPlan(f.resources(), fresh), fresh);
    EXPECT_EQ(again.replaced, 0);
    EXPECT_EQ(fresh.events.size(), 4u);
    EXPECT_TRUE(publishPlan(f.resources(), fresh).empty());
}

TEST(Publish, OurOwnPutWhoseAnswerWasLostIsNotSaidToBeReplaced) {
    for (const bool created : {true, false}) {
        Fixture f;
        if (!created) f.publish();
        setFieldText(f.table[2].name, "Renamed");
        f.server.loseAnswers = 1;
        EXPECT_EQ(f.publish().failure.rfind("no answer from the server", 0), 0u);
        const PublishOutcome next = f.publish();
        EXPECT_TRUE(next.failure.empty()) << next.failure;
        EXPECT_EQ(next.replaced, 0);
        EXPECT_EQ(publishSummary(next).find("changed on the server"), std::string::npos)
            << publishSummary(next);
        EXPECT_TRUE(publishPlan(f.resources(), f.state).empty());
    }
    // A copy that someone else changed is still replaced and said.
    Fixture f;
    f.publish();
    const std::string name = f.resources()[1].uid + ".ics";
    f.server.resources[name] = {"\"theirs\"", "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n"};
    setFieldText(f.table[2].name, "Renamed");
    EXPECT_EQ(f.publish().replaced, 1);
}

TEST(Publish, AFailureStopsThereKeepsWhatWasDoneAndIsRetriedNextTime) {
    struct Case {
        int status;
        const char* says;
    };
    for (const Case c : {Case{0, "no answer from the server (refused)"}, Case{401, "user name or password"},
                         Case{403, "(403)"}, Case{503, "the server failed (503)"}}) {
        Fixture f;
        f.server.failAt = 2;
        f.server.failWith = c.status;
        const PublishOutcome outcome = f.publish();
        EXPECT_EQ(outcome.requests, 3) << c.status;
        EXPECT_EQ(outcome.put, 2);
        EXPECT_NE(outcome.failure.find(c.says), std::string::npos) << outcome.failure;
        EXPECT_NE(publishSummary(outcome).find("tried again at the next save"), std::string::npos);
        EXPECT_EQ(f.state.events.size(), 2u);
        f.server.failAt = -1;
        const PublishOutcome retry = f.publish();
        EXPECT_EQ(retry.requests, 3);
        EXPECT_EQ(f.server.resources.size(), 5u);
    }
    Fixture f;
    int asked = 0;
    const PublishOutcome stopped =
        runPublish(f.server, publishPlan(f.resources(), f.state), f.state, [&] { return ++asked > 1; });
    EXPECT_EQ(stopped.requests, 1);
    EXPECT_FALSE(stopped.failure.empty());
}

TEST(Publish, TheStateFileBelongsToOneCollectionAndADamagedOneCountsAsEmpty) {
    TempFolder temp;
    const auto path = publishStatePath(temp / "reminders.dat");
    EXPECT_EQ(path.parent_path(), temp.path());
    PublishState state{"https://example.org/cal/",
                       {{"1001-ab@quillory", "\"e 1\"", "h1"}, {"1002-ab@quillory", "", "h2"}}};
    DurableFileReplacer files;
    ASSERT_TRUE(writePublishState(path, state, files));
    const PublishState back = readPublishState(path, state.collection);
    ASSERT_EQ(back.events.size(), 2u);
    EXPECT_EQ(back.events[0].etag, "\"e 1\"");
    EXPECT_EQ(back.events[1].etag, "");
    EXPECT_EQ(back.events[1].hash, "h2");
    EXPECT_TRUE(readPublishState(path, "https://example.org/other/").events.empty());
    EXPECT_EQ(readPublishState(path, "https://example.org/other/").collection, "https://example.org/other/");
    ASSERT_TRUE(files.replace(path, publishStateText(state) + "broken line\n"));
    EXPECT_TRUE(readPublishState(path, state.collection).events.empty());
    EXPECT_TRUE(readPublishState(temp / "missing", state.collection).events.empty());
}

TEST(Publish, AMultistatusAnswerGivesEachResourcesNameEtagAndData) {
    const std::string xml =
        "<?xml version='1.0' encoding='utf-8'?>\n"
        "<multistatus xmlns=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">"
        "<response><href>/user/cal/</href><propstat><prop><getetag>\"c\"</getetag></prop></propstat></"
        "response>"
        "<response><href>/user/cal/1001-ab%40quillory.ics</href><propstat><prop><getetag>\"1\"</getetag>"
        "<C:calendar-data>BEGIN:VCALENDAR&#13;\nSUMMARY:Tom &amp; Jerry &lt;3&#13;\n</C:calendar-data>"
        "</prop></propstat></response>"
        "<D:response xmlns:D=\"DAV:\"><D:href>/user/cal/1002-ab@quillory.ics</D:href><D:propstat><D:prop>"
        "<D:getetag>\"2\"</D:getetag><C:calendar-data><![CDATA[A & B]]></C:calendar-data></D:prop>"
        "</D:propstat></D:response></multistatus>";
    const auto parsed = parseMultistatus(xml);
    ASSERT_TRUE(parsed);
    const std::vector<ListedResource>& listed = *parsed;
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].name, "1001-ab@quillory.ics");
    EXPECT_EQ(listed[0].etag, "\"1\"");
    EXPECT_EQ(listed[0].calendarData, "BEGIN:VCALENDAR\r\nSUMMARY:Tom & Jerry <3\r\n");
    EXPECT_EQ(listed[1].name, "1002-ab@quillory.ics");
    EXPECT_EQ(listed[1].calendarData, "A & B");

    const PublishState state{"c", {{"1001-ab@quillory", "\"1\"", ""}, {"1002-ab@quillory", "", ""}}};
    EXPECT_TRUE(collectionHolds(listed, state));
    PublishState stale = state;
    stale.events[0].etag = "\"0\"";
    EXPECT_FALSE(collectionHolds(listed, stale));
    stale = state;
    stale.events.push_back({"1003-ab@quillory", "", ""});
    EXPECT_FALSE(collectionHolds(listed, stale));
}

TEST(Publish, AnAnswerThatIsNotWellFormedXmlIsRefusedAtOnce) {
    // Quadratic to a scanner that looks for each tag's end again: hundreds of kilobytes of "<".
    for (const std::string& xml : {std::string(400 * 1024, '<'), std::string("<multistatus><response>"),
                                   std::string("<a>&undefined;</a>"), std::string()})
        EXPECT_FALSE(parseMultistatus(xml).has_value()) << xml.substr(0, 40);
}

TEST(Publish, EventsTheServerLostAreSentAgainAndAChangeOnlyPublishListsFirst) {
    Fixture f;
    ASSERT_TRUE(publishResources(f.server, f.resources(), f.state).failure.empty());
    ASSERT_EQ(f.server.resources.size(), 5u);
    // The calendar was made anew at the same address: the state still says all five are there.
    f.server.resources.erase(f.server.resources.begin());
    f.server.resources.erase(f.server.resources.begin());
    f.server.log.clear();
    const PublishOutcome outcome = publishResources(f.server, f.resources(), f.state);
    EXPECT_TRUE(outcome.failure.empty()) << outcome.failure;
    EXPECT_EQ(outcome.put, 2);
    EXPECT_EQ(f.server.resources.size(), 5u);
    ASSERT_EQ(f.server.log.size(), 3u);
    EXPECT_TRUE(f.server.log[0].starts_with("REPORT")) << f.server.log[0];
    for (std::size_t k = 1; k < 3; ++k) EXPECT_TRUE(f.server.log[k].ends_with(" - *")) << f.server.log[k];

    // A listing that fails leaves the state as it is and says why.
    f.server.failAt = 0;
    f.server.failWith = 500;
    const std::size_t before = f.state.events.size();
    EXPECT_EQ(publishResources(f.server, f.resources(), f.state).failure, "the server failed (500)");
    EXPECT_EQ(f.state.events.size(), before);
}

TEST(Publish, TheSpanStartsOnTheFirstOfTheMonthAndCoversTwoYears) {
    const PublishSpan a = publishSpan(dayNumber(2026, 3, 1)), b = publishSpan(dayNumber(2026, 3, 31));
    EXPECT_EQ(a.from, dayNumber(2026, 3, 1));
    EXPECT_EQ(b.from, a.from);
    EXPECT_GE(a.days, icalExportDays + 30);
}

}  // namespace
}  // namespace quillory
