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
#include "support/fixed_folders.h"
#include "support/memory_settings_store.h"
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
        state.flags.exefolder = root / "program";
        pickdatafile();
        ASSERT_EQ(state.flags.datafilepath, userfile);
        // The file on disk holds what the last run saved; the table has changed since.
        ReminderTable saved = tableof({"saved at the last exit"});
        writefile(saved, userfile, files, dialogs);
        state.table = tableof({"edited in this run"});
    }
    void TearDown() override {
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("QUILLORY_SYSTEM_AUTOSTART_DIR");
    }

    // A folder holding a data file with the given reminder.
    fs::path folderwith(const std::string& name, const std::string& reminder) {
        const fs::path folder = root / name;
        fs::create_directories(folder);
        ReminderTable table = tableof({reminder});
        writefile(table, folder / "reminders.dat", files, dialogs);
        return folder;
    }
    static std::vector<std::string> namesin(const fs::path& file) {
        ReminderTable table;
        readreminders(table, file);
        return namesof(table);
    }
    OptionsChoice unchanged() const {
        OptionsChoice c;
        c.startwithwindows = state.flags.startwithwindows;
        c.UseList = state.settings.UseList;
        c.LargerList = state.settings.LargerList;
        c.BottomRight = state.settings.BottomRight;
        c.DoNotDisplayOverFullscreen = state.settings.DoNotDisplayOverFullscreen;
        c.SeparateUsers = state.settings.SeparateUsers;
        c.SpecifyLocation = state.settings.SpecifyLocation;
        c.SpecifiedLocation = state.settings.SpecifiedLocation;
        return c;
    }
    // What the Options command does with a confirmed choice.
    void apply(const OptionsChoice& choice) {
        const OptionsApplied applied =
            applyoptions(choice, state.settings, datafileaccess(state), state.locale,
                         {folders, autostart, programlocation(state.flags), "/opt/quillory/quillory",
                          [this] { ++refills; }});
        state.flags.startwithwindows = applied.startwithwindows;
        state.flags.locationchanged = applied.locationchanged;
    }
    void pickdatafile() {
        state.flags.datafilepath =
            quillory::choosedatafile(state.settings, programlocation(state.flags), folders, dialogs);
    }
    OptionsServices services(const std::string& program) {
        return {folders, autostart, programlocation(state.flags), program, {}};
    }

    TempFolder root;
    FixedFolders folders;
    ScriptedDialogs dialogs;
    DurableFileReplacer files;
    FreedesktopAutostart autostart;
    FixedClock clock{daynumber(2026, 12, 24) + 0.5};  // not the first of a month: no backups
    SimpleLocale locale;
    ProgramState state{dialogs, clock, locale};
    int refills = 0;
    const fs::path userfile = root / "user" / "Brenvolt" / "Quillory" / "reminders.dat";
    const fs::path userentry = root / "config" / "autostart" / "Quillory.desktop";
};

TEST_F(OptionsCommand, TickingStartupWritesTheEntryAndUntickingRemovesIt) {
    // A machine-wide entry goes whenever the options are confirmed.
    fs::create_directories(root / "xdg");
    writebytes(root / "xdg" / "Quillory.desktop",
               "[Desktop Entry]\nType=Application\nName=Quillory\nExec=q\n");
    OptionsChoice choice = unchanged();
    choice.startwithwindows = true;
    apply(choice);
    EXPECT_TRUE(state.flags.startwithwindows);
    EXPECT_NE(readfile(userentry).find("\nExec=\"/opt/quillory/quillory\" -c\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(root / "xdg" / "Quillory.desktop"));

    choice.startwithwindows = false;
    apply(choice);
    EXPECT_FALSE(fs::exists(userentry));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(OptionsCommand, AnEntryThatCannotBeWrittenIsReportedAndTheOtherOptionsStillApply) {
    writebytes(folders.config, "a file where the configuration folder should be");
    OptionsChoice choice = unchanged();
    choice.startwithwindows = true;
    choice.UseList = false;
    choice.BottomRight = true;
    apply(choice);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Could not create startup setting in registry"});
    EXPECT_FALSE(state.settings.UseList);
    EXPECT_TRUE(state.settings.BottomRight);
}

TEST_F(OptionsCommand, ChangingNothingMovesNothing) {
    const std::string before = readfile(userfile);
    apply(unchanged());
    EXPECT_EQ(readfile(userfile), before);
    EXPECT_EQ(namesof(state.table), std::vector<std::string>{"edited in this run"});
    EXPECT_FALSE(state.flags.locationchanged);
    EXPECT_EQ(refills, 0);
}

TEST_F(OptionsCommand, SwitchingToAFolderWithADataFileSavesHereAndShowsThatFile) {
    const fs::path folder = folderwith("shared", "kept in the folder");
    OptionsChoice choice = unchanged();
    choice.SpecifyLocation = true;
    choice.SpecifiedLocation = folder.string();
    apply(choice);
    EXPECT_EQ(namesin(userfile), std::vector<std::string>{"edited in this run"});
    EXPECT_EQ(state.flags.datafilepath, folder / "reminders.dat");
    EXPECT_EQ(namesof(state.table), std::vector<std::string>{"kept in the folder"});
    EXPECT_EQ(refills, 1);
    EXPECT_TRUE(dialogs.shown.empty());

    // Only the folder changed, the box stays ticked: saved to the first folder, the second one shown.
    state.table = tableof({"edited in the first folder"});
    const fs::path second = folderwith("second", "kept in the second folder");
    choice.SpecifiedLocation = second.string();
    apply(choice);
    EXPECT_EQ(namesin(folder / "reminders.dat"), std::vector<std::string>{"edited in the first folder"});
    EXPECT_EQ(state.flags.datafilepath, second / "reminders.dat");
    EXPECT_EQ(namesof(state.table), std::vector<std::string>{"kept in the second folder"});
    EXPECT_EQ(refills, 2);
}

TEST_F(OptionsCommand, AFolderWithoutADataFileKeepsTheDefaultLocation) {
    const fs::path empty = root / "empty";
    fs::create_directories(empty);
    OptionsChoice choice = unchanged();
    choice.SpecifyLocation = true;
    choice.SpecifiedLocation = empty.string();
    apply(choice);
    ASSERT_EQ(dialogs.texts().size(), 1u);
    EXPECT_EQ(dialogs.texts()[0], "Data file not found in specified location.\r\r" +
                                      (empty / "reminders.dat").string() + "\r\rUsing default location.");
    EXPECT_EQ(state.flags.datafilepath, userfile);
    EXPECT_FALSE(fs::exists(empty / "reminders.dat"));
    // The reminders were saved to the default file first, so reading it back loses nothing.
    EXPECT_EQ(namesof(state.table), std::vector<std::string>{"edited in this run"});
    EXPECT_EQ(namesin(userfile), std::vector<std::string>{"edited in this run"});
}

TEST_F(OptionsCommand, AFolderThatDoesNotExistIsReportedAfterTheOptionsAreStored) {
    const std::string missing = (root / "no such folder").string();
    OptionsChoice choice = unchanged();
    choice.SpecifyLocation = true;
    choice.SpecifiedLocation = missing;
    apply(choice);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Specified location does not exist.");
    EXPECT_EQ(dialogs.shown[0].detail, missing);
    EXPECT_TRUE(state.settings.SpecifyLocation);
    EXPECT_EQ(state.settings.SpecifiedLocation, missing);
    EXPECT_EQ(state.flags.datafilepath, userfile);
    EXPECT_EQ(namesof(state.table), std::vector<std::string>{"edited in this run"});
    EXPECT_EQ(refills, 0);
}

TEST_F(OptionsCommand, LeavingASpecifiedFolderSavesItsRemindersBeforeTheDefaultFileIsShown) {
    const fs::path folder = folderwith("shared", "kept in the folder");
    state.settings.SpecifyLocation = true;
    state.settings.SpecifiedLocation = folder.string();
    pickdatafile();
    loadreminders(datafileaccess(state), state.locale, state.settings.LastNumReminders);
    state.table = tableof({"edited in the folder"});

    OptionsChoice choice = unchanged();
    choice.SpecifyLocation = false;
    apply(choice);
    EXPECT_EQ(namesin(folder / "reminders.dat"), std::vector<std::string>{"edited in the folder"});
    EXPECT_EQ(state.flags.datafilepath, userfile);
    EXPECT_EQ(namesof(state.table), std::vector<std::string>{"saved at the last exit"});
    EXPECT_EQ(refills, 1);
}

TEST_F(OptionsCommand, ChangingSeparateUsersKeepsTheRemindersAndAsksAtExit) {
    const fs::path commonfile = root / "common" / "Brenvolt" / "Quillory" / "reminders.dat";
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        state.settings.SeparateUsers = true;
        state.flags.datafilepath = userfile;
        OptionsChoice choice = unchanged();
        choice.SeparateUsers = false;
        apply(choice);
        EXPECT_TRUE(state.flags.locationchanged);
        EXPECT_EQ(state.flags.datafilepath, commonfile);
        EXPECT_EQ(namesof(state.table), std::vector<std::string>{"edited in this run"});
        EXPECT_EQ(refills, 0);
        EXPECT_FALSE(fs::exists(commonfile));

        dialogs.yesno = {yes};
        state.flags.saveonexit = decidesaveonexit(state.flags.locationchanged, state.settings, dialogs);
        EXPECT_EQ(dialogs.texts("yesno").back(),
                  "Warning: Current reminders will be saved to the shared user folder location.\r\r"
                  "Are you sure you want to proceed with the save?");
        MemorySettingsStore store;
        writeatexit(datafileaccess(state), state.settings, exitflags(state.flags), store, {});
        EXPECT_EQ(fs::exists(commonfile), yes);
        EXPECT_EQ(namesin(userfile), std::vector<std::string>{"saved at the last exit"});
        EXPECT_EQ(store.values.at("SeparateUsers"), "0");  // the settings are written either way
    }
}

// Acts on the Options dialog once it is up, then presses its "&Ok".
void answeroptions(const std::function<void(OptionsDialog&)>& act) {
    testing::whenmodal<OptionsDialog>([act](OptionsDialog* form) {
        act(*form);
        form->okbtn->click();
        if (form->isVisible()) form->reject();  // never leave the test waiting
    });
}

TEST_F(OptionsCommand, TheDialogWritesAValidEntryThatStartsTheCheck) {
    const std::string program = (root / "my programs" / "quillory").string();
    answeroptions([](OptionsDialog& form) {
        EXPECT_TRUE(form.startupcb->isEnabled());
        EXPECT_FALSE(form.startupcb->isChecked());
        form.startupcb->setChecked(true);
    });
    showoptions(state, services(program));
    ASSERT_TRUE(fs::exists(userentry));
    EXPECT_NE(readfile(userentry).find("\nExec=\"" + program + "\" -c\n"), std::string::npos);

    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty()) GTEST_SKIP() << "desktop-file-validate is not installed";
    QProcess run;
    run.start(validator, {QString::fromStdString(userentry.string())});
    ASSERT_TRUE(run.waitForFinished(20000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardOutput().toStdString();
    EXPECT_TRUE(run.readAllStandardOutput().isEmpty());

    // The next opening shows the entry as present; an old entry is kept as it is.
    writebytes(userentry, "[Desktop Entry]\nType=Application\nName=Quillory\nExec=\"/old/quillory\" -c\n");
    answeroptions([](OptionsDialog& form) { EXPECT_TRUE(form.startupcb->isChecked()); });
    showoptions(state, services(program));
    EXPECT_NE(readfile(userentry).find("/old/quillory"), std::string::npos);
}

TEST_F(OptionsCommand, CancelChangesNothing) {
    state.settings.BottomRight = true;
    state.settings.LargerList = true;
    testing::whenmodal<OptionsDialog>([](OptionsDialog* form) {
        // The remaining boxes come from the settings too.
        EXPECT_TRUE(form->bottomrightcb->isChecked());
        EXPECT_TRUE(form->largerlistcb->isChecked());
        EXPECT_TRUE(form->donotdisplayoverfullscreencb->isChecked());
        form->startupcb->setChecked(true);
        form->bottomrightcb->setChecked(false);
        form->specloccb->setChecked(true);
        form->specloced->setText("/elsewhere");
        form->cancelbtn->click();
        if (form->isVisible()) form->reject();
    });
    showoptions(state, services("/opt/quillory/quillory"));
    EXPECT_TRUE(state.settings.BottomRight);
    EXPECT_FALSE(state.settings.SpecifyLocation);
    EXPECT_FALSE(fs::exists(userentry));
    EXPECT_EQ(state.flags.datafilepath, userfile);
}

class FoldersHost final : public MainWindowHost {
public:
    explicit FoldersHost(const SpecialFolders& f) : folders(f) {}
    bool oktoquit() override { return true; }
    void endprogram() override {}
    const SpecialFolders& datafolders() const override { return folders; }
    const SpecialFolders& folders;
};

TEST_F(OptionsCommand, TheMainWindowMovesTheDataAndTheAboutBoxShowsTheNewPath) {
    const fs::path folder = folderwith("shared", "kept in the folder");
    FoldersHost host(folders);
    MainWindow form(state, host);
    form.setupformdisplay();
    const auto aboutpath = [&form] {
        QString shown;
        QTimer::singleShot(0, [&shown] {
            auto* about = qobject_cast<AboutDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(about, nullptr);
            shown = about->pathedit->text();
            about->okbutton->click();
            if (about->isVisible()) about->reject();
        });
        form.aboutbuttonclick();
        return shown.toStdString();
    };
    EXPECT_EQ(aboutpath(), userfile.string());

    answeroptions([&folder](OptionsDialog& options) {
        options.specloccb->click();
        options.specloced->setText(QString::fromStdString(folder.string()));
    });
    form.optionsclick();
    EXPECT_EQ(state.flags.datafilepath, folder / "reminders.dat");
    EXPECT_EQ(namesin(userfile), std::vector<std::string>{"edited in this run"});
    ASSERT_EQ(form.listbox->count(), 1);
    EXPECT_EQ(form.listbox->itemtext(0), "kept in the folder");
    EXPECT_EQ(aboutpath(), (folder / "reminders.dat").string());
}

TEST_F(OptionsCommand, ChangesInTheEditorAreOfferedForSavingBeforeTheMove) {
    const fs::path folder = folderwith("shared", "kept in the folder");
    FoldersHost host(folders);
    MainWindow form(state, host);
    form.setupformdisplay();
    form.editor->nameedit->setText(QStringLiteral("renamed before the move"));

    dialogs.yesnocancel = {Answer::yes};
    answeroptions([&folder](OptionsDialog& options) {
        options.specloccb->click();
        options.specloced->setText(QString::fromStdString(folder.string()));
    });
    form.optionsclick();
    EXPECT_EQ(dialogs.texts("yesnocancel"),
              std::vector<std::string>{"Current reminder has been modified.  Save?"});
    EXPECT_EQ(namesin(userfile), std::vector<std::string>{"renamed before the move"});
    EXPECT_EQ(form.listbox->itemtext(0), "kept in the folder");
}

}  // namespace
}  // namespace quillory
