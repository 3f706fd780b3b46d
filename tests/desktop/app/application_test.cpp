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
#include <optional>

#include "desktop/check/check.h"
#include "desktop/check/reminderlistwindow.h"
#include "desktop/ports/instancelock.h"
#include "desktop/windows/remindereditor.h"
#include "engine/ports/instancechannel.h"
#include "engine/record/dates.h"
#include "engine/record/simplelocale.h"
#include "engine/store/datafile.h"
#include "engine/store/lifecycle.h"
#include "platform/durablefile.h"
#include "support/fixed_folders.h"
#include "support/memory_settings_store.h"
#include "support/popup_fixture.h"
#include "support/program_services.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::FixedFolders;
using testing::MemorySettingsStore;
using testing::readFile;
using testing::ScriptedDialogs;
using testing::TempFolder;

struct FakeLock final : InstanceLock {
    bool heldElsewhere = false;
    bool acquire() override { return !heldElsewhere; }
};

// The running instance as a second start finds it.
struct FakeChannel final : InstanceChannel {
    std::optional<InstanceRole> running;  // nothing: no answer
    int handedOver = 0;
    bool offer(InstanceRole, std::function<void()>) override { return true; }
    void withdraw() override {}
    bool handCheckOver() override {
        if (!running) return false;
        ++handedOver;
        return true;
    }
    std::optional<InstanceRole> runningRole() override { return running; }
};

struct TestRun {
    TempFolder temp;
    ScriptedDialogs dialogs;
    DurableFileReplacer files;
    FixedClock clock{dayNumber(2026, 3, 14) + 0.5};
    SimpleLocale locale;
    MemorySettingsStore store;
    FixedFolders folders;
    FakeLock lock;
    FakeChannel channel;
    testing::ProgramServices kit;
    std::unique_ptr<Application> app;

    TestRun() {
        folders.user = temp / "user";
        folders.common = temp / "common";
        std::filesystem::create_directories(folders.user);
        std::filesystem::create_directories(temp / "program");
    }
    std::filesystem::path dataFile() const { return temp / "user/Brenvolt/Quillory/reminders.dat"; }
    bool start(std::vector<std::string> arguments = {}) {
        app = std::make_unique<Application>(Services{dialogs, clock, locale, store, lock, kit.over(folders),
                                                     temp / "program", false, &channel});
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

QSize screenSize() {
    return QGuiApplication::primaryScreen()->geometry().size();
}

TEST(Application, FirstRunCentresTheWindowAndSavesTheSampleReminder) {
    TestRun run;
    ASSERT_TRUE(run.start());
    MainWindow* form = run.app->mainWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Quillory");
    EXPECT_EQ(form->x(), (screenSize().width() - form->width()) / 2);
    EXPECT_EQ(form->y(), (screenSize().height() - form->height()) / 2);
    EXPECT_TRUE(run.dialogs.shown.empty());

    ProgramState& state = run.app->state();
    EXPECT_EQ(state.flags.dataFilePath, run.dataFile());
    ASSERT_EQ(state.table.numReminders(), 1);
    EXPECT_EQ(fieldText(state.table[1].name), "Christmas");

    QSignalSpy ended(run.app.get(), &Application::ended);
    form->close();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(form->isVisible());
    ReminderTable reread;
    ASSERT_TRUE(readReminders(reread, run.dataFile()).accepted);
    ASSERT_EQ(reread.numReminders(), 1);
    EXPECT_EQ(fieldText(reread[1].name), "Christmas");
    EXPECT_EQ(run.store.values.at("LastNumReminders"), "1");
    EXPECT_TRUE(run.store.integers.count("LastNumReminders"));
    EXPECT_EQ(run.store.values.at("Left"), std::to_string(form->x()));
}

TEST(Application, SecondInstanceIsRefusedAndWritesNothing) {
    TestRun run;
    run.lock.heldElsewhere = true;
    EXPECT_FALSE(run.start());
    EXPECT_EQ(run.dialogs.texts(), std::vector<std::string>{secondInstanceText});
    EXPECT_EQ(run.app->mainWindow(), nullptr);
    EXPECT_TRUE(run.app->state().flags.secondInstance);
    run.app->endProgram();
    run.app->endWithoutQuestions();
    EXPECT_TRUE(run.store.written.empty());
    EXPECT_FALSE(std::filesystem::exists(run.temp / "user/Brenvolt"));
}

// What a second start says (or not) by what the running instance answers.
TEST(Application, ASecondStartHandsItsCheckOverOrSaysWhatTheOtherInstanceDoes) {
    struct Case {
        std::optional<InstanceRole> running;
        bool checkMode;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {InstanceRole::MainWindow, true, {}},
        {InstanceRole::WaitingForFullScreen, true, {}},
        {std::nullopt, true, {secondInstanceText}},
        {InstanceRole::MainWindow, false, {secondInstanceText}},
        {InstanceRole::WaitingForFullScreen, false, {waitingForFullScreenText}},
        {std::nullopt, false, {secondInstanceText}},
    };
    for (const Case& c : cases) {
        TestRun run;
        run.lock.heldElsewhere = true;
        run.channel.running = c.running;
        EXPECT_FALSE(run.start(c.checkMode ? std::vector<std::string>{"-c"} : std::vector<std::string>{}));
        EXPECT_EQ(run.dialogs.texts(), c.said);
        EXPECT_EQ(run.channel.handedOver, c.checkMode && c.running ? 1 : 0);
        run.app->endProgram();
        EXPECT_TRUE(run.store.written.empty());
    }
}

TEST(Application, StoredPlacementAndTheParkedLeftEdge) {
    TestRun run;
    // A size above the main window's minimum.
    run.store = {{"Left", "-3000"}, {"Top", "20"}, {"Width", "780"}, {"Height", "570"}};
    ASSERT_TRUE(run.start());
    const MainWindow* form = run.app->mainWindow();
    EXPECT_EQ(form->pos(), QPoint(0, 20));
    EXPECT_EQ(form->size(), QSize(780, 570));
}

TEST(Application, WidthOfTheScreenOpensMaximised) {
    TestRun run;
    run.store = {{"Left", "5"}, {"Width", std::to_string(screenSize().width())}};
    ASSERT_TRUE(run.start());
    EXPECT_TRUE(run.app->mainWindow()->windowState() & Qt::WindowMaximized);
}

// What Qt prints while a check runs (a warning of a bad connect, for one).
std::vector<std::string> qtMessages;

TEST(Application, CheckModeStaysOffScreenEndsAndKeepsTheInteractivePlacement) {
    TestRun run;
    run.store = {{"Left", "10"}, {"Top", "20"}, {"Width", "500"}, {"Height", "400"}, {"BottomRight", "1"}};
    qtMessages.clear();
    const QtMessageHandler before =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            qtMessages.push_back(text.toStdString());
        });
    const bool started = run.start({"-C", "-m"});
    qInstallMessageHandler(before);
    ASSERT_TRUE(started);
    EXPECT_EQ(qtMessages, std::vector<std::string>{});
    ProgramState& state = run.app->state();
    EXPECT_TRUE(state.flags.checkMode);
    EXPECT_TRUE(state.flags.reportNothingDue);
    // No window is shown because none is built: no main window, no editor, and no sound player.
    EXPECT_EQ(run.app->mainWindow(), nullptr);

    QSignalSpy ended(run.app.get(), &Application::ended);
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_EQ(alive<QMainWindow>(), 0);
    EXPECT_EQ(alive<ReminderEditor>(), 0);
    EXPECT_FALSE(run.kit.sound.loaded());
    EXPECT_EQ(run.dialogs.texts(), std::vector<std::string>{nothingDueText()});
    EXPECT_EQ(run.store.values.at("Left"), "10");
    EXPECT_EQ(std::count(run.store.written.begin(), run.store.written.end(), "Left"), 0);
    EXPECT_EQ(run.store.values.at("LastNumReminders"), "1");
    EXPECT_EQ(readFile(run.dataFile()).size(), sizeof(Reminder));
}

TEST(Application, CheckModeShowsWhatIsDueWithoutAMainWindowAndLoadsTheSoundWithTheBell) {
    TestRun run;
    std::filesystem::create_directories(run.dataFile().parent_path());
    std::filesystem::copy_file(LazySoundPlayer::soundModulePath().parent_path() / "bell.wav",
                               run.temp / "program/bell.wav");
    ReminderTable table;
    Reminder due = sampleReminder();
    setFieldText(due.name, "Rent");
    due.period = static_cast<std::uint8_t>(Period::OnceOnly);
    due.date = wholeDay(run.clock.now());
    due.alarm = 1;  // record 1: the "Alarm bell" option
    table.append(due);
    ASSERT_TRUE(writeFile(table, run.dataFile(), run.files, run.dialogs));

    ASSERT_TRUE(run.start({"-c"}));
    EXPECT_FALSE(run.kit.sound.loaded());
    int windowsDuringCheck = -1;
    testing::ModalScript script([&windowsDuringCheck, &run](QWidget* window) {
        windowsDuringCheck = alive<QMainWindow>() + alive<ReminderEditor>();
        auto* list = qobject_cast<ReminderListWindow*>(window);
        if (list == nullptr) return;
        // "&Ok" once the bell has rung, a moment after the window came up (at most 2 s later).
        auto* poll = new QTimer(list);
        QObject::connect(poll, &QTimer::timeout, list, [&run, list, poll, bound = QDeadlineTimer(2000)] {
            if (!run.kit.sound.loaded() && !bound.hasExpired()) return;
            poll->stop();
            list->okButton()->click();
        });
        poll->start(5);
    });
    QSignalSpy ended(run.app.get(), &Application::ended);
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_EQ(windowsDuringCheck, 0);
    EXPECT_EQ(alive<QMainWindow>() + alive<ReminderEditor>(), 0);
    EXPECT_EQ(script.titles, std::vector<std::string>{"Reminders"});
    EXPECT_TRUE(run.kit.sound.loaded());
}

// A stored size no screen has would make the window system allocate gigabytes; the
// window opens at its own size instead, and the next exit stores that.
TEST(Application, AStoredWindowOfHugeSizeOpensAtItsOwnSize) {
    TestRun plain;
    ASSERT_TRUE(plain.start());
    const QRect own(plain.app->mainWindow()->pos(),
                    plain.app->mainWindow()->size());  // its own size, centred
    TestRun run;
    run.store.exists = true;
    run.store.values = {{"Width", "100000"}, {"Height", "100000"}, {"Left", "-99999"}, {"Top", "7"}};
    ASSERT_TRUE(run.start());
    MainWindow* form = run.app->mainWindow();
    EXPECT_EQ(form->size(), own.size());
    EXPECT_EQ(form->x(), own.x());
    form->close();
    EXPECT_NE(run.store.values.at("Width"), "100000");
    EXPECT_NE(run.store.values.at("Height"), "100000");
}

TEST(Application, LoadsTheExistingFileAndSavesItsCount) {
    TestRun run;
    std::filesystem::create_directories(run.dataFile().parent_path());
    ReminderTable table;
    for (int k = 0; k < 3; ++k) table.append(sampleReminder());
    setFieldText(table[3].name, "Rent");
    ASSERT_TRUE(writeFile(table, run.dataFile(), run.files, run.dialogs));
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.app->state().table.numReminders(), 3);
    run.app->mainWindow()->close();
    EXPECT_EQ(run.store.values.at("LastNumReminders"), "3");
}

TEST(Application, AFileOfMoreThan2000RemindersIsCutAndTheUserToldOnce) {
    TestRun run;
    std::filesystem::create_directories(run.dataFile().parent_path());
    Reminder r = sampleReminder();
    r.fileVersion = currentFileVersion;
    std::string bytes;
    for (int k = 0; k < maxReminders + 1; ++k) bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    testing::writeBytes(run.dataFile(), bytes);
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.app->state().table.numReminders(), maxReminders);
    ASSERT_EQ(run.dialogs.shown.size(), 1u);
    EXPECT_EQ(run.dialogs.shown[0].detail, "Only the first 2000 reminders were loaded.");
    run.app->mainWindow()->close();
    EXPECT_EQ(readFile(run.dataFile()).size(), maxReminders * sizeof(Reminder));
}

TEST(Application, DecliningTheSaveLocationQuestionKeepsTheOldFile) {
    TestRun run;
    ASSERT_TRUE(run.start());
    ProgramState& state = run.app->state();
    state.flags.locationChanged = true;
    state.settings.separateUsers = false;
    run.dialogs.yesNo = {false};
    run.app->mainWindow()->close();
    EXPECT_EQ(run.dialogs.texts("yesno"),
              std::vector<std::string>{"Warning: Current reminders will be saved to the shared user folder "
                                       "location.\r\rAre you sure you want to proceed with the save?"});
    EXPECT_FALSE(std::filesystem::exists(run.dataFile()));
    EXPECT_EQ(run.store.values.at("SeparateUsers"), "0");  // the settings are still written
}

TEST(Application, EndingWithoutQuestionsSavesAndAsksNothing) {
    TestRun run;
    ASSERT_TRUE(run.start());
    run.app->state().flags.locationChanged = true;  // would ask on a normal close
    QSignalSpy ended(run.app.get(), &Application::ended);
    run.app->endWithoutQuestions();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(run.dialogs.shown.empty());
    EXPECT_EQ(readFile(run.dataFile()).size(), sizeof(Reminder));
}

}  // namespace
}  // namespace quillory
