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
using testing::readFile;
using testing::TempFolder;

enum class Shown { RecoveryQuestion, SecondInstance, CannotSave, Popup };

struct Case {
    Shown shown;
    int signalNumber;
};

void PrintTo(const Case& c, std::ostream* os) {
    const char* names[] = {"recoveryquestion", "secondinstance", "cannotsave", "popup"};
    *os << names[static_cast<int>(c.shown)] << "/" << c.signalNumber;
}

void sendSignal(ProgramProcess& program, int signalNumber) {
    ::kill(static_cast<pid_t>(program.process().processId()), signalNumber);
}

// Ends the program (by signal), failing when it does not end by itself within a few seconds.
// Gives the milliseconds it took.
qint64 endsBy(ProgramProcess& program, int signalNumber) {
    QElapsedTimer timer;
    timer.start();
    sendSignal(program, signalNumber);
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

void writeTable(ReminderTable table, const fs::path& file) {
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(writeFile(table, file, files, dialogs));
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
    const fs::path dataFile = program.dataFile();
    const auto settingsWritten = [&] { return fs::exists(program.settingsFile()); };

    switch (c.shown) {
        case Shown::RecoveryQuestion: {
            // A damaged data file and no backup: the question whether to pick one by hand.
            const std::string damaged(1000, '\x7f');
            fs::create_directories(program.dataFolder());
            testing::writeBytes(dataFile, damaged);
            ASSERT_TRUE(program.start());
            ASSERT_TRUE(ProgramProcess::waitFor([&] { return fs::exists(damagedCopyPath(dataFile)); }));
            QThread::msleep(700);  // the question is up
            endsBy(program, c.signalNumber);
            EXPECT_EQ(readFile(dataFile), damaged);  // no sample reminder over it
            EXPECT_FALSE(settingsWritten());
            break;
        }
        case Shown::SecondInstance: {
            ProgramProcess first(temp);
            display.use(first);
            ASSERT_TRUE(first.start());
            QThread::msleep(500);
            program.process().start();
            ASSERT_TRUE(program.process().waitForStarted(10000));
            QThread::msleep(1000);  // its message is up
            endsBy(program, c.signalNumber);
            EXPECT_FALSE(settingsWritten());
            EXPECT_EQ(first.process().state(), QProcess::Running);
            endsBy(first, SIGTERM);
            EXPECT_TRUE(settingsWritten());
            break;
        }
        case Shown::CannotSave: {
            // A check with nothing due ends by itself; a folder in the way of the temporary file
            // makes its save fail, and the warning says so until someone presses OK.
            ReminderTable table;
            Reminder never = sampleReminder();
            never.enabled = 0;
            // A yearly reminder is never expired: the check puts the mark right, so the save has
            // something to write (a file that already holds the table is not written again).
            never.expired = 1;
            table.append(never);
            writeTable(table, dataFile);
            const std::string old = readFile(dataFile);
            fs::create_directories(dataFile.string() + ".saving");
            program.process().setArguments({"-c"});
            ASSERT_TRUE(program.start());
            ASSERT_FALSE(program.process().waitForFinished(1500)) << "no warning held the shut-down";
            endsBy(program, c.signalNumber);
            EXPECT_EQ(readFile(dataFile), old);
            EXPECT_NE(readFile(program.settingsFile()).find("LastNumReminders=1"), std::string::npos);
            break;
        }
        case Shown::Popup: {
            // A forced reminder due today: the list window comes up and the alarm beeps.
            ReminderTable table;
            Reminder forced = sampleReminder();
            setFieldText(forced.name, "Pay the rent");
            forced.period = static_cast<std::uint8_t>(Period::OnceOnly);
            forced.date = wholeDay(SystemClock().now());
            forced.forceDealWith = 1;
            table.append(forced);
            writeTable(table, dataFile);
            program.process().setArguments({"-c"});
            ASSERT_TRUE(program.start());
            QThread::msleep(1500);
            endsBy(program, c.signalNumber);
            ReminderTable saved;
            ASSERT_TRUE(readReminders(saved, dataFile).accepted);
            EXPECT_EQ(saved.numReminders(), 1);
            EXPECT_TRUE(settingsWritten());
            break;
        }
    }
}

std::vector<Case> everyCase() {
    std::vector<Case> cases;
    for (const Shown shown :
         {Shown::RecoveryQuestion, Shown::SecondInstance, Shown::CannotSave, Shown::Popup})
        for (const int s : {SIGTERM, SIGHUP, SIGINT}) cases.push_back({shown, s});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationDuring, ::testing::ValuesIn(everyCase()));

}  // namespace
}  // namespace quillory
