// The editor's Save without a window: refusals, where a form is stored, the
// conversion to Windows-1252 and the messages on the way and after.
#include "engine/editor/reminderedit.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/record/dates.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using quillory::testing::ScriptedDialogs;

constexpr double now = dayNumber(2026, 12, 24) + 0.5;  // noon

Reminder named(const std::string& name) {
    Reminder r{};
    setFieldText(r.name, name);
    r.date = dayNumber(2027, 3, 1);
    r.period = static_cast<std::uint8_t>(Period::Yearly);
    r.enabled = 1;
    r.id = 1001;
    return r;
}

ReminderTable tableOf(const std::vector<std::string>& names) {
    ReminderTable table;
    for (const std::string& name : names) table.append(named(name));
    return table;
}

EditorForm formNamed(const std::string& name) {
    EditorForm form = newReminderForm(now);
    form.name = name;
    return form;
}

TEST(SaveReminder, RefusalsSayWhyAndLeaveTheTableAlone) {
    const std::string taken =
        "A reminder of that name already exists.\rPlease give the new reminder another name.";
    const std::string full = "Cannot add any more reminders. Max =2000";
    struct Case {
        const char* what;
        int size;  // reminders in the table: "apple", then "r2", "r3", ...
        EditorPlace place;
        std::string name;
        std::string message;
    } cases[] = {
        {"no name", 1, {1, false, "apple"}, "", "Reminder must be given a name"},
        {"new with a taken name, other case", 2, {2, true, ""}, "APPLE", taken},
        {"new with the name of the one shown before New", 1, {1, true, ""}, "apple", taken},
        {"renamed to another's name, other case",
         2,
         {1, false, "apple"},
         "R2",
         "A reminder of that name already exists.\rPlease give the reminder another name."},
        {"a new record in a full table", maxReminders, {1, true, ""}, "pear", full},
        {"a full table after the last was deleted", maxReminders, {-1, false, ""}, "apple", full},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names{"apple"};
        for (int k = 2; k <= c.size; ++k) names.push_back("r" + std::to_string(k));
        ReminderTable table = tableOf(names);
        const ReminderTable before = table;
        ScriptedDialogs dialogs;
        const SavedReminder saved = saveReminder(formNamed(c.name), c.place, table, now, dialogs);
        EXPECT_FALSE(saved.saved) << c.what;
        EXPECT_EQ(dialogs.texts(), std::vector<std::string>{c.message}) << c.what;
        ASSERT_EQ(table.numReminders(), before.numReminders()) << c.what;
        for (int i = 1; i <= table.numReminders(); ++i)
            ASSERT_EQ(std::memcmp(&table[i], &before[i], sizeof(Reminder)), 0) << c.what << " record " << i;
    }
}

TEST(SaveReminder, TheNameTheFormHadPicksTheRecord) {
    struct Case {
        const char* what;
        EditorPlace place;
        std::string name;
        int index;
        bool added;
        bool renamed;
    } cases[] = {
        {"same name, entered", {2, false, "banana"}, "banana", 2, false, false},
        {"a blank name is a name", {0, true, ""}, " ", 3, true, false},
        {"renamed after entering the box", {1, false, "apple"}, "date", 1, false, true},
        {"renamed without entering the box", {2, false, ""}, "apricot", 2, false, true},
        {"only the letter case changed", {1, false, "apple"}, "Apple", 1, false, true},
        {"new under a free name", {2, true, ""}, "cherry", 3, true, false},
        {"after the last was deleted", {-1, false, ""}, "fig", 3, true, false},
    };
    for (const Case& c : cases) {
        ReminderTable table = tableOf({"apple", "banana"});
        ScriptedDialogs dialogs;
        const SavedReminder saved = saveReminder(formNamed(c.name), c.place, table, now, dialogs);
        ASSERT_TRUE(saved.saved) << c.what;
        EXPECT_EQ(saved.index, c.index) << c.what;
        EXPECT_EQ(saved.added, c.added) << c.what;
        EXPECT_EQ(saved.renamed, c.renamed) << c.what;
        EXPECT_EQ(table.numReminders(), c.added ? 3 : 2) << c.what;
        EXPECT_EQ(fieldText(table[c.index].name), c.name) << c.what;
        EXPECT_TRUE(dialogs.shown.empty()) << c.what;
    }
}

TEST(SaveReminder, TextsOutsideWindows1252AreNamedBeforeTheyAreLost) {
    ReminderTable table = tableOf({"x"});
    ScriptedDialogs dialogs;
    EditorForm form = formNamed("Z\u00fcrich \u2615 \u03a9 \u20ac5 \u03a9");
    form.url = "www.caf\u00e9.example/\u4e2d";
    form.email = "jo@\u00e9t\u00e9.example";

    // A link that would lead nowhere is refused, whatever the user would answer.
    SavedReminder saved = saveReminder(form, {1, false, "x"}, table, now, dialogs);
    EXPECT_FALSE(saved.saved);
    ASSERT_EQ(dialogs.texts().size(), 1u);
    EXPECT_NE(dialogs.texts()[0].find("the URL cannot be kept: \u4e2d"), std::string::npos)
        << dialogs.texts()[0];
    EXPECT_EQ(fieldText(table[1].name), "x") << "the record is left as it was";
    EXPECT_EQ(fieldText(table[1].url), "");

    // The name's characters are named once each, in order; No goes back to the form unchanged.
    form.url = "www.caf\u00e9.example/";
    dialogs.yesNo = {false};
    saved = saveReminder(form, {1, false, "x"}, table, now, dialogs);
    EXPECT_FALSE(saved.saved);
    ASSERT_EQ(dialogs.texts("yesno").size(), 1u);
    EXPECT_NE(dialogs.texts("yesno")[0].find("the name cannot be kept: \u2615 \u03a9"), std::string::npos);
    EXPECT_EQ(dialogs.texts("yesno")[0].find("\u00fc"), std::string::npos) << "\u00fc is kept";
    EXPECT_EQ(fieldText(table[1].name), "x");

    // Yes keeps the rest and answers the texts as stored.
    dialogs.yesNo = {true};
    saved = saveReminder(form, {1, false, "x"}, table, now, dialogs);
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(fieldText(table[1].name),
              "Z\xFCrich ? ? \x80"
              "5 ?");
    EXPECT_EQ(fieldText(table[1].url), "www.caf\xE9.example/");
    EXPECT_EQ(fieldText(table[1].email), "jo@\xE9t\xE9.example");
    EXPECT_EQ(saved.form.name, "Z\u00fcrich ? ? \u20ac5 ?");
    EXPECT_EQ(saved.form.email, form.email);
    EXPECT_TRUE(saved.renamed);

    // The name's limit counts characters: 201 two-byte letters keep 200, one byte each.
    std::string longName;
    for (int k = 0; k < 201; ++k) longName += "\u00e9";
    saveReminder(formNamed(longName), {1, false, ""}, table, now, dialogs);
    EXPECT_EQ(fieldText(table[1].name), std::string(200, '\xE9'));
}

TEST(SaveReminder, ShowsTheFormsWarningsAndAnswersWhatTheBoxesShow) {
    ReminderTable table = tableOf({"rent"});
    table[1].noticeDays = 4;
    table[1].dealtWithDate = dayNumber(2026, 1, 5);  // an earlier occurrence's mark
    ScriptedDialogs dialogs;
    EditorForm form = formNamed("rent");
    form.period = static_cast<int>(Period::Monthly);
    form.date = dayNumber(2027, 1, 30);
    form.notice = "abc";
    form.dealtWith = true;
    const SavedReminder saved = saveReminder(form, {1, false, "rent"}, table, now, dialogs);
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(dialogs.texts(),
              (std::vector<std::string>{"Invalid No. days notice",
                                        "Warning: this date may not trigger a\rreminder for every desired "
                                        "month\r(as it is greater than the 28th)."}));
    EXPECT_EQ(saved.form.notice, "4");  // the box shows the notice kept
    EXPECT_TRUE(saved.form.dealtWith);  // with no number the mark was not tested, and stays
    EXPECT_EQ(saved.form.period, static_cast<int>(Period::Monthly));

    // With a number the old mark fails the test and goes; the box is unticked.
    form.notice = "007";
    const SavedReminder again = saveReminder(form, {1, false, "rent"}, table, now, dialogs);
    EXPECT_EQ(table[1].noticeDays, 7);
    EXPECT_EQ(again.form.notice, "7");
    EXPECT_EQ(table[1].dealtWithDate, blankDate);
    EXPECT_FALSE(again.form.dealtWith);
    // Ticked now, the mark is the moment of the save and the box stays ticked.
    const SavedReminder ticked = saveReminder(form, {1, false, "rent"}, table, now, dialogs);
    EXPECT_EQ(table[1].dealtWithDate, now);
    EXPECT_TRUE(ticked.form.dealtWith);
}

TEST(FinishSave, WarnsAfterTheSaveAndHandsOutIdentifiers) {
    ReminderTable table = tableOf({"old", "kept"});
    table[1].id = 7;
    table.restartIdsAfter(1001);
    ScriptedDialogs dialogs;
    const double earlyClock = dayNumber(2003, 7, 12);

    EditorForm form = formNamed("off");
    form.enabled = false;
    const SavedReminder fresh = saveReminder(form, {2, true, ""}, table, earlyClock, dialogs);
    ASSERT_TRUE(fresh.added && fresh.wasNew);
    const testing::TempFolder temp;
    const std::filesystem::path dataFile = temp / "reminders.dat";
    finishSave(fresh, table, dataFile, earlyClock, dialogs);
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"Warning: the current system date is incorrect",
                                                         "Warning: the reminder is not enabled."}));
    EXPECT_EQ(table[3].id, 1002);

    // An existing reminder keeps its identifier unless it is below 1000; disabled, it is not warned about.
    dialogs.shown.clear();
    for (int i : {1, 2}) {
        EditorForm existing = formNamed(fieldText(table[i].name));
        existing.enabled = false;
        finishSave(saveReminder(existing, {i, false, existing.name}, table, now, dialogs), table, dataFile,
                   now, dialogs);
    }
    EXPECT_EQ(table[1].id, 1003);
    EXPECT_EQ(table[2].id, 1001);
    EXPECT_TRUE(dialogs.shown.empty());
}

// Notes left by a reminder the data file does not hold (a run ended before the data file was
// written) never show as a new reminder's: the editor's New and a placeholder id skip every id
// the notes folder names, file or not.
TEST(FinishSave, ANewIdentifierIsNeverOneAStrayNotesFileHas) {
    const testing::TempFolder temp;
    const std::filesystem::path dataFile = temp / "reminders.dat";
    std::filesystem::create_directories(temp / "notes" / "0001003");
    testing::writeBytes(temp / "notes" / "0001002", "old PIN 4711");
    testing::writeBytes(temp / "notes" / "0001005", "someone else's");
    ReminderTable table = tableOf({"kept"});
    table.restartIdsAfter(1001);
    ScriptedDialogs dialogs;

    finishSave(saveReminder(formNamed("dentist"), {1, true, ""}, table, now, dialogs), table, dataFile, now,
               dialogs);
    ASSERT_EQ(table.numReminders(), 2);
    EXPECT_EQ(table[2].id, 1004);
    table[1].id = 0;  // the sample reminder's placeholder
    finishSave(saveReminder(formNamed("kept"), {1, false, "kept"}, table, now, dialogs), table, dataFile, now,
               dialogs);
    EXPECT_EQ(table[1].id, 1006);
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace quillory
