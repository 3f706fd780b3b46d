#include "engine/store/backups.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>

#include "engine/store/datafile.h"
#include "engine/store/exportimport.h"
#include "support/store_fixture.h"

namespace quillory {
namespace {

using testing::fileTimeOfDay;
using testing::namesOf;
using testing::readFile;
using testing::tableOf;
using testing::writeBytes;

namespace fs = std::filesystem;

class Backups : public ::testing::Test, public testing::StoreFixture {
protected:
    // Writes table as a backup file with the given last-write time.
    fs::path writeBackup(const std::string& name, std::initializer_list<std::string> names,
                         fs::file_time_type time) {
        ReminderTable t = tableOf(names);
        const fs::path path = folder / name;
        EXPECT_TRUE(writeFile(t, path, files, dialogs));
        fs::last_write_time(path, time);
        return path;
    }
    ReminderTable readBack() const {
        ReminderTable t;
        EXPECT_TRUE(readReminders(t, dataFile()).accepted);
        return t;
    }
    std::vector<std::string> backupNames() const {
        std::vector<std::string> names;
        for (const auto& b : listBackups(dataFile())) names.push_back(b.path.filename().string());
        return names;
    }
};

// A user who never starts the program on a 1st still gets one backup a month: the first save of
// a month without one makes it, and later saves that month leave it as it is.
TEST_F(Backups, TheFirstSaveOfAMonthWithoutABackupMakesItAndLaterSavesKeepIt) {
    table = tableOf({"rent", "dentist"});
    writeReminders(table, dataFile(), dayNumber(2024, 3, 2) + 0.9, files, dialogs);
    ASSERT_EQ(backupNames(), std::vector<std::string>{"reminders.dat_bakup_3-2024"});
    const std::string march = readFile(dataFile());
    EXPECT_EQ(readFile(folder / "reminders.dat_bakup_3-2024"), march);
    EXPECT_EQ(march.size(), 2 * sizeof(Reminder));

    table.append(testing::namedReminder("gas", 1003));
    writeReminders(table, dataFile(), dayNumber(2024, 3, 20), files, dialogs);
    EXPECT_EQ(readFile(folder / "reminders.dat_bakup_3-2024"), march);
    EXPECT_EQ(readFile(dataFile()).size(), 3 * sizeof(Reminder));

    writeReminders(table, dataFile(), dayNumber(2024, 4, 2), files, dialogs);
    writeReminders(table, dataFile(), dayNumber(2024, 12, 1), files, dialogs);
    EXPECT_EQ(backupNames(),
              (std::vector<std::string>{"reminders.dat_bakup_12-2024", "reminders.dat_bakup_4-2024",
                                        "reminders.dat_bakup_3-2024"}));
    EXPECT_EQ(readFile(folder / "reminders.dat_bakup_4-2024"), readFile(dataFile()));
    EXPECT_TRUE(dialogs.shown.empty());
}

// The month's backup is the list before the month's first save, and no later save that month
// (nor a restore of that backup) writes it again: deleting 8 of 10 on the 1st keeps all 10 there.
TEST_F(Backups, AMonthsBackupIsTheListBeforeItsFirstSaveAndIsNeverRewritten) {
    std::vector<std::string> ten;
    for (int k = 1; k <= 10; ++k) ten.push_back("r" + std::to_string(k));
    for (const std::string& n : ten)
        table.append(testing::namedReminder(n, static_cast<std::uint16_t>(1000 + table.numReminders() + 1)));
    writeReminders(table, dataFile(), dayNumber(2024, 2, 27), files, dialogs);
    for (int k = 0; k < 8; ++k) {
        table.remove(1);
        writeReminders(table, dataFile(), dayNumber(2024, 3, 1) + 0.1 * (k + 1), files, dialogs);
    }
    ReminderTable backup;
    ASSERT_TRUE(readReminders(backup, folder / "reminders.dat_bakup_3-2024").accepted);
    EXPECT_EQ(namesOf(backup), ten);
    EXPECT_EQ(namesOf(readBack()), (std::vector<std::string>{"r9", "r10"}));

    // A restore of that backup on the same day writes the data file only.
    const std::string march = readFile(folder / "reminders.dat_bakup_3-2024");
    clock.set(dayNumber(2024, 3, 1) + 0.95);
    dialogs.files = {(folder / "reminders.dat_bakup_3-2024").string()};
    dialogs.yesNo = {true};
    importRemindersDat(access(), ImportSource::AutoBackup, {});
    EXPECT_EQ(readFile(folder / "reminders.dat_bakup_3-2024"), march);
    EXPECT_EQ(namesOf(readBack()), ten);
    EXPECT_EQ(dialogs.texts().back(), "Reminders have been successfully imported");
}

// A backup's month is kept for two years: making one removes those 24 months older or more,
// and nothing whose name is of another form.
TEST_F(Backups, MakingAMonthsBackupRemovesThoseOfTwoYearsAgoAndOlder) {
    for (const char* name :
         {"reminders.dat_bakup_3-2022", "reminders.dat_bakup_2-2022", "reminders.dat_bakup_4-2022",
          "reminders.dat_bakup_12-2023", "reminders.dat_bakup_x-2000", "reminders.dat_bakup_1-2020.txt"})
        writeBytes(folder / name, "x");
    table = tableOf({"rent"});
    writeReminders(table, dataFile(), dayNumber(2024, 3, 20), files, dialogs);
    EXPECT_EQ(backupNames(),
              (std::vector<std::string>{"reminders.dat_bakup_3-2024", "reminders.dat_bakup_12-2023",
                                        "reminders.dat_bakup_4-2022", "reminders.dat_bakup_1-2020.txt",
                                        "reminders.dat_bakup_x-2000"}));
}

TEST(NewestBackup, LaterTimeWinsAndEqualTimesKeepTheFirstListed) {
    const auto t1 = testing::fileTimeOfDay(2024, 1, 10), t2 = testing::fileTimeOfDay(2024, 2, 10);
    const std::vector<BackupFile> listed = {{"a", t1}, {"b", t2}, {"c", t2}, {"d", t1}};
    ASSERT_TRUE(newestBackup(listed));
    EXPECT_EQ(newestBackup(listed)->path, "b");
    EXPECT_FALSE(newestBackup({}));
}

TEST_F(Backups, TheSearchSkipsOtherFilesAndBackupsBeingWritten) {
    writeBytes(folder / "reminders.dat_bakup_1-2024", "x");
    writeBytes(folder / "reminders.dat_bakup_2-2024.saving", "x");
    writeBytes(folder / "reminders.dat", "x");
    writeBytes(folder / "other_bakup_1-2024", "x");
    fs::create_directory(folder / "reminders.dat_bakup_folder");
    EXPECT_EQ(backupNames(), std::vector<std::string>{"reminders.dat_bakup_1-2024"});
}

TEST_F(Backups, RecoveryRestoresTheNewestByTimeWhateverItsNameAndSaysSo) {
    writeBackup("reminders.dat_bakup_3-2024", {"older"}, fileTimeOfDay(2023, 12, 1));
    writeBackup("reminders.dat_bakup_12-2023", {"newer", "second"}, fileTimeOfDay(2024, 1, 10));
    const std::string damaged(600, '\x7f');
    writeBytes(dataFile(), damaged);

    bool asked = false;
    offerRecovery(access(), locale, [&] { asked = true; });

    EXPECT_FALSE(asked);
    EXPECT_EQ(dialogs.texts(),
              std::vector<std::string>{"The Quillory data file was corrupt, so reminders have been "
                                       "restored from the most recent auto-backup (dated 10/01/2024)"});
    EXPECT_EQ(namesOf(table), (std::vector<std::string>{"newer", "second"}));
    // The data file now holds the restored table; the damaged one is kept aside.
    EXPECT_EQ(readFile(dataFile()), readFile(folder / "reminders.dat_bakup_12-2023"));
    EXPECT_EQ(readFile(damagedCopyPath(dataFile())), damaged);
    EXPECT_EQ(backupNames().size(), 2u);  // the 5th of a month that has its backup writes none
}

TEST_F(Backups, RecoveryOnTheFirstOfAMonthAlsoWritesThatMonthsBackup) {
    clock.set(dayNumber(2024, 4, 1) + 0.3);
    writeBackup("reminders.dat_bakup_3-2024", {"march"}, fileTimeOfDay(2024, 3, 20));
    writeBytes(dataFile(), "");

    offerRecovery(access(), locale, [] {});
    EXPECT_EQ(dialogs.texts().size(), 1u);
    EXPECT_EQ(readFile(folder / "reminders.dat_bakup_4-2024"), readFile(dataFile()));
    // An empty data file holds nothing worth keeping.
    EXPECT_FALSE(fs::exists(damagedCopyPath(dataFile())));
}

// When no backup serves, the user is asked whether to pick one by hand; nothing
// older is tried automatically and the table is left alone.
TEST_F(Backups, WithoutAUsableNewestBackupTheUserIsAsked) {
    struct Case {
        const char* what;
        std::string newest;  // content of the newest backup; "-" for none at all
    };
    std::string emptyOfRecords(400, '\0');  // version 3.36 where short files keep it, but no whole record
    const double version = 3.36;
    std::memcpy(emptyOfRecords.data() + 232, &version, sizeof version);
    const Case cases[] = {
        {"no backup", "-"},
        {"a 0-byte newest backup", ""},
        {"an unreadable newest backup", std::string(2000, '\x01')},
        {"a newest backup without reminders", emptyOfRecords},
    };
    for (const Case& c : cases) {
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (yes ? ", answered Yes" : ", answered No"));
            testing::TempFolder other;
            testing::ScriptedDialogs asking;
            fs::path otherFile = other / "reminders.dat";
            ReminderTable kept = tableOf({"kept"});
            const DataFileAccess s{kept, otherFile, clock, files, asking};
            if (c.newest != "-") {
                ReminderTable old = tableOf({"older"});
                ASSERT_TRUE(writeFile(old, other / "reminders.dat_bakup_1-2020", files, asking));
                fs::last_write_time(other / "reminders.dat_bakup_1-2020", fileTimeOfDay(2020, 1, 1));
                writeBytes(other / "reminders.dat_bakup_2-2020", c.newest);
                fs::last_write_time(other / "reminders.dat_bakup_2-2020", fileTimeOfDay(2020, 2, 1));
            }
            asking.yesNo = {yes};
            int imports = 0;
            offerRecovery(s, locale, [&] { ++imports; });

            ASSERT_EQ(asking.shown.size(), 1u);
            EXPECT_EQ(asking.shown[0].kind, "yesno");
            EXPECT_EQ(asking.shown[0].text,
                      "It appears that the Quillory data file has been corrupted, and cannot be loaded.");
            EXPECT_EQ(asking.shown[0].detail,
                      "Do you want to attempt to recover the reminders from an automatic backup?");
            EXPECT_EQ(imports, yes ? 1 : 0);
            EXPECT_EQ(namesOf(kept), std::vector<std::string>{"kept"});
            EXPECT_FALSE(fs::exists(otherFile));
        }
    }
}

// Hundreds of backups beside a pipe, a folder, a device and a dangling link of backup names:
// the newest regular file is restored, nothing waits on the pipe, and every file stays.
TEST_F(Backups, AFolderOfHundredsOfBackupsAndOddFilesIsSearchedWithoutHangingOrLoss) {
    const std::string older =
        readFile(writeBackup("reminders.dat_bakup_1-1699", {"older"}, fileTimeOfDay(1999, 1, 1)));
    for (int k = 0; k < 300; ++k) {
        const fs::path path =
            folder / ("reminders.dat_bakup_" + std::to_string(k % 12 + 1) + "-" + std::to_string(1700 + k));
        if (k < 299)
            writeBytes(path, older);  // written plainly: a durable save each would be slow
        else
            writeBackup(path.filename().string(), {"from 299"}, {});
        fs::last_write_time(path, fileTimeOfDay(2000, 1, 1) + std::chrono::hours(24 * k));
    }
#ifndef _WIN32  // a pipe and links to a device and to nothing: POSIX's odd files
    ASSERT_EQ(::mkfifo((folder / "reminders.dat_bakup_pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "reminders.dat_bakup_zero");
    fs::create_symlink(folder / "gone", folder / "reminders.dat_bakup_gone");
#endif
    fs::create_directory(folder / "reminders.dat_bakup_folder");
    writeBytes(dataFile(), std::string(700, '\x05'));
    const auto count = [this] { return std::distance(fs::directory_iterator(folder.path()), {}); };
    const auto before = count();

    EXPECT_EQ(backupNames().size(), 301u);
    clock.set(dayNumber(1999, 12, 20));  // the month of the newest backup, which the restore leaves as it is
    offerRecovery(access(), locale, [] {});
    EXPECT_EQ(namesOf(table), std::vector<std::string>{"from 299"});
    EXPECT_EQ(count(), before + 1);  // the damaged data file's copy
}

// A torn newest backup is restored only when the user takes what can be read.
TEST_F(Backups, ATornNewestBackupIsRestoredOnlyWhenTheUserAgrees) {
    const fs::path backup =
        writeBackup("reminders.dat_bakup_2-2024", {"rent", "dentist"}, fileTimeOfDay(2024, 2, 1));
    writeBytes(backup, readFile(backup) + "torn");
    fs::last_write_time(backup, fileTimeOfDay(2024, 2, 1));
    for (const bool agree : {false, true}) {
        writeBytes(dataFile(), std::string(700, '\x05'));
        dialogs.shown.clear();
        dialogs.yesNo = {agree, false};  // the backup's question, then the offer to pick one by hand
        table = tableOf({"old"});
        offerRecovery(access(), locale, [] {});
        EXPECT_EQ(dialogs.texts("yesno").at(0),
                  "The file ends inside a record: 2 whole reminders can be read.");
        using Names = std::vector<std::string>;
        EXPECT_EQ(namesOf(table), agree ? (Names{"rent", "dentist"}) : (Names{"old"}));
        EXPECT_EQ(dialogs.texts("yesno").size(), agree ? 1u : 2u);
    }
}

}  // namespace
}  // namespace quillory
