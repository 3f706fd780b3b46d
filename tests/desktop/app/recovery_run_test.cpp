// A damaged data file beside its monthly backups, met by a whole start-up: in
// process with the dialogs answered, and as the real program in its own process.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QThread>
#include <csignal>

#include "desktop/app/application.h"
#include "desktop/ports/inisettingsstore.h"
#include "desktop/ports/instancelock.h"
#include "desktop/windows/mainwindow.h"
#include "desktop/windows/reminderlistbox.h"
#include "engine/record/dates.h"
#include "engine/record/simplelocale.h"
#include "engine/store/backups.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "support/controls.h"
#include "support/fixed_folders.h"
#include "support/memory_settings_store.h"
#include "support/popup_fixture.h"
#include "support/program_process.h"
#include "support/program_services.h"
#include "support/scripted_dialogs.h"
#include "support/store_fixture.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::fileTimeOfDay;
using testing::namesOf;
using testing::ProgramProcess;
using testing::readFile;
using testing::TempFolder;
using testing::writeBytes;

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

const std::string damaged = std::string(400, '\x7f') + std::string(525, '\x01');

// The data folder of a user whose reminders.dat was damaged: last month's backup
// holds the reminders (and their notes are beside it); an older one holds fewer.
void damagedDataFolder(const fs::path& data) {
    fs::create_directories(data / "notes");
    quillory::testing::ScriptedDialogs quiet;
    DurableFileReplacer files;
    ReminderTable older = testing::tableOf({"rent"});
    ASSERT_TRUE(writeFile(older, data / "reminders.dat_bakup_1-2026", files, quiet));
    fs::last_write_time(data / "reminders.dat_bakup_1-2026", fileTimeOfDay(2026, 1, 1));
    ReminderTable newest = testing::tableOf({"rent", "dentist", "mum's birthday"});
    ASSERT_TRUE(writeFile(newest, data / "reminders.dat_bakup_2-2026", files, quiet));
    fs::last_write_time(data / "reminders.dat_bakup_2-2026", fileTimeOfDay(2026, 2, 1));
    writeBytes(data / "notes" / "0001002", "ask about the crown");
    writeBytes(data / "reminders.dat", damaged);
}

struct FakeLock final : InstanceLock {
    bool acquire() override { return true; }
};

TEST(RecoveryAtStartUp, TheRemindersComeBackWithTheCorruptMessageAndNothingIsLost) {
    TempFolder temp;
    const fs::path data = temp / "user/Brenvolt/Quillory";
    damagedDataFolder(data);
    quillory::testing::ScriptedDialogs dialogs;
    FixedClock clock(dayNumber(2026, 3, 14) + 0.5);
    SimpleLocale locale;
    quillory::testing::MemorySettingsStore store;
    quillory::testing::FixedFolders folders;
    folders.user = temp / "user";
    folders.common = temp / "common";
    FakeLock lock;
    fs::create_directories(temp / "program");
    quillory::testing::ProgramServices kit;
    Application app(
        Services{dialogs, clock, locale, store, lock, kit.over(folders), temp / "program", false});
    ASSERT_TRUE(app.start({}));

    EXPECT_EQ(dialogs.texts(),
              Names{"The Quillory data file was corrupt, so reminders have been restored from the "
                    "most recent auto-backup (dated 01/02/2026)"});
    ASSERT_NE(app.mainWindow(), nullptr);
    const ReminderListBox* listBox = testing::control<ReminderListBox>(*app.mainWindow(), "listbox");
    Names listed;
    for (int k = 0; k < listBox->count(); ++k) listed.push_back(listBox->itemText(k));
    EXPECT_EQ(listed, (Names{"dentist", "mum's birthday", "rent"}));

    app.mainWindow()->close();
    ReminderTable saved;
    ASSERT_TRUE(readReminders(saved, data / "reminders.dat").accepted);
    EXPECT_EQ(namesOf(saved), (Names{"rent", "dentist", "mum's birthday"}));
    EXPECT_EQ(readFile(damagedCopyPath(data / "reminders.dat")), damaged);
    EXPECT_EQ(readFile(data / "notes" / "0001002"), "ask about the crown");
    // The two backups stay; March had none, so its first save made one of the restored table.
    const auto backups = listBackups(data / "reminders.dat");
    ASSERT_EQ(backups.size(), 3u);
    EXPECT_EQ(readFile(data / "reminders.dat_bakup_3-2026"), readFile(data / "reminders.dat"));
}

// A start that cannot reach its files says so, and its end writes nothing where they should be:
// a settings file that is a folder (the chosen data folder is not known), and a data file that is
// a link to a drive not mounted.
TEST(RecoveryAtStartUp, FilesThatCannotBeReachedAreNamedAndNothingIsWrittenInTheirPlace) {
    for (const bool settingsFolder : {true, false}) {
        SCOPED_TRACE(settingsFolder ? "settings file is a folder" : "data file is a dangling link");
        TempFolder temp;
        const fs::path data = temp / "user/Brenvolt/Quillory";
        fs::create_directories(data);
        const fs::path settingsFile = temp / "config/Quillory.ini";
        if (settingsFolder)
            fs::create_directories(settingsFile);
        else
            fs::create_symlink(temp / "usb/reminders.dat", data / "reminders.dat");
        quillory::testing::ScriptedDialogs dialogs;
        FixedClock clock(dayNumber(2026, 3, 14) + 0.5);
        SimpleLocale locale;
        IniSettingsStore store(QString::fromStdString(settingsFile.string()));
        quillory::testing::FixedFolders folders;
        folders.user = temp / "user";
        folders.common = temp / "common";
        FakeLock lock;
        fs::create_directories(temp / "program");
        quillory::testing::ProgramServices kit;
        {
            Application app(
                Services{dialogs, clock, locale, store, lock, kit.over(folders), temp / "program", false});
            ASSERT_TRUE(app.start({}));
            ASSERT_NE(app.mainWindow(), nullptr);
            app.mainWindow()->close();
        }
        const std::string said =
            settingsFolder ? "Quillory cannot read its settings file " + settingsFile.string() +
                                 ": it is a folder, not a file."
                           : "Quillory cannot reach its data file " + (data / "reminders.dat").string() +
                                 ": it is a link to " + (temp / "usb/reminders.dat").string() +
                                 ", which cannot be reached: no such file or directory.";
        EXPECT_EQ(dialogs.texts(), Names{said});
        EXPECT_EQ(std::distance(fs::directory_iterator(data), {}), settingsFolder ? 0 : 1);
        EXPECT_FALSE(fs::exists(temp / "usb"));
        EXPECT_EQ(fs::is_directory(settingsFile), settingsFolder);
        EXPECT_EQ(fs::is_symlink(data / "reminders.dat"), !settingsFolder);
    }
}

// A check at log-on whose data file is on a drive not mounted says so and checks nothing: the
// sample reminder that stands in for the list is never shown as due, and nothing is written.
TEST(RecoveryAtStartUp, ACheckWhoseDataFileCannotBeReachedChecksNothing) {
    TempFolder temp;
    const fs::path data = temp / "user/Brenvolt/Quillory";
    fs::create_directories(data);
    fs::create_symlink(temp / "usb/reminders.dat", data / "reminders.dat");
    quillory::testing::ScriptedDialogs dialogs;
    FixedClock clock(dayNumber(2026, 12, 25) + 0.5);  // the sample reminder's day
    SimpleLocale locale;
    quillory::testing::MemorySettingsStore store;
    quillory::testing::FixedFolders folders;
    folders.user = temp / "user";
    folders.common = temp / "common";
    FakeLock lock;
    fs::create_directories(temp / "program");
    quillory::testing::ProgramServices kit;
    Application app(
        Services{dialogs, clock, locale, store, lock, kit.over(folders), temp / "program", false});
    testing::ModalScript script([](QWidget* window) { window->close(); });
    QSignalSpy ended(&app, &Application::ended);
    ASSERT_TRUE(app.start({"-c"}));
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_EQ(script.titles, std::vector<std::string>{});
    ASSERT_EQ(dialogs.texts().size(), 1u);
    EXPECT_TRUE(dialogs.texts()[0].starts_with("Quillory cannot reach its data file ")) << dialogs.texts()[0];
    EXPECT_TRUE(fs::is_symlink(data / "reminders.dat"));
    EXPECT_FALSE(fs::exists(temp / "usb"));
}

TEST(RecoveryAtStartUp, TheRealProgramRestoresTheDataFileBeforeItSaysSo) {
    TempFolder temp;
    ProgramProcess first(temp);
    damagedDataFolder(first.dataFolder());
    const fs::path dataFile = first.dataFile();
    const std::string backup = readFile(first.dataFolder() / "reminders.dat_bakup_2-2026");

    // The restored table is on disk while the message is still on screen.
    first.process().start();
    ASSERT_TRUE(first.process().waitForStarted(10000));
    EXPECT_TRUE(ProgramProcess::waitFor([&] { return readFile(dataFile) == backup; }));
    EXPECT_EQ(readFile(damagedCopyPath(dataFile)), damaged);
    first.process().kill();  // nobody is there to press OK
    first.process().waitForFinished(10000);

    // The next start loads the restored reminders as usual and keeps them at the end.
    ProgramProcess second(temp);
    ASSERT_TRUE(second.start());
    QThread::msleep(300);
    ::kill(static_cast<pid_t>(second.process().processId()), SIGTERM);
    ASSERT_TRUE(second.process().waitForFinished(10000));
    EXPECT_EQ(second.process().exitCode(), 0);
    ReminderTable saved;
    ASSERT_TRUE(readReminders(saved, dataFile).accepted);
    EXPECT_EQ(namesOf(saved), (Names{"rent", "dentist", "mum's birthday"}));
}

}  // namespace
}  // namespace quillory
