// quillory-cli due, run as a process: what a check would show, in the order shown.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/record/dates.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "support/runcli.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::readfile;
using testing::runcli;
using testing::TempFolder;

treminder reminder(const std::string& name, tperiod period, int date, int noticedays) {
    treminder r = samplereminder();
    setfieldtext(r.name, name);
    r.period = static_cast<std::uint8_t>(period);
    r.date = date;
    r.noticedays = noticedays;
    return r;
}

TEST(DueCommand, OneLinePerDueEntryInShownOrderAndNothingWritten) {
    TempFolder temp;
    const int today = daynumber(2026, 12, 24);
    ReminderTable table;
    table.append(reminder("Dad's birthday", tperiod::yearly, daynumber(1950, 12, 27), 7));
    table.append(reminder("Caf\xE9 bill", tperiod::onceonly, today + 1, 3));
    table.append(reminder("Feed the cat", tperiod::daily, today - 30, 0));
    table.append(reminder("Far away", tperiod::onceonly, today + 50, 3));
    treminder forced = reminder("Rent", tperiod::onceonly, today - 4, 0);
    forced.forcedealwith = 1;
    forced.pendingdealwith = 1;  // shown before and never dealt with: overdue
    table.append(forced);
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    const auto file = temp / "reminders.dat";
    ASSERT_TRUE(writefile(table, file, files, dialogs));
    const std::string before = readfile(file);

    const auto r = runcli(temp, "--data " + testing::quotedarg(file) + " --today 2026-12-24 due");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "Rent\t-4\t(OVERDUE by 4 days: Sunday 20/12/2026)\n"
              "Feed the cat\t0\t(Today: 24/12/2026)\n"
              "Caf\xC3\xA9 bill\t1\t(Tomorrow: 25/12/2026)\n"
              "Dad's birthday\t3\t(in 3 days: Sunday 27/12/2026)\n");
    EXPECT_EQ(readfile(file), before);

    const auto german =
        runcli(temp, "--data " + testing::quotedarg(file) + " --today 2026-12-24 --locale de-DE due");
    EXPECT_NE(german.out.find("Feed the cat\t0\t(Today: 24.12.2026)\n"), std::string::npos) << german.out;
}

// The other forms show the same entries as the lines: JSON with named fields, their
// number, and one line each in a form of the caller's.
TEST(DueCommand, JsonCountAndFormatShowTheEntriesOfTheLines) {
    TempFolder temp;
    const int today = daynumber(2026, 12, 24);
    ReminderTable table;
    treminder forced = reminder("Rent \"flat\"", tperiod::onceonly, today - 4, 0);
    forced.forcedealwith = 1;
    forced.pendingdealwith = 1;
    setfieldtext(forced.url, "www.example.com/rent");
    table.append(reminder("Far away", tperiod::onceonly, today + 50, 3));
    table.append(forced);
    table.append(reminder("Caf\xE9\tbill", tperiod::onceonly, today + 1, 3));
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    const auto file = temp / "reminders.dat";
    ASSERT_TRUE(writefile(table, file, files, dialogs));
    const std::string due = "--data " + testing::quotedarg(file) + " --today 2026-12-24 due ";

    const auto json = runcli(temp, due + "--json");
    ASSERT_EQ(json.status, 0) << json.err;
    const auto entries = nlohmann::json::parse(json.out);
    ASSERT_EQ(entries.size(), 2u) << json.out;
    const auto overdue = nlohmann::json::parse(
        "{\"index\":2,\"name\":\"Rent \\\"flat\\\"\",\"days\":-4,\"date\":\"2026-12-20\","
        "\"text\":\"(OVERDUE by 4 days: Sunday 20/12/2026)\",\"forcedealwith\":true,"
        "\"url\":\"www.example.com/rent\",\"filename\":\"\",\"email\":\"\"}");
    EXPECT_EQ(entries[0], overdue);
    EXPECT_EQ(entries[1]["name"], "Caf\xC3\xA9\tbill");
    EXPECT_EQ(entries[1]["days"], 1);
    EXPECT_EQ(entries[1]["date"], "2026-12-25");
    EXPECT_EQ(entries[1]["text"], "(Tomorrow: 25/12/2026)");
    EXPECT_EQ(entries[1]["forcedealwith"], false);

    EXPECT_EQ(runcli(temp, due + "--count").out, "2\n");
    const struct {
        const char* format;
        const char* lines;
    } forms[] = {
        {"{name}|{days}|{date}|{text}",
         "Rent \"flat\"|-4|2026-12-20|(OVERDUE by 4 days: Sunday 20/12/2026)\n"
         "Caf\xC3\xA9\tbill|1|2026-12-25|(Tomorrow: 25/12/2026)\n"},
        {"{days}{days} } x", "-4-4 } x\n11 } x\n"},
        {"due", "due\ndue\n"},
    };
    for (const auto& form : forms) {
        const auto r = runcli(temp, due + "--format " + testing::quotedtext(form.format));
        EXPECT_EQ(r.status, 0) << form.format << ": " << r.err;
        EXPECT_EQ(r.out, form.lines) << form.format;
    }

    // Nothing due: an empty array and a count of 0.
    ReminderTable notdue;
    notdue.append(table[1]);
    ASSERT_TRUE(writefile(notdue, temp / "notdue.dat", files, dialogs));
    const std::string later =
        "--data " + testing::quotedarg(temp / "notdue.dat") + " --today 2026-12-24 due ";
    EXPECT_EQ(runcli(temp, later + "--json").out, "[]\n");
    EXPECT_EQ(runcli(temp, later + "--count").out, "0\n");
}

}  // namespace
}  // namespace quillory
