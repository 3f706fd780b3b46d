#include "engine/settings/registry.h"

#include <gtest/gtest.h>

#include "engine/record/reminder.h"
#include "support/memory_settings_store.h"

namespace quillory {
namespace {

using testing::MemorySettingsStore;

constexpr int screenwidth = 1920;

struct Fixture {
    Settings settings;
    WindowPlacement placement;
    ReminderTable table;
    ExitFlags flags;
};

TEST(Registry, IntegersAreWholeDecimalNumbersWithinRange) {
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"12", 12},
        {"  -3000", -3000},
        {"+5", 5},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},
        {"1099511627776", {}},
        {"12 ", {}},
        {"", {}},
        {"-", {}},
        {"1.5", {}},
        {"0x10", {}},
        {"abc", {}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(parseinteger(text), expected) << '"' << text << '"';
}

TEST(Registry, AMissingKeyKeepsEveryDefault) {
    Fixture f;
    f.placement.Left = 77;
    MemorySettingsStore store;
    store.values = {{"Left", "5"}};  // values without their key are never read
    readregistry(store, f.settings, f.placement, screenwidth);
    EXPECT_EQ(f.placement.Left, 77);
    EXPECT_FALSE(f.placement.hasLeft);
    EXPECT_TRUE(f.settings.UseList);
    EXPECT_EQ(f.settings.RemFormWidth, 800);
}

TEST(Registry, ReadsEveryValueWithItsOwnRule) {
    Fixture f;
    MemorySettingsStore store{{"Left", "5"},
                              {"Top", "-7"},
                              {"Width", "700"},
                              {"Height", "500"},
                              {"StartWeekWithSunday", "1"},
                              {"BottomRight", "1yes"},  // first character decides
                              {"DoNotDisplayOverFullscreen", "0"},
                              {"LargerList", "1yes"},  // must be exactly "1"
                              {"UseList", ""},
                              {"RemFormWidth", "5000"},
                              {"SeparateUsers", "0"},
                              {"SpecifyLocation", "1"},
                              {"SpecifiedLocation", "/media/stick/reminders"},
                              {"LastNumReminders", "12"}};
    readregistry(store, f.settings, f.placement, screenwidth);
    const WindowPlacement& p = f.placement;
    const Settings& s = f.settings;
    EXPECT_FALSE(p.MAX);
    EXPECT_TRUE(p.hasLeft && p.hasTop && p.hasWidth && p.hasHeight);
    EXPECT_EQ(p.Left, 5);
    EXPECT_EQ(p.Top, -7);
    EXPECT_EQ(p.Width, 700);
    EXPECT_EQ(p.Height, 500);
    EXPECT_TRUE(s.StartWeekWithSunday);
    EXPECT_TRUE(s.BottomRight);
    EXPECT_FALSE(s.DoNotDisplayOverFullscreen);
    EXPECT_FALSE(s.LargerList);
    EXPECT_FALSE(s.UseList);
    EXPECT_EQ(s.RemFormWidth, screenwidth);
    EXPECT_FALSE(s.SeparateUsers);
    EXPECT_TRUE(s.SpecifyLocation);
    EXPECT_EQ(s.SpecifiedLocation, "/media/stick/reminders");
    EXPECT_EQ(s.LastNumReminders, 12);
}

TEST(Registry, MaximisedWindowsSkipTheEdges) {
    {
        Fixture f;
        MemorySettingsStore store{{"MAX", "1"}, {"Left", "5"}, {"Width", "bad"}, {"BottomRight", "1"}};
        readregistry(store, f.settings, f.placement, screenwidth);
        EXPECT_TRUE(f.placement.MAX);
        EXPECT_FALSE(f.placement.hasLeft);
        EXPECT_TRUE(f.settings.BottomRight);  // the bad Width was never read
    }
    {
        Fixture f;
        MemorySettingsStore store{{"MAX", "1 "}, {"Width", "1920"}, {"Height", "600"}};
        readregistry(store, f.settings, f.placement, screenwidth);
        EXPECT_TRUE(f.placement.MAX);
        EXPECT_FALSE(f.placement.hasWidth);
        EXPECT_EQ(f.placement.Height, 600);
    }
}

TEST(Registry, ABadIntegerEndsTheReading) {
    const char* stages[] = {"Left", "Top", "Width", "Height", "RemFormWidth"};
    for (const char* bad : stages) {
        SCOPED_TRACE(bad);
        Fixture f;
        MemorySettingsStore store{{"Left", "5"},          {"Top", "6"},
                                  {"Width", "700"},       {"Height", "500"},
                                  {"BottomRight", "1"},   {"RemFormWidth", "900"},
                                  {"SeparateUsers", "0"}, {"LastNumReminders", "9"}};
        store.values[bad] = "wide";
        readregistry(store, f.settings, f.placement, screenwidth);
        const bool placementdone = std::string(bad) == "RemFormWidth";
        EXPECT_EQ(f.settings.BottomRight, placementdone);
        EXPECT_TRUE(f.settings.SeparateUsers);  // after the bad value: the default
        EXPECT_EQ(f.settings.LastNumReminders, 0);
        EXPECT_EQ(f.placement.hasLeft, std::string(bad) != "Left");
    }
}

// Integers no window of the program can have had are not applied: the centred placement
// stays, and the values after them are still read.
TEST(Registry, PlacementsOutsideWhatAWindowCanHaveAreNotApplied) {
    const struct {
        const char* name;
        const char* value;
    } cases[] = {{"Left", "100000"},   {"Left", "-2147483648"}, {"Top", "40000"},   {"Top", "-40000"},
                 {"Width", "100000"},  {"Width", "0"},          {"Width", "-700"},  {"Width", "1921"},
                 {"Height", "100000"}, {"Height", "0"},         {"Height", "-500"}, {"Height", "1081"}};
    for (const auto& c : cases) {
        Fixture f;
        f.placement = {false, true, true, true, true, 560, 240, 800, 600};  // centred by the start-up
        MemorySettingsStore store{
            {"Left", "5"}, {"Top", "6"}, {"Width", "700"}, {"Height", "500"}, {"SeparateUsers", "0"}};
        store.values[c.name] = c.value;
        readregistry(store, f.settings, f.placement, screenwidth, 1080);
        const std::string name = c.name;
        const WindowPlacement& p = f.placement;
        EXPECT_EQ(p.Left, name == "Left" ? 560 : 5) << name << "=" << c.value;
        EXPECT_EQ(p.Top, name == "Top" ? 240 : 6) << name << "=" << c.value;
        EXPECT_EQ(p.Width, name == "Width" ? 800 : 700) << name << "=" << c.value;
        EXPECT_EQ(p.Height, name == "Height" ? 600 : 500) << name << "=" << c.value;
        EXPECT_FALSE(p.MAX);
        EXPECT_FALSE(f.settings.SeparateUsers) << "read on after " << name;
    }
    for (const char* width : {"-3", "0"}) {
        Fixture f;
        MemorySettingsStore store{{"RemFormWidth", width}};
        readregistry(store, f.settings, f.placement, screenwidth, 1080);
        EXPECT_EQ(f.settings.RemFormWidth, 800) << width;
    }
}

TEST(Registry, LastNumRemindersIsA32BitIntegerAndUnreadableGivesZero) {
    const std::pair<const char*, std::int32_t> cases[] = {{"0", 0}, {"2000", 2000}, {"4294967295", -1},
                                                          {"x", 0}, {"", 0},        {"4294967296", 0}};
    for (const auto& [text, expected] : cases) {
        Fixture f;
        f.settings.LastNumReminders = 5;
        MemorySettingsStore store{{"LastNumReminders", text}};
        readregistry(store, f.settings, f.placement, screenwidth);
        EXPECT_EQ(f.settings.LastNumReminders, expected) << text;
    }
}

WindowPlacement placement(int left, int top, int width, int height, bool maximised) {
    WindowPlacement p;
    p.Left = left;
    p.Top = top;
    p.Width = width;
    p.Height = height;
    p.MAX = maximised;
    return p;
}

TEST(Registry, WritesBothGroupsInOrderAndTheCountAsAnInteger) {
    Fixture f;
    f.table.append(samplereminder());
    f.table.append(samplereminder());
    f.settings.BottomRight = true;
    f.settings.SpecifiedLocation = "/data";
    MemorySettingsStore store;
    writeregistry(store, f.settings, f.table.numreminders, placement(10, 20, 800, 600, true), f.flags);
    EXPECT_EQ(store.written, (std::vector<std::string>{
                                 "Left", "Top", "Width", "Height", "StartWeekWithSunday", "UseList", "MAX",
                                 "BottomRight", "DoNotDisplayOverFullscreen", "RemFormWidth", "SeparateUsers",
                                 "SpecifyLocation", "SpecifiedLocation", "LastNumReminders", "LargerList"}));
    EXPECT_EQ(store.values["Left"], "10");
    EXPECT_EQ(store.values["MAX"], "1");
    EXPECT_EQ(store.values["BottomRight"], "1");
    EXPECT_EQ(store.values["UseList"], "1");
    EXPECT_EQ(store.values["LargerList"], "0");
    EXPECT_EQ(store.values["SpecifiedLocation"], "/data");
    EXPECT_EQ(store.values["LastNumReminders"], "2");
    EXPECT_EQ(store.integers, std::set<std::string>{"LastNumReminders"});

    // What was written reads back as it was.
    Fixture back;
    readregistry(store, back.settings, back.placement, screenwidth);
    EXPECT_TRUE(back.placement.MAX);
    EXPECT_TRUE(back.settings.BottomRight);
    EXPECT_EQ(back.settings.LastNumReminders, 2);
}

TEST(Registry, CheckModeKeepsThePlacementAndARemovableDriveWritesNothing) {
    Fixture f;
    f.flags.checkmode = true;
    MemorySettingsStore store{{"Left", "10"}, {"UseList", "0"}};
    writeregistry(store, f.settings, f.table.numreminders, placement(-3000, 0, 100, 100, false), f.flags);
    EXPECT_EQ(store.written,
              (std::vector<std::string>{"RemFormWidth", "SeparateUsers", "SpecifyLocation",
                                        "SpecifiedLocation", "LastNumReminders", "LargerList"}));
    EXPECT_EQ(store.values["Left"], "10");
    EXPECT_EQ(store.values["UseList"], "0");

    Fixture removable;
    removable.flags.removabledrive = true;
    MemorySettingsStore untouched;
    writeregistry(untouched, removable.settings, removable.table.numreminders, placement(1, 2, 3, 4, false),
                  removable.flags);
    EXPECT_FALSE(untouched.exists);
    EXPECT_TRUE(untouched.written.empty());

    MemorySettingsStore locked;
    locked.cannotcreate = true;
    writeregistry(locked, f.settings, f.table.numreminders, placement(1, 2, 3, 4, false), f.flags);
    EXPECT_TRUE(locked.written.empty());
}

}  // namespace
}  // namespace quillory
