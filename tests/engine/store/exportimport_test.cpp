#include "engine/store/exportimport.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/record/text.h"
#include "engine/store/backups.h"
#include "engine/store/datafile.h"
#include "engine/store/notes.h"
#include "support/store_fixture.h"

namespace quillory {
namespace {

using testing::namesOf;
using testing::readFile;
using testing::tableOf;
using testing::writeBytes;

namespace fs = std::filesystem;

using Names = std::vector<std::string>;

// A data file of version 2.0: 320-byte records of the aligned layout.
std::string version2File(const Names& names) {
    std::string bytes;
    for (std::size_t k = 0; k < names.size(); ++k) {
        std::string record(320, '\0');
        record[0] = static_cast<char>(names[k].size());
        record.replace(1, names[k].size(), names[k]);
        const double date = dayNumber(2020, 6, 1);
        std::memcpy(record.data() + 204, &date, 8);
        record[212] = 8;  // fortnightly before 1.52 renumbered it; 2.0 keeps it: every four weeks
        const std::int32_t notice = 3;
        std::memcpy(record.data() + 216, &notice, 4);
        record[220] = 1;
        const double version = 2.0;
        std::memcpy(record.data() + 232, &version, 8);
        bytes += record;
    }
    return bytes;
}

class ExportImport : public ::testing::Test, public testing::StoreFixture {
protected:
    void SetUp() override {
        table = tableOf({"current one", "current two"});
        fs::create_directory(folder / "elsewhere");
    }
    int refills = 0;
    std::function<void()> refill = [this] { ++refills; };
};

TEST_F(ExportImport, ExportWritesTheTableAsReminderDatInThePickedFolder) {
    dialogs.folders = {(folder / "elsewhere").string()};
    exportRemindersDat(table, files, dialogs);

    const fs::path exported = folder / "elsewhere" / "reminders.dat";
    ReminderTable back;
    ASSERT_TRUE(readReminders(back, exported).accepted);
    EXPECT_EQ(namesOf(back), (Names{"current one", "current two"}));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "Export reminders.dat file to folder");
    EXPECT_EQ(dialogs.shown[1].text, "Reminders have been exported as: \r\r" + exported.string());
    EXPECT_FALSE(fs::exists(folder / "elsewhere" / "reminders.dat_bakup_3-2024"));
}

TEST_F(ExportImport, ExportAsksBeforeOverwritingAndCancellingSaysNothing) {
    writeBytes(dataFile(), "old");
    dialogs.folders = {folder.path().string(), folder.path().string(), ""};
    dialogs.yesNo = {false, true};

    exportRemindersDat(table, files, dialogs);  // No: the file stays
    EXPECT_EQ(readFile(dataFile()), "old");
    EXPECT_EQ(dialogs.shown.back().text, "File already exists. Overwrite?");
    EXPECT_EQ(dialogs.shown.back().detail, dataFile().string());

    exportRemindersDat(table, files, dialogs);  // Yes: the data file's own folder gets the current table
    EXPECT_EQ(readFile(dataFile()).size(), 2 * sizeof(Reminder));
    EXPECT_EQ(dialogs.texts().size(), 1u);

    const auto before = dialogs.shown.size();
    exportRemindersDat(table, files, dialogs);  // cancelled
    EXPECT_EQ(dialogs.shown.size(), before + 1);
}

// A failed save names the file and the system's cause ("no such file or directory"; Windows words
// it its own way).
bool saidWhy(const std::string& text, const fs::path& file) {
    const std::string start = "Cannot save " + pathText(file) + ": ";
    return text.starts_with(start) && text.size() > start.size() + 1 && text.ends_with(".");
}

TEST_F(ExportImport, AFailedExportIsNotReportedAsDone) {
    dialogs.folders = {(folder / "no such folder").string()};
    exportRemindersDat(table, files, dialogs);
    ASSERT_EQ(dialogs.texts().size(), 1u);
    EXPECT_TRUE(saidWhy(dialogs.texts()[0], folder / "no such folder" / "reminders.dat"))
        << dialogs.texts()[0];
}

TEST_F(ExportImport, ThePromptOfEachVariant) {
    dialogs.files = {"", ""};
    importRemindersDat(access(), ImportSource::DataFile, refill);
    importRemindersDat(access(), ImportSource::AutoBackup, refill);

    ASSERT_EQ(dialogs.prompts.size(), 2u);
    for (const FilePrompt& p : dialogs.prompts) {
        EXPECT_EQ(p.filters,
                  "reminders.dat|reminders.dat|Backup files (reminders.dat_bakup*)|reminders.dat_bakup*|"
                  "All files (*.*)|*.*");
        EXPECT_EQ(p.mode, FileDialogMode::Open);
        EXPECT_TRUE(p.mustExist);
        EXPECT_EQ(p.fileName, "");
    }
    EXPECT_EQ(dialogs.prompts[0].title, "Select reminders data file to import");
    EXPECT_EQ(dialogs.prompts[0].initialFilter, 0);
    EXPECT_EQ(dialogs.prompts[0].initialFolder, "");
    EXPECT_EQ(dialogs.prompts[1].title, "Select which automatic backup file to import . . .");
    EXPECT_EQ(dialogs.prompts[1].initialFilter, 1);
    EXPECT_EQ(dialogs.prompts[1].initialFolder, folder.path().string());
    EXPECT_EQ(dialogs.shown.size(), 2u);  // cancelled: nothing else
    EXPECT_EQ(refills, 0);
}

TEST_F(ExportImport, ImportOfAnOldVersionSavesTheTableFirstAndListsTheConvertedReminders) {
    const fs::path old = folder / "elsewhere" / "reminders.dat";
    writeBytes(old, version2File({"first", "second", "third"}));
    dialogs.files = {old.string()};
    dialogs.yesNo = {true};

    importRemindersDat(access(), ImportSource::DataFile, refill);

    EXPECT_EQ(
        dialogs.texts("yesno"),
        Names{"Warning: By importing reminders you will lose all currently listed reminders.   Continue?"});
    EXPECT_EQ(dialogs.texts(), Names{"Reminders have been successfully imported"});
    EXPECT_EQ(refills, 1);
    ASSERT_EQ(namesOf(table), (Names{"first", "second", "third"}));
    EXPECT_EQ(table[2].id, 2);  // ids of files before 2.715 are renumbered
    EXPECT_EQ(table[2].period, 8);
    EXPECT_EQ(table[2].noticeDays, 3);
    EXPECT_EQ(table.maxId(), 1002);  // raised by the imported ids, never lowered

    // The imported table is saved at once; the one before it is in the month's backup, made by the
    // save before the import.
    ReminderTable saved;
    ASSERT_TRUE(readReminders(saved, dataFile()).accepted);
    EXPECT_EQ(namesOf(saved), (Names{"first", "second", "third"}));
    ASSERT_TRUE(readReminders(saved, backupPath(dataFile(), clock.now())).accepted);
    EXPECT_EQ(namesOf(saved), (Names{"current one", "current two"}));
}

TEST_F(ExportImport, AFailedImportKeepsTheTable) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a 0-byte file", ""},
        {"a rejected version",
         [] {
             std::string b(925, '\0');
             const double v = 25.0;
             std::memcpy(b.data() + 227, &v, 8);
             return b;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.shown.clear();
        writeBytes(folder / "elsewhere" / "bad", c.bytes);
        dialogs.files = {(folder / "elsewhere" / "bad").string()};
        dialogs.yesNo = {true};
        importRemindersDat(access(), ImportSource::DataFile, refill);
        EXPECT_EQ(dialogs.texts(), Names{"Could not import reminders"});
        EXPECT_EQ(namesOf(table), (Names{"current one", "current two"}));
    }
    EXPECT_EQ(refills, 0);
}

TEST_F(ExportImport, AFailedImportKeepsTheTableEvenWhenTheSaveBeforeItFailed) {
    dataFilePath = folder / "gone" / "reminders.dat";
    writeBytes(folder / "elsewhere" / "empty", "");
    dialogs.files = {(folder / "elsewhere" / "empty").string()};
    dialogs.yesNo = {true};
    importRemindersDat(access(), ImportSource::DataFile, refill);
    ASSERT_EQ(dialogs.texts().size(), 2u);
    EXPECT_TRUE(saidWhy(dialogs.texts()[0], folder / "gone" / "reminders.dat")) << dialogs.texts()[0];
    EXPECT_EQ(dialogs.texts()[1], "Could not import reminders");
    EXPECT_EQ(namesOf(table), (Names{"current one", "current two"}));
}

TEST_F(ExportImport, AMissingFileOrANoStopsBeforeAnythingIsWritten) {
    dialogs.files = {(folder / "nothing here").string(), (folder / "elsewhere").string()};
    dialogs.yesNo = {false};
    importRemindersDat(access(), ImportSource::DataFile, refill);
    EXPECT_EQ(dialogs.texts(), Names{"File does not exist"});
    importRemindersDat(access(), ImportSource::DataFile, refill);
    EXPECT_EQ(dialogs.texts("yesno").size(), 1u);
    EXPECT_FALSE(fs::exists(dataFile()));
    EXPECT_EQ(namesOf(table), (Names{"current one", "current two"}));
}

// Every data file hands out ids from 1001: the notes of the table an import replaces are renamed
// aside (never over an earlier set), so that the imported reminders show none of them.
TEST_F(ExportImport, ImportingAnotherDataFileSetsTheOldNotesAsideAndSaysWhere) {
    fs::create_directory(folder / "notes");
    writeBytes(folder / "notes" / "0001001", "old PIN 4711");
    ReminderTable other = tableOf({"Dentist"});  // id 1001 too
    ASSERT_TRUE(writeFile(other, folder / "elsewhere" / "reminders.dat", files, dialogs));

    const fs::path first = folder / "notes-before-import-2024-03-05";
    for (const fs::path& aside : {first, numberedPath(first, 2)}) {
        dialogs.shown.clear();
        dialogs.files = {(folder / "elsewhere" / "reminders.dat").string()};
        dialogs.yesNo = {true};
        importRemindersDat(access(), ImportSource::DataFile, refill);
        EXPECT_EQ(namesOf(table), Names{"Dentist"});
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown.back().text, "Reminders have been successfully imported");
        EXPECT_EQ(dialogs.shown.back().detail,
                  "The notes of the reminders listed before are kept in " + aside.string() + ".");
        EXPECT_FALSE(readNotes(dataFile(), table[1].id));
        EXPECT_FALSE(fs::exists(folder / "notes"));
        // The Dentist gets notes of its own before the next import.
        fs::create_directory(folder / "notes");
        writeBytes(folder / "notes" / "0001001", "crown on the 12th");
    }
    EXPECT_EQ(readFile(first / "0001001"), "old PIN 4711");
    EXPECT_EQ(readFile(numberedPath(first, 2) / "0001001"), "crown on the 12th");

    // An empty notes folder has nothing to set aside.
    fs::remove(folder / "notes" / "0001001");
    dialogs.shown.clear();
    dialogs.files = {(folder / "elsewhere" / "reminders.dat").string()};
    dialogs.yesNo = {true};
    importRemindersDat(access(), ImportSource::DataFile, refill);
    EXPECT_EQ(dialogs.shown.back().detail, "");
    EXPECT_TRUE(fs::is_directory(folder / "notes"));
    EXPECT_EQ(refills, 3);
}

// A backup is this table's own: its reminders keep their notes.
TEST_F(ExportImport, ImportingAnAutoBackupKeepsTheNotes) {
    fs::create_directory(folder / "notes");
    writeBytes(folder / "notes" / "0001002", "ask about the crown");
    ReminderTable backup = tableOf({"current one", "current two"});
    ASSERT_TRUE(writeFile(backup, folder / "reminders.dat_bakup_2-2024", files, dialogs));
    dialogs.files = {(folder / "reminders.dat_bakup_2-2024").string()};
    dialogs.yesNo = {true};
    importRemindersDat(access(), ImportSource::AutoBackup, refill);
    EXPECT_EQ(dialogs.texts(), Names{"Reminders have been successfully imported"});
    EXPECT_EQ(readNotes(dataFile(), table[2].id), "ask about the crown");
}

// The recovery question's Yes picks a backup by hand, the newest automatic one
// having failed: here a damaged data file, a 0-byte newest backup and a good older one.
TEST_F(ExportImport, RecoveryByHandImportsTheChosenBackup) {
    table.clear();
    writeBytes(dataFile(), std::string(700, '\x05'));
    ReminderTable older = tableOf({"from january"});
    ASSERT_TRUE(writeFile(older, folder / "reminders.dat_bakup_1-2024", files, dialogs));
    fs::last_write_time(folder / "reminders.dat_bakup_1-2024", testing::fileTimeOfDay(2024, 1, 1));
    writeBytes(folder / "reminders.dat_bakup_2-2024", "");
    fs::last_write_time(folder / "reminders.dat_bakup_2-2024", testing::fileTimeOfDay(2024, 2, 1));

    dialogs.yesNo = {true, true};
    dialogs.files = {(folder / "reminders.dat_bakup_1-2024").string()};
    offerRecovery(access(), locale, [&] { importRemindersDat(access(), ImportSource::AutoBackup, refill); });

    EXPECT_EQ(dialogs.prompts.at(0).initialFolder, folder.path().string());
    EXPECT_EQ(namesOf(table), Names{"from january"});
    EXPECT_EQ(dialogs.texts(), Names{"Reminders have been successfully imported"});
    EXPECT_EQ(readFile(damagedCopyPath(dataFile())), std::string(700, '\x05'));
}

}  // namespace
}  // namespace quillory
