// quillory-cli dump, run as a process on data files written for the test.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/record/dates.h"
#include "engine/record/text.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "support/reminder_builder.h"
#include "support/runcli.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::readFile;
using testing::runCli;
using testing::TempFolder;
using testing::writeBytes;

TEST(DumpCommand, EveryFieldOfEveryRecordAsJson) {
    TempFolder temp;
    ReminderTable table;
    Reminder a = sampleReminder();
    a.id = 1001;
    setFieldText(a.name, "Caf\xE9 \"Zur Post\" \\ \x80 10\ttab\x01");
    setFieldText(a.url, "www.example.com/a?b=1&c=2");
    setFieldText(a.fileName, "C:\\docs\\letter.txt");
    setFieldText(a.email, "anna@example.com");
    a.dealtWithDate = dayNumber(2026, 3, 1) + 0.75;
    a.nearestWeekday = 1;
    a.forceDealWith = 1;
    a.hide = 1;
    Reminder b = sampleReminder();
    b.id = 65535;
    b.period = static_cast<std::uint8_t>(Period::EveryFourMonths);
    b.noticeDays = -2;
    b.enabled = 0;
    b.alarm = 0;
    b.expired = 1;
    b.pendingDealWith = 1;
    b.fileVersion = 2.72;
    table.append(a);
    table.append(b);
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, temp / "reminders.dat", files, dialogs));

    const auto r = runCli(temp, "--data " + testing::quotedarg(temp / "reminders.dat") + " dump");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(
        r.out,
        "[\n"
        "{\"index\":1,\"id\":1001,\"name\":\"Caf\xC3\xA9 \\\"Zur Post\\\" \\\\ \xE2\x82\xAC "
        "10\\ttab\\u0001\","
        "\"date\":\"2003-12-25\",\"period\":3,\"noticedays\":9,\"enabled\":true,\"alarm\":true,"
        "\"expired\":false,\"nearestweekday\":true,\"dealtwithdate\":\"2026-03-01\",\"fileversion\":3.36,"
        "\"url\":\"www.example.com/a?b=1&c=2\",\"filename\":\"C:\\\\docs\\\\letter.txt\","
        "\"email\":\"anna@example.com\",\"forcedealwith\":true,\"pendingdealwith\":false,\"hide\":true},\n"
        "{\"index\":2,\"id\":65535,\"name\":\"Christmas\",\"date\":\"2003-12-25\",\"period\":28,"
        "\"noticedays\":-2,\"enabled\":false,\"alarm\":false,\"expired\":true,\"nearestweekday\":false,"
        "\"dealtwithdate\":null,\"fileversion\":2.72,\"url\":\"\",\"filename\":\"\",\"email\":\"\","
        "\"forcedealwith\":false,\"pendingdealwith\":true,\"hide\":false}\n"
        "]\n");
}

// Every byte a name can hold reads back as its character; a whole-number double keeps
// the form it always had ("0", not "0.0"), which is what records made in the editor hold.
TEST(DumpCommand, EveryByteOfATextReadsBackAndWholeNumbersHaveNoPoint) {
    TempFolder temp;
    ReminderTable table;
    std::string bytes;
    for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
    table.append(testing::enabledReminder(bytes.substr(0, 200), dayNumber(2026, 1, 1), Period::OnceOnly));
    table.append(testing::enabledReminder(bytes.substr(200), dayNumber(2026, 1, 1), Period::OnceOnly));
    table[2].fileVersion = -1500.0;
    table.append(testing::enabledReminder("New", dayNumber(2026, 1, 1), Period::OnceOnly));  // 0
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, temp / "reminders.dat", files, dialogs));

    const auto r = runCli(temp, "--data " + testing::quotedarg(temp / "reminders.dat") + " dump");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto records = nlohmann::json::parse(r.out);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["name"], cp1252ToUtf8(bytes.substr(0, 200)));
    EXPECT_EQ(records[1]["name"], cp1252ToUtf8(bytes.substr(200)));
    EXPECT_NE(r.out.find("\"fileversion\":3.36,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"fileversion\":-1500,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"fileversion\":0,"), std::string::npos) << r.out;
}

TEST(DumpCommand, ARejectedFileGivesOneLineAndStatusTwo) {
    TempFolder temp;
    Reminder r = sampleReminder();
    r.fileVersion = 25.0;
    writeBytes(temp / "reminders.dat", std::string(reinterpret_cast<const char*>(&r), sizeof r));
    for (const char* name : {"reminders.dat", "missing.dat"}) {
        SCOPED_TRACE(name);
        const auto result = runCli(temp, "--data " + testing::quotedarg(temp / name) + " dump");
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        ASSERT_FALSE(result.err.empty());
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1);
    }
}

TEST(DumpCommand, WithoutDataTheFileThatQuilloryWouldUse) {
#ifdef _WIN32
    GTEST_SKIP() << "on Windows the registry and the known folders decide; their tests are the platform's";
#endif
    TempFolder temp;
    const std::filesystem::path shared = temp / "machine/Brenvolt/Quillory";
    const std::filesystem::path chosen = temp / "my reminders";
    std::filesystem::create_directories(shared);
    std::filesystem::create_directories(chosen);
    std::filesystem::create_directories(temp / "config/Brenvolt");
    ReminderTable table;
    table.append(sampleReminder());
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, shared / "reminders.dat", files, dialogs));
    setFieldText(table[1].name, "Chosen");
    ASSERT_TRUE(writeFile(table, chosen / "reminders.dat", files, dialogs));

    const std::string environment = "QUILLORY_USER_DATA_DIR='" + (temp / "home").string() +
                                    "' QUILLORY_COMMON_DATA_DIR='" + (temp / "machine").string() +
                                    "' XDG_CONFIG_HOME='" + (temp / "config").string() + "' ";
    // The settings file as the program writes it: the folder choice and a quoted path.
    writeBytes(temp / "config/Brenvolt/Quillory.ini",
               "[SOFTWARE]\nBrenvolt\\Quillory\\SeparateUsers=0\nBrenvolt\\Quillory\\SpecifyLocation=0\n");
    auto r = runCli(temp, "dump", environment);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"Christmas\""), std::string::npos);

    writeBytes(temp / "config/Brenvolt/Quillory.ini",
               "[SOFTWARE]\nBrenvolt\\Quillory\\SeparateUsers=0\nBrenvolt\\Quillory\\SpecifyLocation=1\n"
               "Brenvolt\\Quillory\\SpecifiedLocation=\"" +
                   chosen.string() + "\"\n");
    r = runCli(temp, "dump", environment);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"Chosen\""), std::string::npos);

    // A damaged window size before the folder choice does not lose it.
    writeBytes(temp / "config/Brenvolt/Quillory.ini",
               "[SOFTWARE]\nBrenvolt\\Quillory\\Left=abc\nBrenvolt\\Quillory\\Width="
               "\nBrenvolt\\Quillory\\SeparateUsers=0\n"
               "Brenvolt\\Quillory\\SpecifyLocation=1\nBrenvolt\\Quillory\\SpecifiedLocation=\"" +
                   chosen.string() + "\"\n");
    r = runCli(temp, "dump", environment);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"Chosen\""), std::string::npos);
}

}  // namespace
}  // namespace quillory
