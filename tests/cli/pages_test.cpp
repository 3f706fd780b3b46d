// quillory-cli report, lookahead and calendar, run as a process: each writes the
// same page as the program's own command, with the pictures of the program's folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/pages/calendar.h"
#include "engine/pages/lookahead.h"
#include "engine/pages/report.h"
#include "engine/record/dates.h"
#include "engine/record/simplelocale.h"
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

TEST(PageCommands, WriteThePagesOfTheProgramsOwnCommands) {
    TempFolder temp;
    const int today = dayNumber(2026, 12, 24);
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    FixedClock clock(today + 0.5);
    SimpleLocale locale;
    ReminderTable table;
    DueRule rule(table);
    table.append(testing::enabledReminder("Gas bill $12.50", dayNumber(2026, 1, 28), Period::Monthly, 3));
    table.append(testing::enabledReminder("Mum's birthday", dayNumber(1950, 12, 27), Period::Yearly, 7));
    const std::filesystem::path dataFilePath = temp / "reminders.dat";
    const std::filesystem::path exeFolder = testing::cliPath().parent_path();  // bluesky.jpg
    const PageSources sources{table, rule, locale, clock, exeFolder};
    ASSERT_TRUE(writeFile(table, dataFilePath, files, dialogs));
    const std::string dataFile = readFile(dataFilePath);

    ASSERT_TRUE(writeReport(sources, alphabeticalOrder(table), temp / "report.html"));
    ASSERT_TRUE(writeLookAhead(sources, 40, today, temp / "lookahead.html"));
    ASSERT_TRUE(createCalendar(sources, today, pictureFile(CalendarPicture::Sky), WeekStart::Sunday,
                               temp / "calendar.html"));
    ASSERT_NE(readFile(temp / "calendar.html").find("bluesky.jpg"), std::string::npos);

    const std::string cli = "--data " + testing::quotedarg(temp / "reminders.dat") + " --today 2026-12-24 ";
    const struct {
        const char* page;
        std::string arguments;
    } cases[] = {
        {"report.html", "report --out "},
        {"lookahead.html", "lookahead --from 2026-12-24 --days 40 --out "},
        {"calendar.html", "calendar --month 2026-12 --sunday --picture sky --out "},
    };
    for (const auto& c : cases) {
        const auto out = temp / ("cli-" + std::string(c.page));
        const testing::CliResult result = runCli(temp, cli + c.arguments + testing::quotedarg(out));
        EXPECT_EQ(result.status, 0) << c.page << ": " << result.err;
        EXPECT_EQ(readFile(out), readFile(temp / c.page)) << c.page;
    }
    EXPECT_EQ(readFile(dataFilePath), dataFile);
}

TEST(PageCommands, FrenchLocaleAndLanguageWriteAFrenchLookAhead) {
    // --locale fr-FR gives the formats, LANGUAGE the words; the page stays Windows-1252.
    TempFolder temp;
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ReminderTable table;
    table.append(testing::enabledReminder("Loyer 2 513,50 \x80", dayNumber(2026, 12, 24), Period::OnceOnly));
    ASSERT_TRUE(writeFile(table, temp / "reminders.dat", files, dialogs));
    const auto out = temp / "lookahead.html";
    const std::string arguments =
        "--data " + testing::quotedarg(temp / "reminders.dat") +
        " --today 2026-12-24 --locale fr-FR lookahead --from 2026-12-24 --days 0 --out " +
        testing::quotedarg(out);
    const std::filesystem::path catalogue =
        testing::cliPath().parent_path() / "locale" / "fr" / "LC_MESSAGES" / "quillory.mo";
    const bool french = std::filesystem::exists(catalogue);
    const testing::CliResult result = runCli(temp, arguments, "LANGUAGE=fr LC_ALL=C.UTF-8 ");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string total = french ? "<p><b>Total des factures\xA0: 2\xA0"
                                       "513,50 \x80</b><p>\r\n"
                                     : "<p><b>Total bills: 2\xA0"
                                       "513,50 \x80</b><p>\r\n";
    EXPECT_NE(readFile(out).find(total), std::string::npos) << readFile(out);
    if (french) {
        EXPECT_NE(readFile(out).find("jeudi 24/12/2026"), std::string::npos);
    }
}

TEST(PageCommands, MissingOrWrongArgumentsAreRefusedWithNothingWritten) {
    TempFolder temp;
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ReminderTable table;
    table.append(sampleReminder());
    ASSERT_TRUE(writeFile(table, temp / "reminders.dat", files, dialogs));
    const std::string cli = "--data " + testing::quotedarg(temp / "reminders.dat") + " ";
    const std::string out = " --out " + testing::quotedarg(temp / "page.html");
    const struct {
        std::string arguments;
        const char* message;
    } cases[] = {
        {"report", "quillory-cli: report needs --out FILE\n"},
        {"lookahead --days 3" + out, "quillory-cli: lookahead needs --from YYYY-MM-DD\n"},
        {"lookahead --from 2026-12-24 --days -1" + out,
         "quillory-cli: lookahead needs --days N (0 or more)\n"},
        {"lookahead --from 2026-12-24 --days 3661" + out,
         "quillory-cli: lookahead takes --days up to 3660\n"},
        {"lookahead --from 1899-12-31 --days 0" + out,
         "quillory-cli: lookahead covers days from 1900-01-01 to 9999-12-31\n"},
        {"lookahead --from 9999-12-30 --days 2" + out,
         "quillory-cli: lookahead covers days from 1900-01-01 to 9999-12-31\n"},
        {"calendar --month 2026-13" + out, "quillory-cli: calendar needs --month YYYY-MM\n"},
        {"calendar --month 1899-12" + out, "quillory-cli: calendar takes months from 1900-01 to 9999-12\n"},
        {"calendar --month 2026-12 --picture sea" + out, "quillory-cli: --picture is none, sky or marble\n"},
    };
    for (const auto& c : cases) {
        const testing::CliResult result = runCli(temp, cli + c.arguments);
        EXPECT_EQ(result.status, 1) << c.arguments;
        EXPECT_EQ(result.err, c.message) << c.arguments;
        EXPECT_FALSE(std::filesystem::exists(temp / "page.html")) << c.arguments;
    }
}

TEST(PageCommands, APageThatDoesNotReachTheDiskWholeExitsWithThree) {
#ifdef _WIN32
    GTEST_SKIP() << "a full disk is played by /dev/full and the shell's file-size limit";
#endif
    TempFolder temp;
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ReminderTable table;
    table.append(testing::enabledReminder("Gas bill", dayNumber(2026, 1, 28), Period::Monthly, 3));
    ASSERT_TRUE(writeFile(table, temp / "reminders.dat", files, dialogs));
    const std::string cli = "--data '" + (temp / "reminders.dat").string() + "' --today 2026-12-24 ";
    const char* const commands[] = {"report", "lookahead --from 2026-12-24 --days 40",
                                    "calendar --month 2026-12"};
    // /dev/full refuses every write; the file-size limit lets the page start and cuts it off
    // at 512 bytes (the shell ignores the signal the limit sends, and so does the tool).
    const struct {
        std::string out, environment;
    } disks[] = {{"/dev/full", ""}, {(temp / "page.html").string(), "trap '' XFSZ; ulimit -f 1; "}};
    for (const auto& disk : disks) {
        for (const char* command : commands) {
            const testing::CliResult result =
                runCli(temp, cli + command + " --out '" + disk.out + "'", disk.environment);
            EXPECT_EQ(result.status, 3) << command << " > " << disk.out;
            EXPECT_EQ(result.err, "quillory-cli: error writing " + disk.out + "\n") << command;
        }
    }
    EXPECT_LE(std::filesystem::file_size(temp / "page.html"), 512u);
}

}  // namespace
}  // namespace quillory
