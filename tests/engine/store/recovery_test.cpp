// Start-up's loading of the table when the data file is damaged or gone.
#include <gtest/gtest.h>

#include "engine/store/backups.h"
#include "engine/store/datafile.h"
#include "engine/store/lifecycle.h"
#include "support/store_fixture.h"

namespace quillory {
namespace {

using testing::filetimeofday;
using testing::namesof;
using testing::tableof;
using testing::writebytes;

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class StartupRecovery : public ::testing::Test, public testing::StoreFixture {
protected:
    void backup(const std::string& name, std::initializer_list<std::string> names, fs::file_time_type time) {
        ReminderTable t = tableof(names);
        ASSERT_TRUE(writefile(t, folder / name, files, dialogs));
        fs::last_write_time(folder / name, time);
    }
    static constexpr const char* question =
        "It appears that the Quillory data file has been corrupted, and cannot be loaded.";
    int lastnumreminders = 0;  // as stored at the last exit
};

TEST_F(StartupRecovery, ADamagedDataFileIsRestoredFromTheNewestBackup) {
    backup("reminders.dat_bakup_2-2024", {"rent", "dentist"}, filetimeofday(2024, 2, 1));
    writebytes(datafile(), std::string(925, '\x7f'));
    lastnumreminders = 2;
    loadreminders(access(), locale, lastnumreminders);
    EXPECT_EQ(dialogs.texts(),
              Names{"The Quillory data file was corrupt, so reminders have been restored from the "
                    "most recent auto-backup (dated 01/02/2024)"});
    EXPECT_EQ(namesof(table), (Names{"rent", "dentist"}));
}

TEST_F(StartupRecovery, WhenNothingCanBeRestoredTheUserIsAskedOnce) {
    const std::string empty;
    const std::string garbage(925, '\x7f');  // its "version" is no version at all
    const struct {
        const char* what;
        const std::string* content;  // of the data file; none at all when null
        int lastnum;
        bool asked;
    } cases[] = {
        {"first run", nullptr, 0, false},
        {"file removed, 4 reminders before", nullptr, 4, false},
        {"file removed, 7 reminders before", nullptr, 7, true},
        {"0-byte file, 0 reminders before", &empty, 0, true},
        {"0-byte file, 7 reminders before", &empty, 7, true},
        {"garbage, 1 reminder before", &garbage, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(datafile());
        if (c.content) writebytes(datafile(), *c.content);
        dialogs.shown.clear();
        table.clear();
        lastnumreminders = c.lastnum;
        if (c.asked) dialogs.yesno = {false};
        loadreminders(access(), locale, lastnumreminders);
        EXPECT_EQ(dialogs.texts("yesno"), c.asked ? Names{question} : Names{});
        EXPECT_EQ(namesof(table), Names{"Christmas"});
    }
}

TEST_F(StartupRecovery, ABackupPickedByHandIsKeptThoughTheDataFileStaysUnreadable) {
    backup("reminders.dat_bakup_1-2024", {"picked"}, filetimeofday(2024, 1, 1));
    writebytes(folder / "reminders.dat_bakup_2-2024", "");
    fs::last_write_time(folder / "reminders.dat_bakup_2-2024", filetimeofday(2024, 2, 1));
    writebytes(datafile(), "");
    lastnumreminders = 9;
    dialogs.yesno = {true, true};
    dialogs.files = {(folder / "reminders.dat_bakup_1-2024").string()};
    loadreminders(access(), locale, lastnumreminders);
    EXPECT_EQ(dialogs.texts("yesno").size(), 2u);  // the recovery question and the import's warning
    EXPECT_EQ(dialogs.texts(), Names{"Reminders have been successfully imported"});
    EXPECT_EQ(namesof(table), Names{"picked"});
}

}  // namespace
}  // namespace quillory
