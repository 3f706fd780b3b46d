// quillory-cli and a data file it cannot reach: a link to a drive not mounted, a link that leads
// round in a loop, a folder or a pipe in its place, and a settings file it cannot read. Each is
// named as what it is, and nothing is written in its place; a link to a file is written through.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "support/runcli.h"
#include "support/scripted_dialogs.h"
#include "support/store_fixture.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::quotedarg;
using testing::readFile;
using testing::runCli;
using testing::TempFolder;

namespace fs = std::filesystem;

const std::string oneEvent =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:1\r\nDTSTAMP:20250101T000000Z\r\n"
    "DTSTART;VALUE=DATE:20250315\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Mum\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

TEST(CliPlaces, WhatIsNoDataFileIsNamedAndNothingIsWrittenInItsPlace) {
    TempFolder temp;
    const fs::path dataFile = temp / "reminders.dat";
    const struct {
        const char* what;
        std::function<void()> make;
        std::string says;
    } cases[] = {
        {"a dangling link", [&] { fs::create_symlink(temp / "usb/reminders.dat", dataFile); },
         "it is a link to " + (temp / "usb/reminders.dat").string() +
             ", which cannot be reached: no such file or directory"},
        {"a loop", [&] { fs::create_symlink(dataFile, dataFile); },
         "it is a link to " + dataFile.string() +
             ", which cannot be reached: too many levels of symbolic links"},
        {"a folder", [&] { fs::create_directory(dataFile); }, "it is a folder, not a file"},
        {"a FIFO", [&] { ::mkfifo(dataFile.c_str(), 0600); }, "it is a named pipe (FIFO), not a file"},
    };
    testing::writeBytes(temp / "one.ics", oneEvent);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dataFile);
        c.make();
        const std::string said =
            "quillory-cli: cannot reach the data file " + dataFile.string() + ": " + c.says + "\n";
        const auto dump = runCli(temp, "--data " + quotedarg(dataFile) + " dump");
        EXPECT_EQ(dump.status, 2);
        EXPECT_EQ(dump.err, said);
        const auto import =
            runCli(temp, "--data " + quotedarg(dataFile) + " import-ics " + quotedarg(temp / "one.ics"));
        EXPECT_EQ(import.status, 2);
        EXPECT_EQ(import.err, said);
        EXPECT_FALSE(fs::exists(temp / "usb"));
        EXPECT_FALSE(fs::exists(temp / "reminders.dat.saving"));
    }
}

TEST(CliPlaces, AnImportThroughALinkWritesItsTargetAndTheLinkStays) {
    TempFolder temp;
    fs::create_directories(temp / "synced");
    ReminderTable table = testing::tableOf({"rent"});
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, temp / "synced/reminders.dat", files, dialogs));
    fs::create_symlink(temp / "synced/reminders.dat", temp / "reminders.dat");
    testing::writeBytes(temp / "one.ics", oneEvent);
    const auto r = runCli(
        temp, "--data " + quotedarg(temp / "reminders.dat") + " import-ics " + quotedarg(temp / "one.ics"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(temp / "reminders.dat"));
    ReminderTable after;
    ASSERT_TRUE(readReminders(after, temp / "synced/reminders.dat").accepted);
    EXPECT_EQ(testing::namesOf(after), (std::vector<std::string>{"rent", "Mum"}));
}

// A settings file that is a folder: which data file Quillory uses is not known, so none is taken.
TEST(CliPlaces, ASettingsFileThatIsAFolderIsNamedAndNoDataFileIsGuessed) {
    TempFolder temp;
    const fs::path settings = temp / "config/Brenvolt/Quillory.ini";
    fs::create_directories(settings);
    const auto r = runCli(temp, "dump",
                          "XDG_CONFIG_HOME='" + (temp / "config").string() + "' XDG_DATA_HOME='" +
                              (temp / "data").string() + "' ");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "quillory-cli: cannot read the settings file " + settings.string() +
                         ": it is a folder, not a file (--data names the data file)\n");
    EXPECT_FALSE(fs::exists(temp / "data"));
}

}  // namespace
}  // namespace quillory
