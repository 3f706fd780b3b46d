#include "engine/store/lifecycle.h"

#include <gtest/gtest.h>

#include "engine/ports/clock.h"
#include "engine/record/simplelocale.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "support/memory_settings_store.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::ScriptedDialogs;

TEST(CommandLine, SwitchesByPositionWithoutRegardToCase) {
    struct Case {
        std::vector<std::string> arguments;
        bool checkmode, reportnothingdue;
    };
    const Case cases[] = {
        {{}, false, false},
        {{"-c"}, true, false},
        {{"-C"}, true, false},
        {{"-c", "-M"}, true, true},
        {{"-C", "-m", "extra"}, true, true},
        {{"-m"}, false, false},
        {{"-m", "-c"}, false, false},
        {{"-cx"}, false, false},
        {{"/c", "-m"}, false, true},  // -m is read, but only a check uses it
    };
    for (const Case& c : cases) {
        const CommandLine flags = parsecommandline(c.arguments);
        EXPECT_EQ(flags.checkmode, c.checkmode) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(flags.reportnothingdue, c.reportnothingdue) << ::testing::PrintToString(c.arguments);
    }
}

struct Fixture {
    ScriptedDialogs dialogs;
    FixedClock clock{45000.5};
    DurableFileReplacer files;
    ReminderTable table;
    Settings settings;
    std::filesystem::path datafilepath;
    ExitFlags flags;

    DataFileAccess access() { return {table, datafilepath, clock, files, dialogs}; }
};

TEST(ShutDown, TheSaveLocationQuestionIsAskedOnlyAfterTheLocationChanged) {
    Fixture f;
    f.flags.saveonexit = false;
    f.flags.saveonexit = decidesaveonexit(false, f.settings, f.dialogs);
    EXPECT_TRUE(f.flags.saveonexit);
    EXPECT_TRUE(f.dialogs.shown.empty());

    f.dialogs.yesno = {true};
    f.flags.saveonexit = decidesaveonexit(true, f.settings, f.dialogs);
    EXPECT_TRUE(f.flags.saveonexit);
    EXPECT_EQ(
        f.dialogs.texts("yesno"),
        std::vector<std::string>{"Warning: Current reminders will be saved to your personal user folder "
                                 "location.\r\rAre you sure you want to proceed with the save?"});
}

TEST(ShutDown, ASecondInstanceWritesNothingAndADeclinedSaveOnlyTheSettings) {
    Fixture f;
    f.datafilepath = std::filesystem::temp_directory_path() / "quillory-never-written.dat";
    std::filesystem::remove(f.datafilepath);
    testing::MemorySettingsStore store;
    f.flags.secondinstance = true;
    writeatexit(f.access(), f.settings, f.flags, store, WindowPlacement{});
    EXPECT_TRUE(store.written.empty());

    f.flags.secondinstance = false;
    f.flags.saveonexit = false;
    writeatexit(f.access(), f.settings, f.flags, store, WindowPlacement{});
    EXPECT_FALSE(store.written.empty());
    EXPECT_FALSE(std::filesystem::exists(f.datafilepath));
}

// A file that start-up cannot take whole is copied aside before the exit writes the
// shorter table over it, and the user is told where.
TEST(StartUp, WhatCannotBeLoadedIsKeptBesideTheTableAndSaid) {
    const std::string record = [] {
        treminder r = samplereminder();
        r.fileversion = currentfileversion;
        return std::string(reinterpret_cast<const char*>(&r), sizeof r);
    }();
    std::string full;
    for (int k = 0; k < maxreminders + 3; ++k) full += record;
    const struct {
        std::string bytes;
        int lastnumreminders;
        const char* copy;  // the copy's suffix
        std::string text, detail;
    } cases[] = {
        {record + record + std::string(300, '\x07'), 2, ".damaged",
         "The Quillory data file ends inside a record: 2 whole reminders were loaded.",
         "The file as it was is kept as @.damaged."},
        {record + record + record, 7, ".damaged",
         "The Quillory data file holds 3 reminders, but 7 when Quillory last ended.",
         "The file as it was is kept as @.damaged."},
        {full, 2000, ".all", "The data file holds 2003 reminders. The file as it was is kept as @.all.",
         "Only the first 2000 reminders were loaded."},
    };
    for (const auto& c : cases) {
        testing::TempFolder temp;
        Fixture f;
        f.datafilepath = temp / "reminders.dat";
        testing::writebytes(f.datafilepath, c.bytes);
        SimpleLocale locale;
        loadreminders(f.access(), locale, c.lastnumreminders);
        const auto at = [&](std::string text) {  // "@" stands for the data file's path
            const auto k = text.find('@');
            return k == std::string::npos ? text : text.replace(k, 1, f.datafilepath.string());
        };
        ASSERT_EQ(f.dialogs.shown.size(), 1u) << c.text;
        EXPECT_EQ(f.dialogs.shown[0].text, at(c.text));
        EXPECT_EQ(f.dialogs.shown[0].detail, at(c.detail));
        testing::MemorySettingsStore store;
        writeatexit(f.access(), f.settings, f.flags, store, WindowPlacement{});
        std::filesystem::path copy = f.datafilepath;
        copy += c.copy;
        EXPECT_EQ(testing::readfile(copy), c.bytes) << c.text;
        EXPECT_EQ(testing::readfile(f.datafilepath).size(), f.table.numreminders * sizeof(treminder));
    }

    // A whole file of as many reminders as at the last exit, or more, is loaded without a word.
    testing::TempFolder temp;
    Fixture f;
    f.datafilepath = temp / "reminders.dat";
    testing::writebytes(f.datafilepath, record + record);
    SimpleLocale locale;
    loadreminders(f.access(), locale, 1);
    EXPECT_TRUE(f.dialogs.shown.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

}  // namespace
}  // namespace quillory
