// Start-up's loading of the table when the data file is damaged or gone.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <functional>

#include "engine/store/backups.h"
#include "engine/store/datafile.h"
#include "engine/store/lifecycle.h"
#include "support/store_fixture.h"

namespace quillory {
namespace {

using testing::fileTimeOfDay;
using testing::namesOf;
using testing::tableOf;
using testing::writeBytes;

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class StartupRecovery : public ::testing::Test, public testing::StoreFixture {
protected:
    void backup(const std::string& name, std::initializer_list<std::string> names, fs::file_time_type time) {
        ReminderTable t = tableOf(names);
        ASSERT_TRUE(writeFile(t, folder / name, files, dialogs));
        fs::last_write_time(folder / name, time);
    }
    static constexpr const char* question =
        "It appears that the Quillory data file has been corrupted, and cannot be loaded.";
    int lastNumReminders = 0;  // as stored at the last exit
};

TEST_F(StartupRecovery, ADamagedDataFileIsRestoredFromTheNewestBackup) {
    backup("reminders.dat_bakup_2-2024", {"rent", "dentist"}, fileTimeOfDay(2024, 2, 1));
    writeBytes(dataFile(), std::string(925, '\x7f'));
    lastNumReminders = 2;
    loadReminders(access(), locale, lastNumReminders);
    EXPECT_EQ(dialogs.texts(),
              Names{"The Quillory data file was corrupt, so reminders have been restored from the "
                    "most recent auto-backup (dated 01/02/2024)"});
    EXPECT_EQ(namesOf(table), (Names{"rent", "dentist"}));
}

TEST_F(StartupRecovery, WhenNothingCanBeRestoredTheUserIsAskedOnce) {
    const std::string empty;
    const std::string garbage(925, '\x7f');  // its "version" is no version at all
    const struct {
        const char* what;
        const std::string* content;  // of the data file; none at all when null
        int lastNum;
        bool asked;
    } cases[] = {
        {"first run", nullptr, 0, false},
        {"file removed, 4 reminders before", nullptr, 4, false},
        {"file removed, 7 reminders before", nullptr, 7, true},
        // An emptied list is no damage; without a backup there is nothing to offer.
        {"0-byte file, 0 reminders before", &empty, 0, false},
        {"0-byte file, 7 reminders before", &empty, 7, false},
        {"garbage, 1 reminder before", &garbage, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dataFile());
        if (c.content) writeBytes(dataFile(), *c.content);
        dialogs.shown.clear();
        table.clear();
        lastNumReminders = c.lastNum;
        if (c.asked) dialogs.yesNo = {false};
        loadReminders(access(), locale, lastNumReminders);
        EXPECT_EQ(dialogs.texts("yesno"), c.asked ? Names{question} : Names{});
        EXPECT_EQ(namesOf(table), Names{"Christmas"});
    }
}

// Deleting every reminder writes an empty file: the next start says the list is empty and offers
// the backups, not that the file is corrupt.
TEST_F(StartupRecovery, AnEmptiedListIsSaidToBeEmptyAndTheBackupsAreOffered) {
    backup("reminders.dat_bakup_2-2024", {"rent", "dentist"}, fileTimeOfDay(2024, 2, 1));
    writeBytes(dataFile(), "");
    dialogs.yesNo = {true, true};  // restore, then "you will lose all currently listed reminders"
    dialogs.files = {(folder / "reminders.dat_bakup_2-2024").string()};
    EXPECT_TRUE(loadReminders(access(), locale, 7));
    EXPECT_EQ(dialogs.texts("yesno").front(),
              "The Quillory data file " + dataFile().string() + " holds no reminders.");
    EXPECT_EQ(namesOf(table), (Names{"rent", "dentist"}));
    EXPECT_FALSE(fs::exists(damagedCopyPath(dataFile())));
}

#ifndef _WIN32  // pipes and links are POSIX's
// What stands where the data file should be and is no file is named as such, and left as it is.
TEST_F(StartupRecovery, AFolderAPipeOrALinkThatLeadsNowhereIsNamedAndLeftAlone) {
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::string says;
    } cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "it is a folder, not a file"},
        {"a FIFO", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); },
         "it is a named pipe (FIFO), not a file"},
        {"a dangling link",
         [this](const fs::path& p) { fs::create_symlink(folder / "drive/reminders.dat", p); },
         "it is a link to " + (folder / "drive/reminders.dat").string() +
             ", which cannot be reached: no such file or directory"},
        {"a loop", [](const fs::path& p) { fs::create_symlink(p, p); },
         "it is a link to " + dataFile().string() +
             ", which cannot be reached: too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dataFile());
        c.make(dataFile());
        dialogs.shown.clear();
        EXPECT_FALSE(loadReminders(access(), locale, 7));
        EXPECT_EQ(dialogs.texts(),
                  Names{"Quillory cannot reach its data file " + dataFile().string() + ": " + c.says + "."});
        EXPECT_EQ(namesOf(table), Names{"Christmas"});
        // A save would not replace it either, and says why.
        dialogs.shown.clear();
        EXPECT_FALSE(writeReminders(table, dataFile(), clock.now(), files, dialogs));
        EXPECT_EQ(dialogs.texts(), Names{"Cannot save " + dataFile().string() + ": " + c.says + "."});
        EXPECT_TRUE(listBackups(dataFile()).empty());
    }
    EXPECT_TRUE(fs::is_symlink(dataFile()));
}
#endif

TEST_F(StartupRecovery, ABackupPickedByHandIsKeptThoughTheDataFileStaysUnreadable) {
    backup("reminders.dat_bakup_1-2024", {"picked"}, fileTimeOfDay(2024, 1, 1));
    writeBytes(folder / "reminders.dat_bakup_2-2024", "");
    fs::last_write_time(folder / "reminders.dat_bakup_2-2024", fileTimeOfDay(2024, 2, 1));
    writeBytes(dataFile(), "");
    lastNumReminders = 9;
    dialogs.yesNo = {true, true};
    dialogs.files = {(folder / "reminders.dat_bakup_1-2024").string()};
    loadReminders(access(), locale, lastNumReminders);
    EXPECT_EQ(dialogs.texts("yesno").size(), 2u);  // the recovery question and the import's warning
    EXPECT_EQ(dialogs.texts(), Names{"Reminders have been successfully imported"});
    EXPECT_EQ(namesOf(table), Names{"picked"});
}

}  // namespace
}  // namespace quillory
