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
using testing::readfile;
using testing::TempFolder;

// A full table whose every record carries tag, so that two such tables differ in every record.
ReminderTable fulltable(const std::string& tag) {
    ReminderTable table;
    for (int k = 1; k <= maxreminders; ++k)
        table.append(testing::namedreminder(tag + " " + std::to_string(k), static_cast<std::uint16_t>(k)));
    return table;
}

std::string bytesof(ReminderTable table) {
    TempFolder temp;
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    EXPECT_TRUE(writefile(table, temp / "reminders.dat", files, dialogs));
    return readfile(temp / "reminders.dat");
}

// Runs body in a child process; its exit status (-1 when it did not exit by itself).
int inchild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The save in the child: 0 when it was refused with the warning, 1 when it claimed success.
int refusedsave(const fs::path& datafile) {
    ReminderTable table = fulltable("new");
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    const bool saved = writefile(table, datafile, files, dialogs);
    return !saved && dialogs.texts() == std::vector<std::string>{"Warning: Cannot save data file"} ? 0 : 1;
}

struct SaveFault : ::testing::Test {
    TempFolder temp;
    fs::path folder = temp / "data";
    fs::path datafile = folder / "reminders.dat";
    std::string old = bytesof(testing::tableof({"rent", "dentist"}));

    void SetUp() override {
        fs::create_directories(folder);
        testing::writebytes(datafile, old);
    }
    // The old table as it was, and no temporary file left behind.
    void expectoldtablekept() {
        EXPECT_EQ(readfile(datafile), old);
        EXPECT_FALSE(fs::exists(folder / "reminders.dat.saving"));
    }
};

TEST_F(SaveFault, ASaveKeepsTheFilesPermissions) {
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
        fs::permissions(datafile, mode);
        ReminderTable table = fulltable("new");
        testing::ScriptedDialogs dialogs;
        DurableFileReplacer files;
        ASSERT_TRUE(writefile(table, datafile, files, dialogs));
        EXPECT_EQ(fs::status(datafile).permissions(), mode);
    }
}

TEST(FileHolds, OnlyTheSameBytesToTheLastMatch) {
    TempFolder temp;
    const std::string bytes(70000, 'x');  // more than one piece of the comparison
    testing::writebytes(temp / "same", bytes);
    std::string last = bytes, first = bytes;
    last.back() = 'y';
    first.front() = 'y';
    EXPECT_TRUE(fileholds(temp / "same", bytes));
    EXPECT_FALSE(fileholds(temp / "same", last));
    EXPECT_FALSE(fileholds(temp / "same", first));
    EXPECT_FALSE(fileholds(temp / "same", bytes.substr(1)));
    EXPECT_FALSE(fileholds(temp / "same", bytes + "x"));
    EXPECT_FALSE(fileholds(temp / "missing", ""));
    fs::create_directories(temp / "folder");
    EXPECT_FALSE(fileholds(temp / "folder", ""));
    testing::writebytes(temp / "empty", "");
    EXPECT_TRUE(fileholds(temp / "empty", ""));
}

// An exit after a check that changed nothing writes nothing, even where it could not.
TEST_F(SaveFault, ASaveOfWhatTheFileHoldsLeavesItInPlace) {
    const auto inode = [this] {
        struct stat s {};
        EXPECT_EQ(::stat(datafile.c_str(), &s), 0);
        return s.st_ino;
    };
    const auto before = inode();
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    EXPECT_EQ(inchild([this] {
                  if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 2;
                  ReminderTable table = testing::tableof({"rent", "dentist"});
                  testing::ScriptedDialogs dialogs;
                  DurableFileReplacer files;
                  return writefile(table, datafile, files, dialogs) && dialogs.texts().empty() ? 0 : 1;
              }),
              0);
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(inode(), before);
    expectoldtablekept();

    ReminderTable other = testing::tableof({"rent"});
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writefile(other, datafile, files, dialogs));
    EXPECT_NE(inode(), before);
    EXPECT_EQ(readfile(datafile), bytesof(testing::tableof({"rent"})));
}

TEST_F(SaveFault, AReadOnlyFolderKeepsTheOldTableAndSaysSo) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    EXPECT_EQ(inchild([this] {
                  // Root writes anywhere: the child becomes an ordinary user first.
                  if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 2;
                  return refusedsave(datafile);
              }),
              0);
    fs::permissions(folder, fs::perms::owner_all);
    expectoldtablekept();
}

TEST_F(SaveFault, AFullDiskKeepsTheOldTableAndSaysSo) {
    EXPECT_EQ(inchild([this] {
                  // A file-size limit of 64 KiB: the 1.8 MB table meets it as it would a full disk.
                  ::signal(SIGXFSZ, SIG_IGN);
                  const rlimit limit{64 * 1024, 64 * 1024};
                  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
                  return refusedsave(datafile);
              }),
              0);
    expectoldtablekept();
}

TEST_F(SaveFault, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewTable) {
    const std::string a = bytesof(fulltable("a")), b = bytesof(fulltable("b"));
    testing::writebytes(datafile, a);
    std::mt19937 random(20240305);
    std::uniform_int_distribution<int> delay(0, 30000);  // microseconds: before, during and after saves
    int seenb = 0;
    for (int run = 0; run < 200; ++run) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Saves the two tables in turn until killed.
            ReminderTable tables[2] = {fulltable("b"), fulltable("a")};
            testing::ScriptedDialogs dialogs;
            DurableFileReplacer files;
            for (int k = 0;; k ^= 1) writefile(tables[k], datafile, files, dialogs);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        const std::string now = readfile(datafile);
        ASSERT_TRUE(now == a || now == b) << "run " << run << ": " << now.size() << " bytes";
        seenb += now == b;
    }
    EXPECT_GT(seenb, 0);  // the children did finish saves, so the kills met them at work
}

}  // namespace
}  // namespace quillory
