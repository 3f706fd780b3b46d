// The start-up and shut-down of a whole run, in process, with the store, the
// folders, the lock and the dialogs replaced.
#include "desktop/app/application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include "desktop/check/check.h"
#include "desktop/ports/instancelock.h"
#include "desktop/windows/remindereditor.h"
#include "desktop/windows/reminderlistwindow.h"
#include "engine/record/dates.h"
#include "engine/record/simplelocale.h"
#include "engine/store/datafile.h"
#include "engine/store/lifecycle.h"
#include "platform/durablefile.h"
#include "support/fixed_folders.h"
#include "support/memory_settings_store.h"
#include "support/popup_fixture.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::FixedFolders;
using testing::MemorySettingsStore;
using testing::readfile;
using testing::ScriptedDialogs;
using testing::TempFolder;

struct FakeLock final : InstanceLock {
    bool heldelsewhere = false;
    bool acquire() override { return !heldelsewhere; }
};

struct TestRun {
    TempFolder temp;
    ScriptedDialogs dialogs;
    DurableFileReplacer files;
    FixedClock clock{daynumber(2026, 3, 14) + 0.5};
    SimpleLocale locale;
    MemorySettingsStore store;
    FixedFolders folders;
    FakeLock lock;
    std::unique_ptr<Application> app;

    TestRun() {
        folders.user = temp / "user";
        folders.common = temp / "common";
        std::filesystem::create_directories(folders.user);
        std::filesystem::create_directories(temp / "program");
    }
    std::filesystem::path datafile() const { return temp / "user/Brenvolt/Quillory/reminders.dat"; }
    bool start(std::vector<std::string> arguments = {}) {
        app = std::make_unique<Application>(
            Services{dialogs, clock, locale, store, folders, lock, temp / "program", false});
        return app->start(arguments);
    }
};

// Widgets of a type alive now.
template <typename Widget>
int alive() {
    const QWidgetList widgets = QApplication::allWidgets();
    return static_cast<int>(
        std::count_if(widgets.begin(), widgets.end(), [](QWidget* w) { return qobject_cast<Widget*>(w); }));
}

QSize screensize() {
    return QGuiApplication::primaryScreen()->geometry().size();
}

TEST(Application, FirstRunCentresTheWindowAndSavesTheSampleReminder) {
    TestRun run;
    ASSERT_TRUE(run.start());
    MainWindow* form = run.app->mainform();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Quillory");
    EXPECT_EQ(form->x(), (screensize().width() - form->width()) / 2);
    EXPECT_EQ(form->y(), (screensize().height() - form->height()) / 2);
    EXPECT_TRUE(run.dialogs.shown.empty());

    ProgramState& state = run.app->state();
    EXPECT_EQ(state.flags.datafilepath, run.datafile());
    ASSERT_EQ(state.table.numreminders, 1);
    EXPECT_EQ(fieldtext(state.table[1].name), "Christmas");

    QSignalSpy ended(run.app.get(), &Application::ended);
    form->close();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(form->isVisible());
    ReminderTable reread;
    ASSERT_TRUE(readreminders(reread, run.datafile()).accepted);
    ASSERT_EQ(reread.numreminders, 1);
    EXPECT_EQ(fieldtext(reread[1].name), "Christmas");
    EXPECT_EQ(run.store.values.at("LastNumReminders"), "1");
    EXPECT_TRUE(run.store.integers.count("LastNumReminders"));
    EXPECT_EQ(run.store.values.at("Left"), std::to_string(form->x()));
}

TEST(Application, SecondInstanceIsRefusedAndWritesNothing) {
    TestRun run;
    run.lock.heldelsewhere = true;
    EXPECT_FALSE(run.start());
    EXPECT_EQ(run.dialogs.texts(), std::vector<std::string>{secondinstancetext});
    EXPECT_EQ(run.app->mainform(), nullptr);
    EXPECT_TRUE(run.app->state().flags.secondinstance);
    run.app->endprogram();
    run.app->endwithoutquestions();
    EXPECT_TRUE(run.store.written.empty());
    EXPECT_FALSE(std::filesystem::exists(run.temp / "user/Brenvolt"));
}

TEST(Application, StoredPlacementAndTheParkedLeftEdge) {
    TestRun run;
    // A size above the main window's minimum.
    run.store = {{"Left", "-3000"}, {"Top", "20"}, {"Width", "720"}, {"Height", "570"}};
    ASSERT_TRUE(run.start());
    const MainWindow* form = run.app->mainform();
    EXPECT_EQ(form->pos(), QPoint(0, 20));
    EXPECT_EQ(form->size(), QSize(720, 570));
}

TEST(Application, WidthOfTheScreenOpensMaximised) {
    TestRun run;
    run.store = {{"Left", "5"}, {"Width", std::to_string(screensize().width())}};
    ASSERT_TRUE(run.start());
    EXPECT_TRUE(run.app->mainform()->windowState() & Qt::WindowMaximized);
}

// What Qt prints while a check runs (a warning of a bad connect, for one).
std::vector<std::string> qtmessages;

TEST(Application, CheckModeStaysOffScreenEndsAndKeepsTheInteractivePlacement) {
    TestRun run;
    run.store = {{"Left", "10"}, {"Top", "20"}, {"Width", "500"}, {"Height", "400"}, {"BottomRight", "1"}};
    qtmessages.clear();
    const QtMessageHandler before =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            qtmessages.push_back(text.toStdString());
        });
    const bool started = run.start({"-C", "-m"});
    qInstallMessageHandler(before);
    ASSERT_TRUE(started);
    EXPECT_EQ(qtmessages, std::vector<std::string>{});
    ProgramState& state = run.app->state();
    EXPECT_TRUE(state.flags.checkmode);
    EXPECT_TRUE(state.flags.reportnothingdue);
    // No window is shown because none is built: no main window, no editor, and no sound player.
    EXPECT_EQ(run.app->mainform(), nullptr);

    QSignalSpy ended(run.app.get(), &Application::ended);
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_EQ(alive<QMainWindow>(), 0);
    EXPECT_EQ(alive<ReminderEditor>(), 0);
    EXPECT_FALSE(run.app->soundplayer().loaded());
    EXPECT_EQ(run.dialogs.texts(), std::vector<std::string>{nothingduetext});
    EXPECT_EQ(run.store.values.at("Left"), "10");
    EXPECT_EQ(std::count(run.store.written.begin(), run.store.written.end(), "Left"), 0);
    EXPECT_EQ(run.store.values.at("LastNumReminders"), "1");
    EXPECT_EQ(readfile(run.datafile()).size(), sizeof(treminder));
}

TEST(Application, CheckModeShowsWhatIsDueWithoutAMainWindowAndLoadsTheSoundWithTheBell) {
    TestRun run;
    std::filesystem::create_directories(run.datafile().parent_path());
    std::filesystem::copy_file(LazySoundPlayer::soundmodulepath().parent_path() / "bell.wav",
                               run.temp / "program/bell.wav");
    ReminderTable table;
    treminder due = samplereminder();
    setfieldtext(due.name, "Rent");
    due.period = static_cast<std::uint8_t>(tperiod::onceonly);
    due.date = wholeday(run.clock.now());
    due.alarm = 1;  // record 1: the "Alarm bell" option
    table.append(due);
    ASSERT_TRUE(writefile(table, run.datafile(), run.files, run.dialogs));

    ASSERT_TRUE(run.start({"-c"}));
    EXPECT_FALSE(run.app->soundplayer().loaded());
    int windowsduringcheck = -1;
    testing::ModalScript script([&windowsduringcheck, &run](QWidget* window) {
        windowsduringcheck = alive<QMainWindow>() + alive<ReminderEditor>();
        auto* list = qobject_cast<ReminderListWindow*>(window);
        if (list == nullptr) return;
        // "&Ok" once the bell has rung, a moment after the window came up (at most 2 s later).
        auto* poll = new QTimer(list);
        QObject::connect(poll, &QTimer::timeout, list, [&run, list, poll, bound = QDeadlineTimer(2000)] {
            if (!run.app->soundplayer().loaded() && !bound.hasExpired()) return;
            poll->stop();
            list->okbuttonwidget()->click();
        });
        poll->start(5);
    });
    QSignalSpy ended(run.app.get(), &Application::ended);
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_EQ(windowsduringcheck, 0);
    EXPECT_EQ(alive<QMainWindow>() + alive<ReminderEditor>(), 0);
    EXPECT_EQ(script.titles, std::vector<std::string>{"Reminders"});
    EXPECT_TRUE(run.app->soundplayer().loaded());
}

// A stored size no screen has would make the window system allocate gigabytes; the
// window opens at its own size instead, and the next exit stores that.
TEST(Application, AStoredWindowOfHugeSizeOpensAtItsOwnSize) {
    TestRun plain;
    ASSERT_TRUE(plain.start());
    const QRect own(plain.app->mainform()->pos(), plain.app->mainform()->size());  // its own size, centred
    TestRun run;
    run.store.exists = true;
    run.store.values = {{"Width", "100000"}, {"Height", "100000"}, {"Left", "-99999"}, {"Top", "7"}};
    ASSERT_TRUE(run.start());
    MainWindow* form = run.app->mainform();
    EXPECT_EQ(form->size(), own.size());
    EXPECT_EQ(form->x(), own.x());
    form->close();
    EXPECT_NE(run.store.values.at("Width"), "100000");
    EXPECT_NE(run.store.values.at("Height"), "100000");
}

TEST(Application, LoadsTheExistingFileAndSavesItsCount) {
    TestRun run;
    std::filesystem::create_directories(run.datafile().parent_path());
    ReminderTable table;
    for (int k = 0; k < 3; ++k) table.append(samplereminder());
    setfieldtext(table[3].name, "Rent");
    ASSERT_TRUE(writefile(table, run.datafile(), run.files, run.dialogs));
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.app->state().table.numreminders, 3);
    run.app->mainform()->close();
    EXPECT_EQ(run.store.values.at("LastNumReminders"), "3");
}

TEST(Application, AFileOfMoreThan2000RemindersIsCutAndTheUserToldOnce) {
    TestRun run;
    std::filesystem::create_directories(run.datafile().parent_path());
    treminder r = samplereminder();
    r.fileversion = currentfileversion;
    std::string bytes;
    for (int k = 0; k < maxreminders + 1; ++k) bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    testing::writebytes(run.datafile(), bytes);
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.app->state().table.numreminders, maxreminders);
    ASSERT_EQ(run.dialogs.shown.size(), 1u);
    EXPECT_EQ(run.dialogs.shown[0].detail, "Only the first 2000 reminders were loaded.");
    run.app->mainform()->close();
    EXPECT_EQ(readfile(run.datafile()).size(), maxreminders * sizeof(treminder));
}

TEST(Application, DecliningTheSaveLocationQuestionKeepsTheOldFile) {
    TestRun run;
    ASSERT_TRUE(run.start());
    ProgramState& state = run.app->state();
    state.flags.locationchanged = true;
    state.settings.SeparateUsers = false;
    run.dialogs.yesno = {false};
    run.app->mainform()->close();
    EXPECT_EQ(run.dialogs.texts("yesno"),
              std::vector<std::string>{"Warning: Current reminders will be saved to the shared user folder "
                                       "location.\r\rAre you sure you want to proceed with the save?"});
    EXPECT_FALSE(std::filesystem::exists(run.datafile()));
    EXPECT_EQ(run.store.values.at("SeparateUsers"), "0");  // the settings are still written
}

TEST(Application, EndingWithoutQuestionsSavesAndAsksNothing) {
    TestRun run;
    ASSERT_TRUE(run.start());
    run.app->state().flags.locationchanged = true;  // would ask on a normal close
    QSignalSpy ended(run.app.get(), &Application::ended);
    run.app->endwithoutquestions();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(run.dialogs.shown.empty());
    EXPECT_EQ(readfile(run.datafile()).size(), sizeof(treminder));
}

}  // namespace
}  // namespace quillory
