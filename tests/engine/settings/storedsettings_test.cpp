#include "engine/settings/storedsettings.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <variant>

#include "engine/record/reminder.h"
#include "support/memory_settings_store.h"

namespace quillory {
namespace {

using testing::MemorySettingsStore;

constexpr int screenWidth = 1920;

struct Fixture {
    Settings settings;
    WindowPlacement placement;
    ReminderTable table;
    ExitFlags flags;
};

TEST(StoredSettings, IntegersAreWholeDecimalNumbersWithinRange) {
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
    for (const auto& [text, expected] : cases) EXPECT_EQ(parseInteger(text), expected) << '"' << text << '"';
}

TEST(StoredSettings, AMissingKeyKeepsEveryDefault) {
    Fixture f;
    f.placement.left = 77;
    MemorySettingsStore store;
    store.values = {{"Left", "5"}};  // values without their key are never read
    readStoredSettings(store, f.settings, f.placement, screenWidth);
    EXPECT_EQ(f.placement.left, 77);
    EXPECT_FALSE(f.placement.hasLeft);
    EXPECT_TRUE(f.settings.useList);
    EXPECT_EQ(f.settings.remFormWidth, 800);
}

TEST(StoredSettings, ReadsEveryValueWithItsOwnRule) {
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
    readStoredSettings(store, f.settings, f.placement, screenWidth);
    const WindowPlacement& p = f.placement;
    const Settings& s = f.settings;
    EXPECT_FALSE(p.max);
    EXPECT_TRUE(p.hasLeft && p.hasTop && p.hasWidth && p.hasHeight);
    EXPECT_EQ(p.left, 5);
    EXPECT_EQ(p.top, -7);
    EXPECT_EQ(p.width, 700);
    EXPECT_EQ(p.height, 500);
    EXPECT_TRUE(s.startWeekWithSunday);
    EXPECT_TRUE(s.bottomRight);
    EXPECT_FALSE(s.doNotDisplayOverFullScreen);
    EXPECT_FALSE(s.largerList);
    EXPECT_FALSE(s.useList);
    EXPECT_EQ(s.remFormWidth, screenWidth);
    EXPECT_FALSE(s.separateUsers);
    EXPECT_TRUE(s.specifyLocation);
    EXPECT_EQ(s.specifiedLocation, "/media/stick/reminders");
    EXPECT_EQ(s.lastNumReminders, 12);
}

// Each stored option on its own, changed from its default: written at an exit and read at the next
// start, it comes back, and only it changes (a line of the table with the wrong member or kind shows).
TEST(StoredSettings, EachStoredOptionReadsBackOnItsOwn) {
    for (const StoredValue& value : storedValues) {
        if (value.kind == ValueKind::Maximised) continue;  // the placement's, read with it
        Settings changed;
        std::visit(
            [&](auto member) {
                using Member = decltype(member);
                if constexpr (std::is_same_v<Member, bool Settings::*>) changed.*member = !(changed.*member);
                if constexpr (std::is_same_v<Member, std::int32_t Settings::*>) changed.*member = 1234;
                if constexpr (std::is_same_v<Member, std::string Settings::*>)
                    changed.*member = value.kind == ValueKind::Language ? "de" : "07:05";
            },
            value.member);
        MemorySettingsStore store;
        writeStoredSettings(store, changed, changed.lastNumReminders, {}, ExitFlags{});
        writeCalendarSettings(store, changed, ExitFlags{});
        EXPECT_TRUE(store.values.count(std::string(value.key))) << value.key;
        Fixture back;
        readStoredSettings(store, back.settings, back.placement, screenWidth);
        readCalendarSettings(store, back.settings);
        EXPECT_NE(changed, Settings{}) << value.key;
        EXPECT_EQ(back.settings, changed) << value.key;
    }
}

// The language comes back as chosen; a store without it, or with a language this version does not
// offer, follows the desktop. Only a choice writes the key, and going back to the desktop's empties it.
TEST(StoredSettings, TheLanguageIsWrittenOnlyOnceChosenAndAnUnknownOneIsTheDesktops) {
    const struct {
        std::optional<std::string> stored;
        const char* read;
    } cases[] = {
        {std::nullopt, ""}, {"de", "de"},  {"fr", "fr"}, {"en", "en"}, {"", ""},
        {"DE", ""},         {"de_DE", ""}, {"es", ""},   {" de", ""},
    };
    for (const auto& c : cases) {
        MemorySettingsStore store{{"UseList", "1"}};
        if (c.stored) store.values["Language"] = *c.stored;
        EXPECT_EQ(storedLanguage(store), c.read) << c.stored.value_or("(none)");
        Fixture read;
        readStoredSettings(store, read.settings, read.placement, screenWidth);
        EXPECT_EQ(read.settings.language, c.read);
    }

    Fixture f;
    MemorySettingsStore untouched;
    writeStoredSettings(untouched, f.settings, 0, {}, f.flags);
    EXPECT_EQ(untouched.values.count("Language"), 0u);

    f.settings.language = "fr";
    MemorySettingsStore chosen;
    writeStoredSettings(chosen, f.settings, 0, {}, f.flags);
    EXPECT_EQ(chosen.values["Language"], "fr");
    EXPECT_EQ(storedLanguage(chosen), "fr");
    // A check leaves the choice to the Options dialog.
    f.settings.language = "de";
    ExitFlags check;
    check.checkMode = true;
    writeStoredSettings(chosen, f.settings, 0, {}, check);
    EXPECT_EQ(chosen.values["Language"], "fr");

    f.settings.language.clear();
    writeStoredSettings(chosen, f.settings, 0, {}, f.flags);
    EXPECT_EQ(chosen.values["Language"], "");
    EXPECT_EQ(storedLanguage(chosen), "");
    EXPECT_EQ(storedLanguage(MemorySettingsStore{}), "");
}

TEST(StoredSettings, MaximisedWindowsSkipTheEdges) {
    {
        Fixture f;
        MemorySettingsStore store{{"MAX", "1"}, {"Left", "5"}, {"Width", "bad"}, {"BottomRight", "1"}};
        readStoredSettings(store, f.settings, f.placement, screenWidth);
        EXPECT_TRUE(f.placement.max);
        EXPECT_FALSE(f.placement.hasLeft);
        EXPECT_TRUE(f.settings.bottomRight);  // the bad Width was never read
    }
    {
        Fixture f;
        MemorySettingsStore store{{"MAX", "1 "}, {"Width", "1920"}, {"Height", "600"}};
        readStoredSettings(store, f.settings, f.placement, screenWidth);
        EXPECT_TRUE(f.placement.max);
        EXPECT_FALSE(f.placement.hasWidth);
        EXPECT_EQ(f.placement.height, 600);
    }
}

// A damaged or hand-edited file: the bad number keeps its default, and everything after it,
// the chosen data folder above all, is still read.
TEST(StoredSettings, ABadIntegerIsSkippedAndTheReadingGoesOn) {
    const char* stages[] = {"Left", "Top", "Width", "Height", "RemFormWidth"};
    for (const char* bad : stages) {
        SCOPED_TRACE(bad);
        Fixture f;
        const Settings defaults;
        MemorySettingsStore store{{"Left", "5"},
                                  {"Top", "6"},
                                  {"Width", "700"},
                                  {"Height", "500"},
                                  {"BottomRight", "1"},
                                  {"RemFormWidth", "900"},
                                  {"SeparateUsers", "0"},
                                  {"SpecifyLocation", "1"},
                                  {"SpecifiedLocation", "/home/ann/Reminders"},
                                  {"LastNumReminders", "9"}};
        store.values[bad] = "abc";
        readStoredSettings(store, f.settings, f.placement, screenWidth);
        const std::string name = bad;
        EXPECT_EQ(f.placement.hasLeft, name != "Left");
        EXPECT_EQ(f.placement.hasTop, name != "Top");
        EXPECT_EQ(f.placement.hasWidth, name != "Width");
        EXPECT_EQ(f.placement.hasHeight, name != "Height");
        EXPECT_EQ(f.settings.remFormWidth, name == "RemFormWidth" ? defaults.remFormWidth : 900);
        EXPECT_TRUE(f.settings.bottomRight);
        EXPECT_FALSE(f.settings.separateUsers);
        EXPECT_TRUE(f.settings.specifyLocation);
        EXPECT_EQ(f.settings.specifiedLocation, "/home/ann/Reminders");
        EXPECT_EQ(f.settings.lastNumReminders, 9);
    }
}

// Integers no window of the program can have had are not applied: the centred placement
// stays, and the values after them are still read.
TEST(StoredSettings, PlacementsOutsideWhatAWindowCanHaveAreNotApplied) {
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
        readStoredSettings(store, f.settings, f.placement, screenWidth, 1080);
        const std::string name = c.name;
        const WindowPlacement& p = f.placement;
        EXPECT_EQ(p.left, name == "Left" ? 560 : 5) << name << "=" << c.value;
        EXPECT_EQ(p.top, name == "Top" ? 240 : 6) << name << "=" << c.value;
        EXPECT_EQ(p.width, name == "Width" ? 800 : 700) << name << "=" << c.value;
        EXPECT_EQ(p.height, name == "Height" ? 600 : 500) << name << "=" << c.value;
        EXPECT_FALSE(p.max);
        EXPECT_FALSE(f.settings.separateUsers) << "read on after " << name;
    }
    for (const char* width : {"-3", "0"}) {
        Fixture f;
        MemorySettingsStore store{{"RemFormWidth", width}};
        readStoredSettings(store, f.settings, f.placement, screenWidth, 1080);
        EXPECT_EQ(f.settings.remFormWidth, 800) << width;
    }
}

TEST(StoredSettings, LastNumRemindersIsA32BitIntegerAndUnreadableGivesZero) {
    const std::pair<const char*, std::int32_t> cases[] = {{"0", 0}, {"2000", 2000}, {"4294967295", -1},
                                                          {"x", 0}, {"", 0},        {"4294967296", 0}};
    for (const auto& [text, expected] : cases) {
        Fixture f;
        f.settings.lastNumReminders = 5;
        MemorySettingsStore store{{"LastNumReminders", text}};
        readStoredSettings(store, f.settings, f.placement, screenWidth);
        EXPECT_EQ(f.settings.lastNumReminders, expected) << text;
    }
}

TEST(StoredSettings, LastCheckDayIsWrittenOnceACheckRanAndReadsBack) {
    Fixture f;
    MemorySettingsStore none;
    writeStoredSettings(none, f.settings, 0, {}, f.flags);
    EXPECT_EQ(none.values.count("LastCheckDay"), 0u);  // no check recorded, nothing written

    f.settings.lastCheckDay = 46380;
    MemorySettingsStore store;
    writeStoredSettings(store, f.settings, 0, {}, f.flags);
    EXPECT_EQ(store.values["LastCheckDay"], "46380");
    EXPECT_TRUE(store.integers.count("LastCheckDay"));
    for (const auto& [text, expected] : {std::pair{"46380", 46380}, {"x", 0}, {"-5", 0}, {"", 0}}) {
        Fixture back;
        back.settings.lastCheckDay = 7;
        store.values["LastCheckDay"] = text;
        readStoredSettings(store, back.settings, back.placement, screenWidth);
        EXPECT_EQ(back.settings.lastCheckDay, expected) << text;
    }
}

WindowPlacement placement(int left, int top, int width, int height, bool maximised) {
    WindowPlacement p;
    p.left = left;
    p.top = top;
    p.width = width;
    p.height = height;
    p.max = maximised;
    return p;
}

TEST(StoredSettings, WritesBothGroupsInOrderAndTheCountAsAnInteger) {
    Fixture f;
    f.table.append(sampleReminder());
    f.table.append(sampleReminder());
    f.settings.bottomRight = true;
    f.settings.specifiedLocation = "/data";
    MemorySettingsStore store;
    writeStoredSettings(store, f.settings, f.table.numReminders(), placement(10, 20, 800, 600, true),
                        f.flags);
    EXPECT_EQ(store.written, (std::vector<std::string>{
                                 "Left", "Top", "Width", "Height", "StartWeekWithSunday", "UseList", "MAX",
                                 "BottomRight", "DoNotDisplayOverFullscreen", "RemFormWidth", "SeparateUsers",
                                 "SpecifyLocation", "SpecifiedLocation", "LastNumReminders", "LargerList",
                                 "DailyCheck", "DesktopNotifications"}));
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
    readStoredSettings(store, back.settings, back.placement, screenWidth);
    EXPECT_TRUE(back.placement.max);
    EXPECT_TRUE(back.settings.bottomRight);
    EXPECT_EQ(back.settings.lastNumReminders, 2);
}

TEST(StoredSettings, TheDailyCheckAndTheNotificationsReadBackAndAStrangeTimeIsOff) {
    Fixture f;
    f.settings.dailyCheck = "07:05";
    f.settings.desktopNotifications = true;
    MemorySettingsStore store;
    writeStoredSettings(store, f.settings, 0, placement(10, 20, 800, 600, false), f.flags);
    EXPECT_EQ(store.values["DailyCheck"], "07:05");
    EXPECT_EQ(store.values["DesktopNotifications"], "1");
    Fixture back;
    readStoredSettings(store, back.settings, back.placement, screenWidth);
    EXPECT_EQ(back.settings.dailyCheck, "07:05");
    EXPECT_TRUE(back.settings.desktopNotifications);

    for (const char* time : {"24:00", "7:05", "07:60", "07-05", "07:05 ", "ab:cd", ""}) {
        MemorySettingsStore odd{{"DailyCheck", time}};
        Fixture read;
        readStoredSettings(odd, read.settings, read.placement, screenWidth);
        EXPECT_EQ(read.settings.dailyCheck, "") << time;
    }
    EXPECT_TRUE(isDailyCheckTime("00:00"));
    EXPECT_TRUE(isDailyCheckTime("23:59"));
}

TEST(StoredSettings, CheckModeKeepsThePlacementAndARemovableDriveWritesNothing) {
    Fixture f;
    f.flags.checkMode = true;
    MemorySettingsStore store{{"Left", "10"}, {"UseList", "0"}};
    writeStoredSettings(store, f.settings, f.table.numReminders(), placement(-3000, 0, 100, 100, false),
                        f.flags);
    EXPECT_EQ(store.written,
              (std::vector<std::string>{"RemFormWidth", "SeparateUsers", "SpecifyLocation",
                                        "SpecifiedLocation", "LastNumReminders", "LargerList"}));
    EXPECT_EQ(store.values["Left"], "10");
    EXPECT_EQ(store.values["UseList"], "0");

    Fixture removable;
    removable.flags.removableDrive = true;
    MemorySettingsStore untouched;
    writeStoredSettings(untouched, removable.settings, removable.table.numReminders(),
                        placement(1, 2, 3, 4, false), removable.flags);
    EXPECT_FALSE(untouched.exists);
    EXPECT_TRUE(untouched.written.empty());

    MemorySettingsStore locked;
    locked.cannotCreate = true;
    writeStoredSettings(locked, f.settings, f.table.numReminders(), placement(1, 2, 3, 4, false), f.flags);
    EXPECT_TRUE(locked.written.empty());
}

}  // namespace
}  // namespace quillory
