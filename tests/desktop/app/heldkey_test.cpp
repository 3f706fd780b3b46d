// The real program on an X server with a window manager: an Enter held down through XTest before a
// check comes up leaves its list window open.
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
#include "support/window_manager_display.h"

namespace quillory {
namespace {

using testing::ProgramProcess;

// Runs xdotool on the program's display; its standard output.
QString xdotool(ProgramProcess& program, const QStringList& arguments) {
    QProcess tool;
    tool.setProcessEnvironment(program.process().processEnvironment());
    tool.start("xdotool", arguments);
    tool.waitForFinished(5000);
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

TEST(HeldKey, AnEnterHeldBeforeTheCheckShowsLeavesTheListWindowOpen) {
    testing::TempFolder temp;
    testing::WindowManagerDisplay display(temp);
    ASSERT_TRUE(display.ready());
    ProgramProcess program(temp);
    display.use(program);
    std::filesystem::create_directories(program.dataFile().parent_path());
    ReminderTable table;
    const int today = static_cast<int>(wholeDay(SystemClock().now()));
    for (const char* name : {"Water the plants", "Call the garage", "Pay the rent"}) {
        Reminder due = sampleReminder();
        setFieldText(due.name, name);
        due.period = static_cast<std::uint8_t>(Period::OnceOnly);
        due.date = today;
        due.forceDealWith = std::string(name) == "Pay the rent" ? 1 : 0;  // beeps until acknowledged
        table.append(due);
    }
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, program.dataFile(), files, dialogs));

    xdotool(program, {"keydown", "Return"});
    program.process().setArguments({"-c"});
    ASSERT_TRUE(program.start());
    const bool shown = ProgramProcess::waitFor([&] {
        return !xdotool(program, {"search", "--onlyvisible", "--name", "^Reminders$"}).isEmpty();
    });
    QThread::msleep(3000);  // the Enter keeps repeating meanwhile
    const bool stillOpen = program.process().state() == QProcess::Running &&
                           !xdotool(program, {"search", "--onlyvisible", "--name", "^Reminders$"}).isEmpty();
    xdotool(program, {"keyup", "Return"});
    EXPECT_TRUE(shown);
    EXPECT_TRUE(stillOpen);

    // An Enter pressed now, with the window in front, acknowledges it as before.
    xdotool(program, {"key", "Return"});
    const bool ended = program.process().waitForFinished(10000);
    if (!ended) {
        ::kill(static_cast<pid_t>(program.process().processId()), SIGTERM);
        program.process().waitForFinished(10000);
    }
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace quillory
