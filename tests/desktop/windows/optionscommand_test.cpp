// The Options command over temporary folders: the log-on entry, and every way of
// moving the reminders to another data location.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include "desktop/windows/aboutdialog.h"
#include "desktop/windows/mainwindow.h"
#include "desktop/windows/optionsdialog.h"
#include "desktop/windows/remindereditor.h"
#include "desktop/windows/reminderlistbox.h"
#include "engine/settings/datalocation.h"
#include "engine/store/datafile.h"
#include "engine/store/lifecycle.h"
#include "platform/autostart.h"
#include "platform/durablefile.h"
#include "support/controls.h"
#include "support/fake_daily_check.h"
#include "support/fixed_folders.h"
#include "support/memory_settings_store.h"
#include "support/options_controls.h"
#include "support/program_services.h"
#include "support/store_fixture.h"
#include "support/whenmodal.h"

namespace quillory {
namespace {

namespace fs = std::filesystem;
using namespace quillory::testing;

class OptionsCommand : public ::testing::Test {
protected:
    void SetUp() override {
        folders.user = root / "user";
        folders.common = root / "common";
        folders.config = root / "config";
        fs::create_directories(folders.user);
        fs::create_directories(folders.common);
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folders.config.string()));
        qputenv("QUILLORY_SYSTEM_AUTOSTART_DIR", QByteArray::fromStdString((root / "xdg").string()));
        state.flags.exeFolder = root / "program";
        pickDataFile();
        ASSERT_EQ(state.flags.dataFilePath, userFile);
        // The file on disk holds what the last run saved; the table has changed since.
        ReminderTable saved = tableOf({"saved at the last exit"});
        writeFile(saved, userFile, files, dialogs);
        state.table = tableOf({"edited in this run"});
    }
    void TearDown() override {
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("QUILLORY_SYSTEM_AUTOSTART_DIR");
    }

    // A folder holding a data file with the given reminder.
    fs::path folderWith(const std::string& name, const std::string& reminder) {
        const fs::path folder = root / name;
        fs::create_directories(folder);
        ReminderTable table = tableOf({reminder});
        writeFile(table, folder / "reminders.dat", files, dialogs);
        return folder;
    }
    static std::vector<std::string> namesIn(const fs::path& file) {
        ReminderTable table;
        readReminders(table, file);
        return namesOf(table);
    }
    Settings unchanged() const { return state.settings; }
    // What the Options command does with a confirmed choice.
    void apply(const Settings& choice) {
        const OptionsApplied applied =
            applyOptions(choice, state.settings, dataFileAccess(state), state.locale,
                         {folders, autostart, dailyCheck, programLocation(state.flags),
                          "/opt/quillory/quillory", [this] { ++refills; }});
        state.flags.locationChanged = applied.locationChanged;
    }
    void pickDataFile() {
        state.flags.dataFilePath =
            quillory::chooseDataFile(state.settings, programLocation(state.flags), folders, dialogs);
    }
    OptionsServices services(const std::string& program) {
        return {folders, autostart, dailyCheck, programLocation(state.flags), program, {}};
    }

    TempFolder root;
    FixedFolders folders;
    ScriptedDialogs dialogs;
    DurableFileReplacer files;
    FreedesktopAutostart autostart;
    FakeDailyCheck dailyCheck;
    ProgramServices kit;  // the iCalendar commands and the secret store of the Options command
    FixedClock clock{dayNumber(2026, 12, 24) + 0.5};  // not the first of a month: no backups
    SimpleLocale locale;
    ProgramState state{dialogs, clock, locale};
    int refills = 0;
    const fs::path userFile = root / "user" / "Brenvolt" / "Quillory" / "reminders.dat";
    const fs::path userEntry = root / "config" / "autostart" / "Quillory.desktop";
};

TEST_F(OptionsCommand, TickingStartupWritesTheEntryAndUntickingRemovesIt) {
    // A machine-wide entry goes whenever the options are confirmed.
    fs::create_directories(root / "xdg");
    writeBytes(root / "xdg" / "Quillory.desktop",
               "[Desktop Entry]\nType=Application\nName=Quillory\nExec=q\n");
    Settings choice = unchanged();
    choice.startWithWindows = true;
    apply(choice);
    EXPECT_TRUE(state.settings.startWithWindows);
    EXPECT_NE(readFile(userEntry).find("\nExec=\"/opt/quillory/quillory\" -c\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(root / "xdg" / "Quillory.desktop"));

    choice.startWithWindows = false;
    apply(choice);
    EXPECT_FALSE(fs::exists(userEntry));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(OptionsCommand, AnEntryThatCannotBeWrittenIsReportedAndTheOtherOptionsStillApply) {
    writeBytes(folders.config, "a file where the configuration folder should be");
    Settings choice = unchanged();
    choice.startWithWindows = true;
    choice.useList = false;
    choice.bottomRight = true;
    apply(choice);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Could not create startup setting in registry"});
    EXPECT_FALSE(state.settings.useList);
    EXPECT_TRUE(state.settings.bottomRight);
}

// The timer is asked only when the time changed, and without a service manager the choice is not kept.
TEST_F(OptionsCommand, TheDailyCheckIsSetWhenItsTimeChangesAndKeptOnlyWhenTaken) {
    Settings choice = unchanged();
    choice.dailyCheck = "08:15";
    apply(choice);
    apply(choice);
    EXPECT_EQ(dailyCheck.asked, std::vector<std::string>{"08:15"});
    EXPECT_EQ(dailyCheck.program, fs::path("/opt/quillory/quillory"));
    EXPECT_EQ(state.settings.dailyCheck, "08:15");
    EXPECT_TRUE(dialogs.shown.empty());

    dailyCheck.answer = DailyCheckOutcome::NoUserManager;
    choice.dailyCheck = "";
    choice.desktopNotifications = true;
    apply(choice);
    EXPECT_EQ(dailyCheck.asked, (std::vector<std::string>{"08:15", ""}));
    EXPECT_EQ(
        dialogs.texts(),
        std::vector<std::string>{"Quillory cannot check every day here: no systemd user session was found."});
    EXPECT_EQ(state.settings.dailyCheck, "08:15");
    EXPECT_TRUE(state.settings.desktopNotifications);
}

TEST_F(OptionsCommand, ChangingNothingMovesNothing) {
    const std::string before = readFile(userFile);
    apply(unchanged());
    EXPECT_EQ(readFile(userFile), before);
    EXPECT_EQ(namesOf(state.table), std::vector<std::string>{"edited in this run"});
    EXPECT_FALSE(state.flags.locationChanged);
    EXPECT_EQ(refills, 0);
}

TEST_F(OptionsCommand, SwitchingToAFolderWithADataFileSavesHereAndShowsThatFile) {
    const fs::path folder = folderWith("shared", "kept in the folder");
    Settings choice = unchanged();
    choice.specifyLocation = true;
    choice.specifiedLocation = folder.string();
    apply(choice);
    EXPECT_EQ(namesIn(userFile), std::vector<std::string>{"edited in this run"});
    EXPECT_EQ(state.flags.dataFilePath, folder / "reminders.dat");
    EXPECT_EQ(namesOf(state.table), std::vector<std::string>{"kept in the folder"});
    EXPECT_EQ(refills, 1);
    EXPECT_TRUE(dialogs.shown.empty());

    // Only the folder changed, the box stays ticked: saved to the first folder, the second one shown.
    state.table = tableOf({"edited in the first folder"});
    const fs::path second = folderWith("second", "kept in the second folder");
    choice.specifiedLocation = second.string();
    apply(choice);
    EXPECT_EQ(namesIn(folder / "reminders.dat"), std::vector<std::string>{"edited in the first folder"});
    EXPECT_EQ(state.flags.dataFilePath, second / "reminders.dat");
    EXPECT_EQ(namesOf(state.table), std::vector<std::string>{"kept in the second folder"});
    EXPECT_EQ(refills, 2);
}

TEST_F(OptionsCommand, AFolderWithoutADataFileKeepsTheDefaultLocation) {
    const fs::path empty = root / "empty";
    fs::create_directories(empty);
    Settings choice = unchanged();
    choice.specifyLocation = true;
    choice.specifiedLocation = empty.string();
    apply(choice);
    ASSERT_EQ(dialogs.texts().size(), 1u);
    EXPECT_EQ(dialogs.texts()[0], "Data file not found in specified location.\r\r" +
                                      (empty / "reminders.dat").string() + "\r\rUsing default location.");
    EXPECT_EQ(state.flags.dataFilePath, userFile);
    EXPECT_FALSE(fs::exists(empty / "reminders.dat"));
    // The reminders were saved to the default file first, so reading it back loses nothing.
    EXPECT_EQ(namesOf(state.table), std::vector<std::string>{"edited in this run"});
    EXPECT_EQ(namesIn(userFile), std::vector<std::string>{"edited in this run"});
}

TEST_F(OptionsCommand, AFolderThatDoesNotExistIsReportedAfterTheOptionsAreStored) {
    const std::string missing = (root / "no such folder").string();
    Settings choice = unchanged();
    choice.specifyLocation = true;
    choice.specifiedLocation = missing;
    apply(choice);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Specified location does not exist.");
    EXPECT_EQ(dialogs.shown[0].detail, missing);
    EXPECT_TRUE(state.settings.specifyLocation);
    EXPECT_EQ(state.settings.specifiedLocation, missing);
    EXPECT_EQ(state.flags.dataFilePath, userFile);
    EXPECT_EQ(namesOf(state.table), std::vector<std::string>{"edited in this run"});
    EXPECT_EQ(refills, 0);
}

TEST_F(OptionsCommand, LeavingASpecifiedFolderSavesItsRemindersBeforeTheDefaultFileIsShown) {
    const fs::path folder = folderWith("shared", "kept in the folder");
    state.settings.specifyLocation = true;
    state.settings.specifiedLocation = folder.string();
    pickDataFile();
    loadReminders(dataFileAccess(state), state.locale, state.settings.lastNumReminders);
    state.table = tableOf({"edited in the folder"});

    Settings choice = unchanged();
    choice.specifyLocation = false;
    apply(choice);
    EXPECT_EQ(namesIn(folder / "reminders.dat"), std::vector<std::string>{"edited in the folder"});
    EXPECT_EQ(state.flags.dataFilePath, userFile);
    EXPECT_EQ(namesOf(state.table), std::vector<std::string>{"saved at the last exit"});
    EXPECT_EQ(refills, 1);
}

TEST_F(OptionsCommand, ChangingSeparateUsersKeepsTheRemindersAndAsksAtExit) {
    const fs::path commonFile = root / "common" / "Brenvolt" / "Quillory" / "reminders.dat";
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        state.settings.separateUsers = true;
        state.flags.dataFilePath = userFile;
        Settings choice = unchanged();
        choice.separateUsers = false;
        apply(choice);
        EXPECT_TRUE(state.flags.locationChanged);
        EXPECT_EQ(state.flags.dataFilePath, commonFile);
        EXPECT_EQ(namesOf(state.table), std::vector<std::string>{"edited in this run"});
        EXPECT_EQ(refills, 0);
        EXPECT_FALSE(fs::exists(commonFile));

        dialogs.yesNo = {yes};
        state.flags.saveOnExit = decideSaveOnExit(state.flags.locationChanged, state.settings, dialogs);
        EXPECT_EQ(dialogs.texts("yesno").back(),
                  "Warning: Current reminders will be saved to the shared user folder location.\r\r"
                  "Are you sure you want to proceed with the save?");
        MemorySettingsStore store;
        writeAtExit(dataFileAccess(state), state.settings, exitFlags(state.flags), store, {});
        EXPECT_EQ(fs::exists(commonFile), yes);
        EXPECT_EQ(namesIn(userFile), std::vector<std::string>{"saved at the last exit"});
        EXPECT_EQ(store.values.at("SeparateUsers"), "0");  // the settings are written either way
    }
}

// Acts on the Options dialog once it is up, then presses its "&Ok".
void answerOptions(const std::function<void(OptionsDialog&)>& act) {
    testing::whenModal<OptionsDialog>([act](OptionsDialog* form) {
        act(*form);
        button(*form, "okButton")->click();
        if (form->isVisible()) form->reject();  // never leave the test waiting
    });
}

TEST_F(OptionsCommand, TheDialogWritesAValidEntryThatStartsTheCheck) {
    const std::string program = (root / "my programs" / "quillory").string();
    answerOptions([](OptionsDialog& form) {
        EXPECT_TRUE(box(form, "startupCheckBox")->isEnabled());
        EXPECT_FALSE(box(form, "startupCheckBox")->isChecked());
        box(form, "startupCheckBox")->setChecked(true);
    });
    showOptions(state, services(program), kit.ical, kit.secrets);
    ASSERT_TRUE(fs::exists(userEntry));
    EXPECT_NE(readFile(userEntry).find("\nExec=\"" + program + "\" -c\n"), std::string::npos);

    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty()) GTEST_SKIP() << "desktop-file-validate is not installed";
    QProcess run;
    run.start(validator, {QString::fromStdString(userEntry.string())});
    ASSERT_TRUE(run.waitForFinished(20000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardOutput().toStdString();
    EXPECT_TRUE(run.readAllStandardOutput().isEmpty());

    // The next opening shows the entry as present; an old entry is kept as it is.
    writeBytes(userEntry, "[Desktop Entry]\nType=Application\nName=Quillory\nExec=\"/old/quillory\" -c\n");
    answerOptions([](OptionsDialog& form) { EXPECT_TRUE(box(form, "startupCheckBox")->isChecked()); });
    showOptions(state, services(program), kit.ical, kit.secrets);
    EXPECT_NE(readFile(userEntry).find("/old/quillory"), std::string::npos);
}

TEST_F(OptionsCommand, CancelChangesNothing) {
    state.settings.bottomRight = true;
    state.settings.largerList = true;
    testing::whenModal<OptionsDialog>([](OptionsDialog* form) {
        // The remaining boxes come from the settings too.
        EXPECT_TRUE(box(*form, "bottomRightCheckBox")->isChecked());
        EXPECT_TRUE(box(*form, "largerListCheckBox")->isChecked());
        EXPECT_TRUE(box(*form, "doNotDisplayOverFullScreenCheckBox")->isChecked());
        box(*form, "startupCheckBox")->setChecked(true);
        box(*form, "bottomRightCheckBox")->setChecked(false);
        box(*form, "specialLocationCheckBox")->setChecked(true);
        folderEdit(*form)->setText("/elsewhere");
        button(*form, "cancelButton")->click();
        if (form->isVisible()) form->reject();
    });
    showOptions(state, services("/opt/quillory/quillory"), kit.ical, kit.secrets);
    EXPECT_TRUE(state.settings.bottomRight);
    EXPECT_FALSE(state.settings.specifyLocation);
    EXPECT_FALSE(fs::exists(userEntry));
    EXPECT_EQ(state.flags.dataFilePath, userFile);
}

class FoldersHost final : public MainWindowHost {
public:
    explicit FoldersHost(const SpecialFolders& folders) : services_(kit_.over(folders)) {}
    bool okToQuit() override { return true; }
    void endProgram() override {}
    const DesktopServices& services() const override { return services_; }

private:
    ProgramServices kit_;
    DesktopServices services_;
};

TEST_F(OptionsCommand, TheMainWindowMovesTheDataAndTheAboutBoxShowsTheNewPath) {
    const fs::path folder = folderWith("shared", "kept in the folder");
    FoldersHost host(folders);
    MainWindow form(state, host);
    form.setupFormDisplay();
    const auto aboutPath = [&form] {
        QString shown;
        QTimer::singleShot(0, [&shown] {
            auto* about = qobject_cast<AboutDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(about, nullptr);
            shown = testing::control<QLineEdit>(*about, "pathedit")->text();
            testing::control<QPushButton>(*about, "okbutton")->click();
            if (about->isVisible()) about->reject();
        });
        form.aboutButtonClicked();
        return shown.toStdString();
    };
    EXPECT_EQ(aboutPath(), userFile.string());

    answerOptions([&folder](OptionsDialog& options) {
        box(options, "specialLocationCheckBox")->click();
        folderEdit(options)->setText(QString::fromStdString(folder.string()));
    });
    form.optionsClicked();
    EXPECT_EQ(state.flags.dataFilePath, folder / "reminders.dat");
    EXPECT_EQ(namesIn(userFile), std::vector<std::string>{"edited in this run"});
    ASSERT_EQ(testing::control<ReminderListBox>(form, "listbox")->count(), 1);
    EXPECT_EQ(testing::control<ReminderListBox>(form, "listbox")->itemText(0), "kept in the folder");
    EXPECT_EQ(aboutPath(), (folder / "reminders.dat").string());
}

TEST_F(OptionsCommand, ChangesInTheEditorAreOfferedForSavingBeforeTheMove) {
    const fs::path folder = folderWith("shared", "kept in the folder");
    FoldersHost host(folders);
    MainWindow form(state, host);
    form.setupFormDisplay();
    testing::control<QLineEdit>(form, "nameedit")->setText(QStringLiteral("renamed before the move"));

    dialogs.yesNoCancel = {Answer::Yes};
    answerOptions([&folder](OptionsDialog& options) {
        box(options, "specialLocationCheckBox")->click();
        folderEdit(options)->setText(QString::fromStdString(folder.string()));
    });
    form.optionsClicked();
    EXPECT_EQ(dialogs.texts("yesnocancel"),
              std::vector<std::string>{"Current reminder has been modified.  Save?"});
    EXPECT_EQ(namesIn(userFile), std::vector<std::string>{"renamed before the move"});
    EXPECT_EQ(testing::control<ReminderListBox>(form, "listbox")->itemText(0), "kept in the folder");
}

}  // namespace
}  // namespace quillory
