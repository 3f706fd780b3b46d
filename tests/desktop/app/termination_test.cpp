// The real program, started as a process on the offscreen platform with every
// folder pointed at a temporary one, ended by a signal as a desktop session ends it.
#include <gtest/gtest.h>

#include <QThread>
#include <csignal>

#include "engine/record/dates.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "platform/systemclock.h"
#include "support/program_process.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::TempFolder;
using RunningProgram = testing::ProgramProcess;

class Termination : public ::testing::TestWithParam<int> {};

TEST_P(Termination, ASignalEndsThroughTheNormalShutDown) {
    TempFolder temp;
    RunningProgram program(temp);
    ASSERT_TRUE(program.start());
    QThread::msleep(300);  // let the start-up reach its event loop
    ::kill(static_cast<pid_t>(program.process().processId()), GetParam());
    ASSERT_TRUE(program.process().waitForFinished(10000));
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 0);

    ReminderTable table;
    ASSERT_TRUE(readReminders(table, program.dataFile()).accepted);
    ASSERT_EQ(table.numReminders(), 1);
    EXPECT_EQ(fieldText(table[1].name), "Christmas");
    EXPECT_NE(testing::readFile(program.settingsFile()).find("LastNumReminders=1"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Signals, Termination, ::testing::Values(SIGTERM, SIGHUP, SIGINT));

TEST(CheckModeRun, EndsByItselfWhenNothingIsDueAndKeepsThePlacement) {
    TempFolder temp;
    RunningProgram program(temp);
    std::filesystem::create_directories(program.dataFile().parent_path());
    std::filesystem::create_directories(program.settingsFile().parent_path());
    testing::writeBytes(program.settingsFile(), "[SOFTWARE]\nBrenvolt\\Quillory\\Left=33\n");
    ReminderTable table;
    Reminder never = sampleReminder();
    never.enabled = 0;  // never due, whatever the day
    table.append(never);
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, program.dataFile(), files, dialogs));

    program.process().setArguments({"-C"});
    program.process().start();
    ASSERT_TRUE(program.process().waitForFinished(20000));
    EXPECT_EQ(program.process().exitCode(), 0);
    const std::string settings = testing::readFile(program.settingsFile());
    EXPECT_NE(settings.find("Left=33"), std::string::npos);
    EXPECT_NE(settings.find("LastNumReminders=1"), std::string::npos);
    EXPECT_EQ(settings.find("Top="), std::string::npos);  // no placement from a check
}

TEST(CheckModeRun, ASignalEndsTheRunWhileTheAlarmBeeps) {
    TempFolder temp;
    RunningProgram program(temp);
    std::filesystem::create_directories(program.dataFile().parent_path());
    ReminderTable table;
    Reminder forced = sampleReminder();
    setFieldText(forced.name, "Pay the rent");
    forced.period = static_cast<std::uint8_t>(Period::OnceOnly);
    forced.date = wholeDay(SystemClock().now());  // due today: the alarm beeps until acknowledged
    forced.forceDealWith = 1;
    table.append(forced);
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, program.dataFile(), files, dialogs));

    program.process().setArguments({"-c"});
    ASSERT_TRUE(program.start());
    QThread::msleep(1500);  // the list window is up and beeping
    ::kill(static_cast<pid_t>(program.process().processId()), SIGTERM);
    const bool ended = program.process().waitForFinished(10000);
    if (!ended) program.process().kill();
    ASSERT_TRUE(ended);
    EXPECT_EQ(program.process().exitCode(), 0);
    ReminderTable saved;
    ASSERT_TRUE(readReminders(saved, program.dataFile()).accepted);
    EXPECT_EQ(saved.numReminders(), 1);
}

}  // namespace
}  // namespace quillory
