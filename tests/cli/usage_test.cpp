// quillory-cli's command line, run as a process: usage errors end with status 1 before the
// data file is read, outputs that cannot be written with status 3, and --help works for each command.
#include <gtest/gtest.h>

#include <string>

#include "engine/record/dates.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "support/reminder_builder.h"
#include "support/runcli.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::runCli;
using testing::TempFolder;

const char* const commands[] = {"dump", "csv",
#ifdef QUILLORY_HAVE_ICAL
                                "ics",  "import-ics",
#endif
                                "next", "due",        "report", "lookahead", "calendar"};

TEST(CliUsage, AWrongCommandLineEndsWithStatusOneBeforeTheDataFileIsRead) {
    TempFolder temp;
    // A missing data file would end with status 2: the command line is judged first.
    const std::string data = "--data " + testing::quotedarg(temp / "missing.dat") + " ";
    const std::string out = " --out " + testing::quotedarg(temp / "out");
    const struct {
        std::string arguments;
        const char* message;  // null: the parser's own words
    } cases[] = {
        {"dump extra", nullptr},
        {"csv", "csv needs --out FILE"},
        {"csv --out", nullptr},
#ifdef QUILLORY_HAVE_ICAL
        {"ics --from 2026-12-24", "ics needs --out FILE"},
        {"ics --days 100001" + out, "ics wants --days N (1 to 100000)"},
        {"import-ics --dry-run", "import-ics needs FILE"},
        {"import-ics a.ics b.ics", nullptr},
#endif
        {"next --date 2025-02-29", "next --date wants YYYY-MM-DD, not 2025-02-29"},
        {"next --json --date", nullptr},
        {"due --json --count", nullptr},
        {"due --format " + testing::quotedText("{name} {when}"),
         "due --format knows {name}, {days}, {date} and {text}, not {when}"},
        {"due --format " + testing::quotedText("{days"),
         "due --format knows {name}, {days}, {date} and {text}, not {days"},
        {"report --bogus" + out, nullptr},
        {"lookahead --from 2026-12-24 --days 3", "lookahead needs --out FILE"},
        {"lookahead --from 2026-12-24 --days three" + out, "lookahead needs --days N (0 or more)"},
        {"lookahead --from 24.12.2026 --days 3" + out, "lookahead needs --from YYYY-MM-DD"},
        {"calendar" + out, "calendar needs --month YYYY-MM"},
        {"calendar --month 2026-12-01" + out, "calendar needs --month YYYY-MM"},
        {"--today 2026-12-32 due", "--today wants YYYY-MM-DD, not 2026-12-32"},
        {"due --locale it-IT", "unknown locale it-IT (en-GB, en-US, de-DE or fr-FR)"},
    };
    for (const auto& c : cases) {
        const testing::CliResult r = runCli(temp, data + c.arguments);
        EXPECT_EQ(r.status, 1) << c.arguments << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.arguments;
        if (c.message) {
            EXPECT_EQ(r.err, "quillory-cli: " + std::string(c.message) + "\n") << c.arguments;
        }
        EXPECT_EQ(r.err.rfind("quillory-cli: ", 0), 0u) << c.arguments << ": " << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.arguments << ": " << r.err;
    }

    // Without a command, or with one that does not exist, the help follows on stderr.
    for (const std::string arguments : {"", "--today 2026-12-24", "agenda"}) {
        const testing::CliResult r = runCli(temp, data + arguments);
        EXPECT_EQ(r.status, 1) << arguments;
        EXPECT_EQ(r.out, "") << arguments;
        EXPECT_NE(r.err.find("lookahead"), std::string::npos) << arguments << ": " << r.err;
    }
    EXPECT_EQ(runCli(temp, "agenda").err.rfind("quillory-cli: unknown command agenda\n", 0), 0u);
}

TEST(CliUsage, HelpForTheToolAndForEachCommand) {
    TempFolder temp;
    const testing::CliResult tool = runCli(temp, "--help");
    EXPECT_EQ(tool.status, 0);
    for (const std::string command : commands) {
        EXPECT_NE(tool.out.find("\n  " + command + " "), std::string::npos) << command;
        for (const std::string& arguments : {command + " --help", "--data x " + command + " -h"}) {
            const testing::CliResult r = runCli(temp, arguments);
            EXPECT_EQ(r.status, 0) << arguments << ": " << r.err;
            EXPECT_NE(r.out.find("Usage: quillory-cli " + command + " [OPTIONS]"), std::string::npos)
                << arguments << ": " << r.out;
        }
    }
    EXPECT_NE(runCli(temp, "lookahead --help").out.find("--days N"), std::string::npos);
}

TEST(CliUsage, AnOutputThatCannotBeWrittenEndsWithStatusThree) {
    TempFolder temp;
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ReminderTable table;
    table.append(testing::enabledReminder("Rent", dayNumber(2026, 1, 1), Period::Monthly, 3));
    ASSERT_TRUE(writeFile(table, temp / "reminders.dat", files, dialogs));
    const std::string data = "--data " + testing::quotedarg(temp / "reminders.dat") + " ";
    const std::string out = " --out " + testing::quotedarg(temp / "no such folder" / "out");
    for (const std::string command :
         {"csv",
#ifdef QUILLORY_HAVE_ICAL
          "ics",
#endif
          "report", "lookahead --from 2026-12-24 --days 3", "calendar --month 2026-12"}) {
        const testing::CliResult r = runCli(temp, data + command + out);
        EXPECT_EQ(r.status, 3) << command;
        EXPECT_NE(r.err, "") << command;
    }
}

}  // namespace
}  // namespace quillory
