// quillory-cli sync against real CalDAV servers, Radicale and Xandikos, each started by the test on
// 127.0.0.1: what a phone changes on the server comes into the data file, what the server keeps of
// an event stays there, a sync with nothing changed sends nothing, and a calendar emptied by
// accident leaves the list as it was.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/publish/publish.h"
#include "engine/publish/sync.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "platform/httpcalendar.h"
#include "support/radicale.h"
#include "support/reminder_builder.h"
#include "support/runcli.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"
#include "support/xandikos.h"

namespace quillory {
namespace {

using testing::RadicaleServer;
using testing::TempFolder;
using testing::XandikosServer;

template <typename Server>
struct SyncFixture {
    TempFolder temp;
    Server server{temp};
    std::filesystem::path dataFile = temp / "reminders.dat";
    ReminderTable table;
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;

    static bool installed() {
        if constexpr (std::is_same_v<Server, RadicaleServer>) return testing::radicaleinstalled();
        return testing::xandikosinstalled();
    }
    bool ready() {
        if (!server.start()) return false;
        if constexpr (std::is_same_v<Server, XandikosServer>) return true;
        ServerRequest make;
        make.method = "MKCALENDAR";
        return client().send(make).status == 201;
    }
    HttpCalendarServer client() const { return {server.collection(), Server::user, Server::password}; }
    void save() { ASSERT_TRUE(writeFile(table, dataFile, files, dialogs)); }
    void load() {
        table = ReminderTable();
        ASSERT_TRUE(readReminders(table, dataFile).accepted);
    }
    testing::CliResult sync(const std::string& more = {}) {
        testing::writeBytes(temp / "password", std::string(Server::password) + "\n");
        return testing::runCli(temp, "--data '" + dataFile.string() + "' --today 2026-01-15 sync --url " +
                                         server.collection() + " --user " + Server::user +
                                         " --password-file '" + (temp / "password").string() + "' " + more);
    }
    // The server's events by SUMMARY: resource name and text.
    std::map<std::string, ListedResource> held() {
        HttpCalendarServer c = client();
        std::map<std::string, ListedResource> out;
        const auto listed = listCollection(c, true);
        EXPECT_TRUE(listed.has_value());
        for (const ListedResource& r : listed.value_or(std::vector<ListedResource>{})) {
            std::string text = r.calendarData;
            for (std::size_t at; (at = text.find("\r\n ")) != std::string::npos;) text.erase(at, 3);
            const std::size_t s = text.find("SUMMARY:") + 8;
            out[text.substr(s, text.find_first_of("\r\n", s) - s)] = {r.name, r.etag, text};
        }
        return out;
    }
    // A phone's edit: the event's line that starts with what replaced (or line added, for an empty what).
    void edit(const ListedResource& r, const std::string& what, const std::string& line) {
        std::string text = r.calendarData;
        const std::size_t at = what.empty() ? text.find("END:VEVENT") : text.find("\n" + what) + 1;
        text.replace(at, what.empty() ? 0 : text.find('\n', at) + 1 - at, line + "\r\n");
        put(r.name, text);
    }
    void put(const std::string& name, const std::string& text) {
        ServerRequest request;
        request.method = "PUT";
        request.resource = name;
        request.contentType = "text/calendar; charset=utf-8";
        request.body = text;
        HttpCalendarServer c = client();
        ASSERT_EQ(c.send(request).status / 100, 2) << text;
    }
    void remove(const std::string& name) {
        ServerRequest request;
        request.method = "DELETE";
        request.resource = name;
        HttpCalendarServer c = client();
        ASSERT_EQ(c.send(request).status / 100, 2);
    }
    const Reminder* find(const std::string& name) const {
        for (const Reminder& r : table)
            if (fieldText(r.name) == name) return &r;
        return nullptr;
    }
};

template <typename Server>
class CaldavSync : public ::testing::Test {};
using Servers = ::testing::Types<RadicaleServer, XandikosServer>;
TYPED_TEST_SUITE(CaldavSync, Servers);

#define SKIP_WITHOUT_SERVER(F) \
    if (!F.installed()) GTEST_SKIP() << "the CalDAV server is not installed (setup.sh installs it)"

TYPED_TEST(CaldavSync, WhatThePhoneChangesComesInAndWhatTheServerKeepsStaysThere) {
    SyncFixture<TypeParam> f;
    SKIP_WITHOUT_SERVER(f);
    ASSERT_TRUE(f.ready());
    const char* names[] = {"Dentist", "Tax return", "Gym", "Rent", "Car service", "Plants"};
    for (int k = 0; k < 6; ++k) {
        f.table.append(testing::enabledReminder(names[k], dayNumber(2026, 2 + k, 10), Period::Yearly, 3));
        f.table[k + 1].id = static_cast<std::uint16_t>(1001 + k);
    }
    f.save();
    const auto first = f.sync();
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "From the calendar: nothing; to the calendar: 6 new\n");

    auto held = f.held();
    ASSERT_EQ(held.size(), 6u);
    f.edit(held.at("Dentist"), "SUMMARY:", "SUMMARY:Dentist Dr Olsen");
    held = f.held();
    f.edit(held.at("Dentist Dr Olsen"), "", "LOCATION:Main Street 4");
    f.edit(held.at("Tax return"), "DTSTART", "DTSTART;VALUE=DATE:20260420");
    f.remove(held.at("Gym").name);
    f.put("phone-event.ics",
          "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\nBEGIN:VEVENT\r\n"
          "UID:phone-event\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Yoga\r\n"
          "DTSTART;VALUE=DATE:20260112\r\nRRULE:FREQ=WEEKLY\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    const auto in = f.sync();
    ASSERT_EQ(in.status, 0) << in.err;
    EXPECT_EQ(in.out, "From the calendar: 2 changed, 1 new, 1 deleted; to the calendar: nothing\n");
    f.load();
    EXPECT_TRUE(f.find("Dentist Dr Olsen"));
    ASSERT_TRUE(f.find("Tax return"));
    EXPECT_EQ(wholeDay(f.find("Tax return")->date), dayNumber(2026, 4, 20));
    EXPECT_FALSE(f.find("Gym"));
    EXPECT_TRUE(f.find("Yoga"));

    const auto again = f.sync();
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "From the calendar: nothing; to the calendar: nothing\n");

    // A rename here goes onto the server's event, which keeps its location.
    for (Reminder& r : f.table)
        if (fieldText(r.name) == "Dentist Dr Olsen") setFieldText(r.name, "Dentist");
    f.save();
    const auto out = f.sync();
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(out.out, "From the calendar: nothing; to the calendar: 1 changed\n");
    held = f.held();
    ASSERT_TRUE(held.count("Dentist"));
    EXPECT_NE(held.at("Dentist").calendarData.find("LOCATION:Main Street 4"), std::string::npos);
    EXPECT_EQ(held.size(), 6u);
}

TYPED_TEST(CaldavSync, AnEmptiedCalendarLeavesTheListAsItWasUntilTheUserSaysSo) {
    SyncFixture<TypeParam> f;
    SKIP_WITHOUT_SERVER(f);
    ASSERT_TRUE(f.ready());
    for (int k = 1; k <= 4; ++k) {
        f.table.append(testing::enabledReminder("Reminder " + std::to_string(k), dayNumber(2026, k, 3),
                                                Period::Monthly, 1));
        f.table[k].id = static_cast<std::uint16_t>(1000 + k);
    }
    f.save();
    ASSERT_EQ(f.sync().status, 0);
    // Three of four gone: far more than a fifth.
    for (const auto& [summary, r] : f.held())
        if (summary != "Reminder 2") f.remove(r.name);
    const std::string before = testing::readFile(f.dataFile);
    const auto refused = f.sync();
    EXPECT_EQ(refused.status, 7);
    EXPECT_NE(refused.err.find("3 reminders are no longer on the calendar"), std::string::npos)
        << refused.err;
    EXPECT_EQ(testing::readFile(f.dataFile), before);
    const auto allowed = f.sync("--allow-deletions");
    EXPECT_EQ(allowed.status, 0) << allowed.err;
    EXPECT_EQ(allowed.out, "From the calendar: 3 deleted; to the calendar: nothing\n");
    f.load();
    ASSERT_EQ(f.table.numReminders(), 1);
    EXPECT_EQ(fieldText(f.table[1].name), "Reminder 2");
    EXPECT_NE(testing::readFile(removedRemindersPath(f.dataFile)).find("SUMMARY:Reminder 3"),
              std::string::npos);
}

}  // namespace
}  // namespace quillory
