// The real program under the xcb platform with a window manager, ended by SIGTERM, SIGHUP
// or SIGINT while a question or a pop-up is up: the session's end must not wait for a
// click. What is written follows the normal shut-down: the table when it was loaded,
// nothing when the question came before it was.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <csignal>

#include "engine/record/dates.h"
#include "engine/store/backups.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "platform/systemclock.h"
#include "support/program_process.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"
#include "support/window_manager_display.h"

namespace quillory {
namespace {

namespace fs = std::filesystem;
using testing::ProgramProcess;
using testing::readfile;
using testing::TempFolder;

enum class Shown { recoveryquestion, secondinstance, cannotsave, popup };

struct Case {
    Shown shown;
    int signalnumber;
};

void PrintTo(const Case& c, std::ostream* os) {
    const char* names[] = {"recoveryquestion", "secondinstance", "cannotsave", "popup"};
    *os << names[static_cast<int>(c.shown)] << "/" << c.signalnumber;
}

void sendsignal(ProgramProcess& program, int signalnumber) {
    ::kill(static_cast<pid_t>(program.process().processId()), signalnumber);
}

// Ends the program (by signal), failing when it does not end by itself within a few seconds.
// Gives the milliseconds it took.
qint64 endsby(ProgramProcess& program, int signalnumber) {
    QElapsedTimer timer;
    timer.start();
    sendsignal(program, signalnumber);
    const bool ended = program.process().waitForFinished(5000);
    const qint64 took = timer.elapsed();
    if (!ended) {
        program.process().kill();
        program.process().waitForFinished(5000);
    }
    EXPECT_TRUE(ended) << "still running " << took << " ms after the signal";
    ::testing::Test::RecordProperty("endedafterms", static_cast<int>(took));
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 0);
    return took;
}

void writetable(ReminderTable table, const fs::path& file) {
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(writefile(table, file, files, dialogs));
}

class TerminationDuring : public ::testing::TestWithParam<Case> {
protected:
    TempFolder temp;
    testing::WindowManagerDisplay display{temp};
};

TEST_P(TerminationDuring, ASignalEndsTheProgramWhateverIsShown) {
    ASSERT_TRUE(display.ready()) << "Xvfb and openbox did not start";
    const Case c = GetParam();
    ProgramProcess program(temp);
    display.use(program);
    const fs::path datafile = program.datafile();
    const auto settingswritten = [&] { return fs::exists(program.settingsfile()); };

    switch (c.shown) {
        case Shown::recoveryquestion: {
            // A damaged data file and no backup: the question whether to pick one by hand.
            const std::string damaged(1000, '\x7f');
            fs::create_directories(program.datafolder());
            testing::writebytes(datafile, damaged);
            ASSERT_TRUE(program.start());
            ASSERT_TRUE(ProgramProcess::waitfor([&] { return fs::exists(damagedcopypath(datafile)); }));
            QThread::msleep(700);  // the question is up
            endsby(program, c.signalnumber);
            EXPECT_EQ(readfile(datafile), damaged);  // no sample reminder over it
            EXPECT_FALSE(settingswritten());
            break;
        }
        case Shown::secondinstance: {
            ProgramProcess first(temp);
            display.use(first);
            ASSERT_TRUE(first.start());
            QThread::msleep(500);
            program.process().start();
            ASSERT_TRUE(program.process().waitForStarted(10000));
            QThread::msleep(1000);  // its message is up
            endsby(program, c.signalnumber);
            EXPECT_FALSE(settingswritten());
            EXPECT_EQ(first.process().state(), QProcess::Running);
            endsby(first, SIGTERM);
            EXPECT_TRUE(settingswritten());
            break;
        }
        case Shown::cannotsave: {
            // A check with nothing due ends by itself; a folder in the way of the temporary file
            // makes its save fail, and the warning says so until someone presses OK.
            ReminderTable table;
            treminder never = samplereminder();
            never.enabled = 0;
            // A yearly reminder is never expired: the check puts the mark right, so the save has
            // something to write (a file that already holds the table is not written again).
            never.expired = 1;
            table.append(never);
            writetable(table, datafile);
            const std::string old = readfile(datafile);
            fs::create_directories(datafile.string() + ".saving");
            program.process().setArguments({"-c"});
            ASSERT_TRUE(program.start());
            ASSERT_FALSE(program.process().waitForFinished(1500)) << "no warning held the shut-down";
            endsby(program, c.signalnumber);
            EXPECT_EQ(readfile(datafile), old);
            EXPECT_NE(readfile(program.settingsfile()).find("LastNumReminders=1"), std::string::npos);
            break;
        }
        case Shown::popup: {
            // A forced reminder due today: the list window comes up and the alarm beeps.
            ReminderTable table;
            treminder forced = samplereminder();
            setfieldtext(forced.name, "Pay the rent");
            forced.period = static_cast<std::uint8_t>(tperiod::onceonly);
            forced.date = wholeday(SystemClock().now());
            forced.forcedealwith = 1;
            table.append(forced);
            writetable(table, datafile);
            program.process().setArguments({"-c"});
            ASSERT_TRUE(program.start());
            QThread::msleep(1500);
            endsby(program, c.signalnumber);
            ReminderTable saved;
            ASSERT_TRUE(readreminders(saved, datafile).accepted);
            EXPECT_EQ(saved.numreminders, 1);
            EXPECT_TRUE(settingswritten());
            break;
        }
    }
}

std::vector<Case> everycase() {
    std::vector<Case> cases;
    for (const Shown shown :
         {Shown::recoveryquestion, Shown::secondinstance, Shown::cannotsave, Shown::popup})
        for (const int s : {SIGTERM, SIGHUP, SIGINT}) cases.push_back({shown, s});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationDuring, ::testing::ValuesIn(everycase()));

}  // namespace
}  // namespace quillory
