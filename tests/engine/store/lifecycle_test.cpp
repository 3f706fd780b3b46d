#include "engine/store/lifecycle.h"

#include <gtest/gtest.h>

#include "engine/record/simplelocale.h"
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
        RunFlags flags;
        parsecommandline(c.arguments, flags);
        EXPECT_EQ(flags.checkmode, c.checkmode) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(flags.reportnothingdue, c.reportnothingdue) << ::testing::PrintToString(c.arguments);
    }
}

struct Fixture {
    ScriptedDialogs dialogs;
    FixedClock clock{45000.5};
    SimpleLocale locale;
    ProgramState state{dialogs, clock, locale};
};

TEST(ShutDown, TheSaveLocationQuestionIsAskedOnlyAfterTheLocationChanged) {
    Fixture f;
    f.state.flags.saveonexit = false;
    decidesaveonexit(f.state);
    EXPECT_TRUE(f.state.flags.saveonexit);
    EXPECT_TRUE(f.dialogs.shown.empty());

    f.state.flags.locationchanged = true;
    f.dialogs.yesno = {true};
    decidesaveonexit(f.state);
    EXPECT_TRUE(f.state.flags.saveonexit);
    EXPECT_EQ(
        f.dialogs.texts("yesno"),
        std::vector<std::string>{"Warning: Current reminders will be saved to your personal user folder "
                                 "location.\r\rAre you sure you want to proceed with the save?"});
}

TEST(ShutDown, ASecondInstanceWritesNothingAndADeclinedSaveOnlyTheSettings) {
    Fixture f;
    f.state.flags.datafilepath = std::filesystem::temp_directory_path() / "quillory-never-written.dat";
    std::filesystem::remove(f.state.flags.datafilepath);
    testing::MemorySettingsStore store;
    f.state.flags.secondinstance = true;
    writeatexit(f.state, store, WindowPlacement{});
    EXPECT_TRUE(store.written.empty());

    f.state.flags.secondinstance = false;
    f.state.flags.saveonexit = false;
    writeatexit(f.state, store, WindowPlacement{});
    EXPECT_FALSE(store.written.empty());
    EXPECT_FALSE(std::filesystem::exists(f.state.flags.datafilepath));
}

}  // namespace
}  // namespace quillory
