#include "engine/store/lifecycle.h"

#include <gtest/gtest.h>

#include "engine/ports/clock.h"
#include "platform/durablefile.h"
#include "support/memory_settings_store.h"
#include "support/scripted_dialogs.h"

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

}  // namespace
}  // namespace quillory
