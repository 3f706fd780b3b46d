// The save of the data file under faults: a folder it may not write to, a full
// disk, and a saving process killed at any moment. Each fault runs in a child
// process, so that a file-size limit, a dropped privilege or a SIGKILL stays there.
#include "platform/durablefile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "engine/store/datafile.h"
#include "support/scripted_dialogs.h"
#include "support/store_fixture.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempFolder;

// A full table whose every record carries tag, so that two such tables differ in every record.
ReminderTable fullTable(const std::string& tag) {
    ReminderTable table;
    for (int k = 1; k <= maxReminders; ++k)
        table.append(testing::namedReminder(tag + " " + std::to_string(k), static_cast<std::uint16_t>(k)));
    return table;
}

std::string bytesOf(ReminderTable table) {
    TempFolder temp;
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    EXPECT_TRUE(writeFile(table, temp / "reminders.dat", files, dialogs));
    return readFile(temp / "reminders.dat");
}

// Runs body in a child process; its exit status (-1 when it did not exit by itself).
int inChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The save in the child: 0 when it was refused with a message naming the file and cause, 1 when
// it claimed success or said something else.
int refusedSave(const fs::path& dataFile, const std::string& cause) {
    ReminderTable table = fullTable("new");
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    const bool saved = writeFile(table, dataFile, files, dialogs);
    return !saved && dialogs.texts() ==
                         std::vector<std::string>{"Cannot save " + dataFile.string() + ": " + cause + "."}
               ? 0
               : 1;
}

struct SaveFault : ::testing::Test {
    TempFolder temp;
    fs::path folder = temp / "data";
    fs::path dataFile = folder / "reminders.dat";
    std::string old = bytesOf(testing::tableOf({"rent", "dentist"}));

    void SetUp() override {
        fs::create_directories(folder);
        testing::writeBytes(dataFile, old);
    }
    // The old table as it was, and no temporary file left behind.
    void expectOldTableKept() {
        EXPECT_EQ(readFile(dataFile), old);
        EXPECT_FALSE(fs::exists(folder / "reminders.dat.saving"));
    }
};

TEST_F(SaveFault, ASaveKeepsTheFilesPermissions) {
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
        fs::permissions(dataFile, mode);
        ReminderTable table = fullTable("new");
        testing::ScriptedDialogs dialogs;
        DurableFileReplacer files;
        ASSERT_TRUE(writeFile(table, dataFile, files, dialogs));
        EXPECT_EQ(fs::status(dataFile).permissions(), mode);
    }
}

TEST(FileHolds, OnlyTheSameBytesToTheLastMatch) {
    TempFolder temp;
    const std::string bytes(70000, 'x');  // more than one piece of the comparison
    testing::writeBytes(temp / "same", bytes);
    std::string last = bytes, first = bytes;
    last.back() = 'y';
    first.front() = 'y';
    EXPECT_TRUE(fileHolds(temp / "same", bytes));
    EXPECT_FALSE(fileHolds(temp / "same", last));
    EXPECT_FALSE(fileHolds(temp / "same", first));
    EXPECT_FALSE(fileHolds(temp / "same", bytes.substr(1)));
    EXPECT_FALSE(fileHolds(temp / "same", bytes + "x"));
    EXPECT_FALSE(fileHolds(temp / "missing", ""));
    fs::create_directories(temp / "folder");
    EXPECT_FALSE(fileHolds(temp / "folder", ""));
    testing::writeBytes(temp / "empty", "");
    EXPECT_TRUE(fileHolds(temp / "empty", ""));
}

// An exit after a check that changed nothing writes nothing, even where it could not.
TEST_F(SaveFault, ASaveOfWhatTheFileHoldsLeavesItInPlace) {
    const auto inode = [this] {
        struct stat s {};
        EXPECT_EQ(::stat(dataFile.c_str(), &s), 0);
        return s.st_ino;
    };
    const auto before = inode();
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    EXPECT_EQ(inChild([this] {
                  if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 2;
                  ReminderTable table = testing::tableOf({"rent", "dentist"});
                  testing::ScriptedDialogs dialogs;
                  DurableFileReplacer files;
                  return writeFile(table, dataFile, files, dialogs) && dialogs.texts().empty() ? 0 : 1;
              }),
              0);
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(inode(), before);
    expectOldTableKept();

    ReminderTable other = testing::tableOf({"rent"});
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(other, dataFile, files, dialogs));
    EXPECT_NE(inode(), before);
    EXPECT_EQ(readFile(dataFile), bytesOf(testing::tableOf({"rent"})));
}

TEST_F(SaveFault, AReadOnlyFolderKeepsTheOldTableAndSaysSo) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    EXPECT_EQ(inChild([this] {
                  // Root writes anywhere: the child becomes an ordinary user first.
                  if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 2;
                  return refusedSave(dataFile, "permission denied");
              }),
              0);
    fs::permissions(folder, fs::perms::owner_all);
    expectOldTableKept();
}

// A file the user made read-only stays as it is, even for an administrator, who could replace it.
TEST_F(SaveFault, AReadOnlyFileIsRefusedAndSaidSo) {
    fs::permissions(dataFile, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(refusedSave(dataFile, "the file is read-only"), 0);
    expectOldTableKept();
    EXPECT_EQ(fs::status(dataFile).permissions(), fs::perms::owner_read | fs::perms::group_read);
}

// A data file kept elsewhere through a link: the target gets the new table, beside itself, and the
// link stays a link. A link to itself, or to a folder not there, is refused and stays as it was.
TEST_F(SaveFault, ALinkIsWrittenThroughToItsTargetAndABrokenOneIsRefused) {
    fs::create_directories(temp / "synced");
    fs::rename(dataFile, temp / "synced/reminders.dat");
    fs::create_symlink(temp / "synced/reminders.dat", dataFile);
    ReminderTable table = fullTable("new");
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, dataFile, files, dialogs));
    EXPECT_TRUE(fs::is_symlink(dataFile));
    EXPECT_EQ(readFile(temp / "synced/reminders.dat"), bytesOf(fullTable("new")));
    EXPECT_FALSE(fs::exists(folder / "reminders.dat.saving"));

    const struct {
        const char* what;
        fs::path target;
        std::string cause;
    } broken[] = {
        {"dangling", temp / "unmounted/reminders.dat",
         "it is a link to " + (temp / "unmounted/reminders.dat").string() +
             ", which cannot be reached: no such file or directory"},
        {"loop", dataFile,
         "it is a link to " + dataFile.string() +
             ", which cannot be reached: too many levels of symbolic links"},
    };
    for (const auto& b : broken) {
        SCOPED_TRACE(b.what);
        fs::remove(dataFile);
        fs::create_symlink(b.target, dataFile);
        EXPECT_EQ(refusedSave(dataFile, b.cause), 0);
        EXPECT_EQ(fs::read_symlink(dataFile), b.target);
        EXPECT_FALSE(fs::exists(temp / "unmounted"));
    }
}

// A real full file system, where one can be mounted (a small tmpfs needs the right to mount).
TEST(FullFileSystem, ASaveThatDoesNotFitKeepsTheOldTableAndSaysNoSpace) {
    TempFolder temp;
    const fs::path mount = temp / "small";
    fs::create_directories(mount);
    const std::string command = "mount -t tmpfs -o size=256k tmpfs '" + mount.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "no right to mount a small file system here";
    const std::string old = bytesOf(testing::tableOf({"rent", "dentist"}));
    testing::writeBytes(mount / "reminders.dat", old);
    const int refused = refusedSave(mount / "reminders.dat", "no space left on device");
    const std::string after = readFile(mount / "reminders.dat");
    const bool leftover = fs::exists(mount / "reminders.dat.saving");
    EXPECT_EQ(std::system(("umount '" + mount.string() + "'").c_str()), 0);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(after, old);
    EXPECT_FALSE(leftover);
}

TEST_F(SaveFault, AFullDiskKeepsTheOldTableAndSaysSo) {
    EXPECT_EQ(inChild([this] {
                  // A file-size limit of 64 KiB: the 1.8 MB table meets it as it would a full disk.
                  ::signal(SIGXFSZ, SIG_IGN);
                  const rlimit limit{64 * 1024, 64 * 1024};
                  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
                  return refusedSave(dataFile, "file too large");
              }),
              0);
    expectOldTableKept();
}

TEST_F(SaveFault, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewTable) {
    const std::string a = bytesOf(fullTable("a")), b = bytesOf(fullTable("b"));
    testing::writeBytes(dataFile, a);
    std::mt19937 random(20240305);
    std::uniform_int_distribution<int> delay(0, 30000);  // microseconds: before, during and after saves
    int seenb = 0;
    for (int run = 0; run < 200; ++run) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Saves the two tables in turn until killed.
            ReminderTable tables[2] = {fullTable("b"), fullTable("a")};
            testing::ScriptedDialogs dialogs;
            DurableFileReplacer files;
            for (int k = 0;; k ^= 1) writeFile(tables[k], dataFile, files, dialogs);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        const std::string now = readFile(dataFile);
        ASSERT_TRUE(now == a || now == b) << "run " << run << ": " << now.size() << " bytes";
        seenb += now == b;
    }
    EXPECT_GT(seenb, 0);  // the children did finish saves, so the kills met them at work
}

}  // namespace
}  // namespace quillory
