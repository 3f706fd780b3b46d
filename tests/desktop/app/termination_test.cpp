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
    ASSERT_TRUE(readreminders(table, program.datafile()).accepted);
    ASSERT_EQ(table.numreminders, 1);
    EXPECT_EQ(fieldtext(table[1].name), "Christmas");
    EXPECT_NE(testing::readfile(program.settingsfile()).find("LastNumReminders=1"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Signals, Termination, ::testing::Values(SIGTERM, SIGHUP, SIGINT));

TEST(CheckModeRun, EndsByItselfWhenNothingIsDueAndKeepsThePlacement) {
    TempFolder temp;
    RunningProgram program(temp);
    std::filesystem::create_directories(program.datafile().parent_path());
    std::filesystem::create_directories(program.settingsfile().parent_path());
    testing::writebytes(program.settingsfile(), "[SOFTWARE]\nBrenvolt\\Quillory\\Left=33\n");
    ReminderTable table;
    treminder never = samplereminder();
    never.enabled = 0;  // never due, whatever the day
    table.append(never);
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writefile(table, program.datafile(), files, dialogs));

    program.process().setArguments({"-C"});
    program.process().start();
    ASSERT_TRUE(program.process().waitForFinished(20000));
    EXPECT_EQ(program.process().exitCode(), 0);
    const std::string settings = testing::readfile(program.settingsfile());
    EXPECT_NE(settings.find("Left=33"), std::string::npos);
    EXPECT_NE(settings.find("LastNumReminders=1"), std::string::npos);
    EXPECT_EQ(settings.find("Top="), std::string::npos);  // no placement from a check
}

TEST(CheckModeRun, ASignalEndsTheRunWhileTheAlarmBeeps) {
    TempFolder temp;
    RunningProgram program(temp);
    std::filesystem::create_directories(program.datafile().parent_path());
    ReminderTable table;
    treminder forced = samplereminder();
    setfieldtext(forced.name, "Pay the rent");
    forced.period = static_cast<std::uint8_t>(tperiod::onceonly);
    forced.date = wholeday(SystemClock().now());  // due today: the alarm beeps until acknowledged
    forced.forcedealwith = 1;
    table.append(forced);
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writefile(table, program.datafile(), files, dialogs));

    program.process().setArguments({"-c"});
    ASSERT_TRUE(program.start());
    QThread::msleep(1500);  // the list window is up and beeping
    ::kill(static_cast<pid_t>(program.process().processId()), SIGTERM);
    const bool ended = program.process().waitForFinished(10000);
    if (!ended) program.process().kill();
    ASSERT_TRUE(ended);
    EXPECT_EQ(program.process().exitCode(), 0);
    ReminderTable saved;
    ASSERT_TRUE(readreminders(saved, program.datafile()).accepted);
    EXPECT_EQ(saved.numreminders, 1);
}

}  // namespace
}  // namespace quillory
