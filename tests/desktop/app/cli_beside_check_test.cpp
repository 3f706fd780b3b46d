// quillory-cli check and dealt-with beside the real program: while a check of the program (as the daily
// timer starts it) has the data file open they refuse and change nothing; once it has ended they work on
// the file it saved.
#include <gtest/gtest.h>

#include <QThread>
#include <csignal>

#include "engine/record/dates.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "platform/systemclock.h"
#include "support/program_process.h"
#include "support/runcli.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

TEST(CliBesideTheProgram, RefusedWhileACheckRunsThenChecksAndTicksItsFile) {
    testing::TempFolder temp;
    testing::ProgramProcess program(temp);
    std::filesystem::create_directories(program.dataFile().parent_path());
    ReminderTable table;
    Reminder forced = sampleReminder();
    setFieldText(forced.name, "Pay the rent");
    forced.period = static_cast<std::uint8_t>(Period::OnceOnly);
    forced.date = wholeDay(SystemClock().now());  // due today: the check's list window stays up
    forced.forceDealWith = 1;
    forced.dealtWithDate = blankDate;
    table.append(forced);
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, program.dataFile(), files, dialogs));
    const std::string environment = "QUILLORY_USER_DATA_DIR='" + (temp / "data").string() +
                                    "' QUILLORY_COMMON_DATA_DIR='" + (temp / "common").string() +
                                    "' XDG_CONFIG_HOME='" + (temp / "config").string() +
                                    "' XDG_RUNTIME_DIR='" + (temp / "run").string() + "' ";

    program.process().setArguments({"-c"});
    ASSERT_TRUE(program.start());
    const std::string before = testing::readFile(program.dataFile());
    for (const char* command : {"check", "dealt-with --name 'Pay the rent'"}) {
        const testing::CliResult refused = testing::runCli(temp, command, environment);
        EXPECT_EQ(refused.status, 8) << command << ": " << refused.err;
        EXPECT_NE(refused.err.find("Quillory is running"), std::string::npos) << refused.err;
    }
    EXPECT_EQ(testing::readFile(program.dataFile()), before);

    ::kill(static_cast<pid_t>(program.process().processId()), SIGTERM);
    const bool ended = program.process().waitForFinished(10000);
    if (!ended) program.process().kill();
    ASSERT_TRUE(ended);

    const testing::CliResult check = testing::runCli(temp, "check --format {name}:{days}", environment);
    ASSERT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.out, "Pay the rent:0\n");
    const testing::CliResult tick = testing::runCli(temp, "dealt-with --name 'Pay the rent'", environment);
    ASSERT_EQ(tick.status, 0) << tick.err;
    EXPECT_EQ(testing::runCli(temp, "check --count", environment).out, "0\n");
    ReminderTable saved;
    ASSERT_TRUE(readReminders(saved, program.dataFile()).accepted);
    EXPECT_EQ(saved[1].dealtWithDate, wholeDay(SystemClock().now()));
}

}  // namespace
}  // namespace quillory
