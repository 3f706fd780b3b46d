#include "engine/store/lifecycle.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ports/clock.h"
#include "engine/record/simplelocale.h"
#include "engine/store/backups.h"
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
        bool checkMode, reportNothingDue;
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
        const CommandLine flags = parseCommandLine(c.arguments);
        EXPECT_EQ(flags.checkMode, c.checkMode) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(flags.reportNothingDue, c.reportNothingDue) << ::testing::PrintToString(c.arguments);
    }
}

struct Fixture {
    ScriptedDialogs dialogs;
    FixedClock clock{45000.5};
    DurableFileReplacer files;
    ReminderTable table;
    Settings settings;
    std::filesystem::path dataFilePath;
    ExitFlags flags;

    DataFileAccess access() { return {table, dataFilePath, clock, files, dialogs}; }
};

TEST(ShutDown, TheSaveLocationQuestionIsAskedOnlyAfterTheLocationChanged) {
    Fixture f;
    f.flags.saveOnExit = false;
    f.flags.saveOnExit = decideSaveOnExit(false, f.settings, f.dialogs);
    EXPECT_TRUE(f.flags.saveOnExit);
    EXPECT_TRUE(f.dialogs.shown.empty());

    f.dialogs.yesNo = {true};
    f.flags.saveOnExit = decideSaveOnExit(true, f.settings, f.dialogs);
    EXPECT_TRUE(f.flags.saveOnExit);
    EXPECT_EQ(
        f.dialogs.texts("yesno"),
        std::vector<std::string>{"Warning: Current reminders will be saved to your personal user folder "
                                 "location.\r\rAre you sure you want to proceed with the save?"});
}

TEST(ShutDown, ASecondInstanceWritesNothingAndADeclinedSaveOnlyTheSettings) {
    Fixture f;
    f.dataFilePath = std::filesystem::temp_directory_path() / "quillory-never-written.dat";
    std::filesystem::remove(f.dataFilePath);
    testing::MemorySettingsStore store;
    f.flags.secondInstance = true;
    writeAtExit(f.access(), f.settings, f.flags, store, WindowPlacement{});
    EXPECT_TRUE(store.written.empty());

    f.flags.secondInstance = false;
    f.flags.saveOnExit = false;
    writeAtExit(f.access(), f.settings, f.flags, store, WindowPlacement{});
    EXPECT_FALSE(store.written.empty());
    EXPECT_FALSE(std::filesystem::exists(f.dataFilePath));
}

// A file that start-up cannot take whole is copied aside before the exit writes the
// shorter table over it, and the user is told where.
TEST(StartUp, WhatCannotBeLoadedIsKeptBesideTheTableAndSaid) {
    const std::string record = [] {
        Reminder r = sampleReminder();
        r.fileVersion = currentFileVersion;
        return std::string(reinterpret_cast<const char*>(&r), sizeof r);
    }();
    std::string full;
    for (int k = 0; k < maxReminders + 3; ++k) full += record;
    const struct {
        std::string bytes;
        int lastNumReminders;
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
        f.dataFilePath = temp / "reminders.dat";
        testing::writeBytes(f.dataFilePath, c.bytes);
        SimpleLocale locale;
        loadReminders(f.access(), locale, c.lastNumReminders);
        const auto at = [&](std::string text) {  // "@" stands for the data file's path
            const auto k = text.find('@');
            return k == std::string::npos ? text : text.replace(k, 1, f.dataFilePath.string());
        };
        ASSERT_EQ(f.dialogs.shown.size(), 1u) << c.text;
        EXPECT_EQ(f.dialogs.shown[0].text, at(c.text));
        EXPECT_EQ(f.dialogs.shown[0].detail, at(c.detail));
        testing::MemorySettingsStore store;
        writeAtExit(f.access(), f.settings, f.flags, store, WindowPlacement{});
        std::filesystem::path copy = f.dataFilePath;
        copy += c.copy;
        EXPECT_EQ(testing::readFile(copy), c.bytes) << c.text;
        EXPECT_EQ(testing::readFile(f.dataFilePath).size(), f.table.numReminders() * sizeof(Reminder));
    }

    // A whole file of as many reminders as at the last exit, or more, is loaded without a word.
    testing::TempFolder temp;
    Fixture f;
    f.dataFilePath = temp / "reminders.dat";
    testing::writeBytes(f.dataFilePath, record + record);
    SimpleLocale locale;
    loadReminders(f.access(), locale, 1);
    EXPECT_TRUE(f.dialogs.shown.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

// Every file that start-up cannot take whole gets a copy of its own: a later one never replaces
// the copy of an earlier one, the same bytes are kept once, and the message names the copy.
TEST(StartUp, ALaterFileThatCannotBeLoadedIsKeptBesideTheEarlierCopies) {
    const auto recordNamed = [](const char* name) {
        Reminder r = sampleReminder();
        setFieldText(r.name, name);
        r.fileVersion = currentFileVersion;
        return std::string(reinterpret_cast<const char*>(&r), sizeof r);
    };
    const auto oversized = [&](const char* name) {
        std::string bytes;
        for (int k = 0; k < maxReminders + 2; ++k) bytes += recordNamed(name);
        return bytes;
    };
    const auto torn = [&](const char* name) { return recordNamed(name) + std::string(100, '\x07'); };
    const struct {
        const char* suffix;
        std::function<std::string(const char*)> bytesOf;
    } cases[] = {{".all", oversized}, {".damaged", torn}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        testing::TempFolder temp;
        const std::filesystem::path dataFile = temp / "reminders.dat";
        std::filesystem::path wanted = dataFile;
        wanted += c.suffix;
        const char* names[] = {"first", "second", "third"};
        for (int run = 0; run < 3; ++run) {
            Fixture f;
            f.dataFilePath = dataFile;
            testing::writeBytes(dataFile, c.bytesOf(names[run]));
            SimpleLocale locale;
            loadReminders(f.access(), locale, 1);
            const std::filesystem::path copy = numberedPath(wanted, run + 1);
            ASSERT_EQ(f.dialogs.shown.size(), 1u);
            const std::string said = f.dialogs.shown[0].text + f.dialogs.shown[0].detail;
            EXPECT_NE(said.find("kept as " + copy.string() + "."), std::string::npos) << said;
            testing::MemorySettingsStore store;
            writeAtExit(f.access(), f.settings, f.flags, store, WindowPlacement{});
        }
        for (int run = 0; run < 3; ++run)
            EXPECT_EQ(testing::readFile(numberedPath(wanted, run + 1)), c.bytesOf(names[run]));
        // A start that fails on the same bytes again (a crash loop) names the copy it has.
        for (int again = 0; again < 3; ++again) {
            Fixture f;
            f.dataFilePath = dataFile;
            testing::writeBytes(dataFile, c.bytesOf(names[1]));
            SimpleLocale locale;
            loadReminders(f.access(), locale, 1);
            ASSERT_EQ(f.dialogs.shown.size(), 1u);
            const std::string said = f.dialogs.shown[0].text + f.dialogs.shown[0].detail;
            EXPECT_NE(said.find("kept as " + numberedPath(wanted, 2).string() + "."), std::string::npos)
                << said;
        }
        EXPECT_FALSE(std::filesystem::exists(numberedPath(wanted, 4)));
    }
}

}  // namespace
}  // namespace quillory
