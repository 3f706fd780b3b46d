// quillory-cli due, run as a process: what a check would show, in the order shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/record/dates.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "support/runcli.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::readFile;
using testing::runCli;
using testing::TempFolder;

Reminder reminder(const std::string& name, Period period, int date, int noticeDays) {
    Reminder r = sampleReminder();
    setFieldText(r.name, name);
    r.period = static_cast<std::uint8_t>(period);
    r.date = date;
    r.noticeDays = noticeDays;
    return r;
}

TEST(DueCommand, OneLinePerDueEntryInShownOrderAndNothingWritten) {
    TempFolder temp;
    const int today = dayNumber(2026, 12, 24);
    ReminderTable table;
    table.append(reminder("Dad's birthday", Period::Yearly, dayNumber(1950, 12, 27), 7));
    table.append(reminder("Caf\xE9 bill", Period::OnceOnly, today + 1, 3));
    table.append(reminder("Feed the cat", Period::Daily, today - 30, 0));
    table.append(reminder("Far away", Period::OnceOnly, today + 50, 3));
    Reminder forced = reminder("Rent", Period::OnceOnly, today - 4, 0);
    forced.forceDealWith = 1;
    forced.pendingDealWith = 1;  // shown before and never dealt with: overdue
    table.append(forced);
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    const auto file = temp / "reminders.dat";
    ASSERT_TRUE(writeFile(table, file, files, dialogs));
    const std::string before = readFile(file);

    const auto r = runCli(temp, "--data " + testing::quotedarg(file) + " --today 2026-12-24 due");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "Rent\t-4\t(OVERDUE by 4 days: Sunday 20/12/2026)\n"
              "Feed the cat\t0\t(Today: 24/12/2026)\n"
              "Caf\xC3\xA9 bill\t1\t(Tomorrow: 25/12/2026)\n"
              "Dad's birthday\t3\t(in 3 days: Sunday 27/12/2026)\n");
    EXPECT_EQ(readFile(file), before);

    const auto german =
        runCli(temp, "--data " + testing::quotedarg(file) + " --today 2026-12-24 --locale de-DE due");
    EXPECT_NE(german.out.find("Feed the cat\t0\t(Today: 24.12.2026)\n"), std::string::npos) << german.out;
}

// The other forms show the same entries as the lines: JSON with named fields, their
// number, and one line each in a form of the caller's.
TEST(DueCommand, JsonCountAndFormatShowTheEntriesOfTheLines) {
    TempFolder temp;
    const int today = dayNumber(2026, 12, 24);
    ReminderTable table;
    Reminder forced = reminder("Rent \"flat\"", Period::OnceOnly, today - 4, 0);
    forced.forceDealWith = 1;
    forced.pendingDealWith = 1;
    setFieldText(forced.url, "www.example.com/rent");
    table.append(reminder("Far away", Period::OnceOnly, today + 50, 3));
    table.append(forced);
    table.append(reminder("Caf\xE9\tbill", Period::OnceOnly, today + 1, 3));
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    const auto file = temp / "reminders.dat";
    ASSERT_TRUE(writeFile(table, file, files, dialogs));
    const std::string due = "--data " + testing::quotedarg(file) + " --today 2026-12-24 due ";

    const auto json = runCli(temp, due + "--json");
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

    EXPECT_EQ(runCli(temp, due + "--count").out, "2\n");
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
        const auto r = runCli(temp, due + "--format " + testing::quotedText(form.format));
        EXPECT_EQ(r.status, 0) << form.format << ": " << r.err;
        EXPECT_EQ(r.out, form.lines) << form.format;
    }

    // Nothing due: an empty array and a count of 0.
    ReminderTable notDue;
    notDue.append(table[1]);
    ASSERT_TRUE(writeFile(notDue, temp / "notdue.dat", files, dialogs));
    const std::string later =
        "--data " + testing::quotedarg(temp / "notdue.dat") + " --today 2026-12-24 due ";
    EXPECT_EQ(runCli(temp, later + "--json").out, "[]\n");
    EXPECT_EQ(runCli(temp, later + "--count").out, "0\n");
}

// Without --data, the data file and the last check of Quillory itself: a forced reminder whose day passed
// after that check is listed as overdue.
TEST(DueCommand, WithoutDataTheLastCheckOfQuilloryDecidesWhatWasMissed) {
#ifdef _WIN32
    GTEST_SKIP() << "on Windows the registry and the known folders decide";
#endif
    TempFolder temp;
    const std::filesystem::path shared = temp / "machine/Brenvolt/Quillory";
    std::filesystem::create_directories(shared);
    std::filesystem::create_directories(temp / "config/Brenvolt");
    ReminderTable table;
    Reminder forced = reminder("Rent", Period::Monthly, dayNumber(2026, 1, 15), 2);
    forced.forceDealWith = 1;
    table.append(forced);
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, shared / "reminders.dat", files, dialogs));
    const std::string environment = "QUILLORY_USER_DATA_DIR='" + (temp / "home").string() +
                                    "' QUILLORY_COMMON_DATA_DIR='" + (temp / "machine").string() +
                                    "' XDG_CONFIG_HOME='" + (temp / "config").string() + "' ";
    const std::string settings = "[SOFTWARE]\nBrenvolt\\Quillory\\SeparateUsers=0\n";
    testing::writeBytes(temp / "config/Brenvolt/Quillory.ini", settings);
    EXPECT_EQ(runCli(temp, "--today 2027-01-17 due", environment).out, "");
    // The last check on 11 January: the 15th passed unseen.
    testing::writeBytes(
        temp / "config/Brenvolt/Quillory.ini",
        settings + "Brenvolt\\Quillory\\LastCheckDay=" + std::to_string(dayNumber(2027, 1, 11)) + "\n");
    EXPECT_EQ(runCli(temp, "--today 2027-01-17 due", environment).out,
              "Rent\t-2\t(OVERDUE by 2 days: Friday 15/01/2027)\n");
}

// A day with more due reminders than a screen holds: every one is reported, none overwritten.
TEST(DueCommand, ReportsEveryDueReminderOfALongDay) {
    TempFolder temp;
    ReminderTable table;
    for (int k = 1; k <= 150; ++k)
        table.append(reminder("Task " + std::to_string(k), Period::Daily, dayNumber(2026, 1, 1), 0));
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    const auto file = temp / "reminders.dat";
    ASSERT_TRUE(writeFile(table, file, files, dialogs));
    const std::string due = "--data " + testing::quotedarg(file) + " --today 2026-12-24 due ";

    EXPECT_EQ(runCli(temp, due + "--count").out, "150\n");
    const auto lines = runCli(temp, due + "--format {name}").out;
    for (const int k : {1, 99, 100, 101, 150})
        EXPECT_NE(lines.find("Task " + std::to_string(k) + "\n"), std::string::npos) << k;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 150);
    EXPECT_EQ(nlohmann::json::parse(runCli(temp, due + "--json").out).size(), 150u);
}

}  // namespace
}  // namespace quillory
