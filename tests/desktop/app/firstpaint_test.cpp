// QUILLORY_EXIT_AFTER_FIRST_PAINT, the start-up timing switch: the real program ends by itself once its
// main window is up, and writes nothing on the way out.
#include <gtest/gtest.h>

#include "engine/record/dates.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "support/program_process.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::TempFolder;

TEST(FirstPaintExit, TheMainWindowEndsTheRunAfterItsFirstPaintWithoutWriting) {
    TempFolder temp;
    testing::ProgramProcess program(temp);
    std::filesystem::create_directories(program.dataFolder());
    ReminderTable table;
    table.append(sampleReminder());
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, program.dataFile(), files, dialogs));
    const std::string before = testing::readFile(program.dataFile());

    QProcessEnvironment env = program.process().processEnvironment();
    env.insert("QUILLORY_EXIT_AFTER_FIRST_PAINT", "1");
    program.process().setProcessEnvironment(env);
    program.process().start();
    ASSERT_TRUE(program.process().waitForFinished(20000)) << "the run did not end by itself";
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 0);
    EXPECT_EQ(testing::readFile(program.dataFile()), before);
    EXPECT_FALSE(std::filesystem::exists(program.settingsFile())) << "no shut-down, so no settings";
}

// A check that lists its reminders ends the same way once its list window is painted.
TEST(FirstPaintExit, ACheckEndsAfterItsListIsPaintedWithoutWriting) {
    TempFolder temp;
    testing::ProgramProcess program(temp);
    std::filesystem::create_directories(program.dataFolder());
    ReminderTable table;
    Reminder due = sampleReminder();
    due.period = static_cast<std::uint8_t>(Period::Daily);
    due.date = dayNumber(2000, 1, 1);
    due.hide = 0;
    due.enabled = 1;
    table.append(due);
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, program.dataFile(), files, dialogs));
    const std::string before = testing::readFile(program.dataFile());

    program.setEnvironment("QUILLORY_EXIT_AFTER_FIRST_PAINT", "1");
    program.process().setArguments({"-c"});
    program.process().start();
    ASSERT_TRUE(program.process().waitForFinished(20000)) << "the check did not end by itself";
    EXPECT_EQ(program.process().exitCode(), 0);
    EXPECT_EQ(testing::readFile(program.dataFile()), before);
}

}  // namespace
}  // namespace quillory
