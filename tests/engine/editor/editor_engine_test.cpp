// The engine side of the main window: the list's order, the editor's rules for
// storing a form, and the search order.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/editor/editorform.h"
#include "engine/editor/reminderlist.h"
#include "engine/editor/search.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"

namespace quillory {
namespace {

TEST(ReminderList, SortsWithoutRegardToCaseAndKeepsTableIndices) {
    ReminderList list;
    list.add("beta", 1);
    list.add("Alpha", 2);
    list.add("gamma", 3);
    // Letters fold to lower case, so "_" (below "a") sorts before the letters and "{" after them.
    list.add("{last", 4);
    list.add("_first", 5);
    ASSERT_EQ(list.count(), 5);
    const char* order[] = {"_first", "Alpha", "beta", "gamma", "{last"};
    const int indices[] = {5, 2, 1, 3, 4};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(list.at(k).text, order[k]);
        EXPECT_EQ(list.at(k).index, indices[k]);
    }
    EXPECT_EQ(list.find("BETA"), 2);
    EXPECT_EQ(list.find("bet"), -1);
    EXPECT_EQ(list.findIndex(3), 3);

    // Deleting record 2 ("Alpha"): the records behind it move down one place.
    list.removeAt(list.findIndex(2));
    list.shiftAbove(2);
    EXPECT_EQ(list.at(0).index, 4);  // _first was 5
    EXPECT_EQ(list.at(1).index, 1);  // beta
    EXPECT_EQ(list.at(2).index, 2);  // gamma was 3
    EXPECT_EQ(list.at(3).index, 3);  // {last was 4
}

TEST(ReminderList, EqualNamesGoAfterTheirTwins) {
    ReminderList list;
    list.add("Dentist", 1);
    EXPECT_EQ(list.add("dentist", 2), 1);
    EXPECT_EQ(list.find("DENTIST"), 0);
}

TEST(ReminderList, FilledAtOnceInTheOrderOfAddingOneByOne) {
    // Names equal without regard to case keep the order they come in, as added ones go after their twins.
    const char* names[] = {"b", "Dentist", "B", "a", "dentist", "_x", "DENTIST", "b", "{y", "A"};
    ReminderList added, assigned;
    std::vector<ListEntry> entries;
    for (int i = 1; i <= static_cast<int>(std::size(names)); ++i) {
        added.add(names[i - 1], i);
        entries.push_back({names[i - 1], i});
    }
    assigned.add("left over", 99);
    assigned.assign(entries);
    EXPECT_EQ(assigned.indices(), added.indices());
    EXPECT_EQ(assigned.indices(), (std::vector<int>{6, 4, 10, 1, 3, 8, 2, 5, 7, 9}));

    // A full table has long runs of twins, where an unstable sort would reorder them.
    ReminderList manyAdded, manyAssigned;
    entries.clear();
    for (int i = 1; i <= 2000; ++i) {
        const std::string name = names[(i * 7) % std::size(names)];
        manyAdded.add(name, i);
        entries.push_back({name, i});
    }
    manyAssigned.assign(entries);
    EXPECT_EQ(manyAssigned.indices(), manyAdded.indices());
}

Reminder blank() {
    Reminder r;
    std::memset(&r, 0, sizeof r);
    return r;
}

constexpr double today = dayNumber(2026, 12, 24) + 0.5;  // noon

EditorForm formFor(Period period, CivilDate day) {
    EditorForm form = newReminderForm(today);
    form.name = "Rent";
    form.period = static_cast<int>(period);
    form.date = dayNumber(day.year, day.month, day.day);
    return form;
}

TEST(StoreForm, WarnsAboutDaysThatSomeMonthsLack) {
    const std::string yearly =
        "Warning: this date will not trigger a\rreminder every year. Consider using 28th.";
    const std::string monthly =
        "Warning: this date may not trigger a\rreminder for every desired month\r(as it is greater than the "
        "28th).";
    struct Case {
        Period period;
        CivilDate day;
        bool enabled;
        std::string warning;
    } cases[] = {
        {Period::Monthly, {2027, 1, 30}, true, monthly},
        {Period::Monthly, {2027, 1, 30}, false, ""},
        {Period::Quarterly, {2027, 3, 29}, true, monthly},
        {Period::TwiceYearly, {2027, 3, 31}, true, monthly},
        {Period::Bimonthly, {2027, 3, 31}, true, monthly},
        {Period::Monthly, {2027, 1, 28}, true, ""},
        {Period::EveryFourMonths, {2027, 1, 31}, true, ""},
        {Period::Yearly, {2028, 2, 29}, true, yearly},
        {Period::Yearly, {2027, 1, 31}, true, ""},
        {Period::Monthly, {2028, 2, 29}, true, monthly},
    };
    for (const Case& c : cases) {
        Reminder r = blank();
        EditorForm form = formFor(c.period, c.day);
        form.enabled = c.enabled;
        const StoreOutcome outcome = storeForm(form, r, today);
        if (c.warning.empty())
            EXPECT_TRUE(outcome.messages.empty()) << static_cast<int>(c.period) << " " << c.day.day;
        else
            EXPECT_EQ(outcome.messages, std::vector<std::string>{c.warning}) << static_cast<int>(c.period);
    }
}

TEST(StoreForm, NoticeThatIsNoNumberKeepsTheOldValue) {
    for (const std::string text : {"abc", "", "99999999999", "1 2", "-3", "-0x"}) {
        Reminder r = blank();
        r.noticeDays = 5;
        EditorForm form = formFor(Period::Weekly, {2027, 1, 4});
        form.notice = text;
        const StoreOutcome outcome = storeForm(form, r, today);
        EXPECT_EQ(outcome.messages, std::vector<std::string>{"Invalid No. days notice"}) << text;
        EXPECT_EQ(r.noticeDays, 5);
        EXPECT_EQ(fieldText(r.name), "Rent");  // the rest is saved
    }
    EXPECT_EQ(parseNotice("021"), 21);
    EXPECT_EQ(parseNotice("2147483647"), 2147483647);
}

TEST(StoreForm, DecidesTheDealtWithMarkFromTheForm) {
    const int day = wholeDay(today);
    struct Case {
        const char* what;
        Period period;
        int startOffset;  // the reminder's date, in days from today
        double oldDealt;  // the record's dealtWithDate before the save
        bool ticked;
        double expected;
        bool untick;  // the form's box is unticked by the save
    } cases[] = {
        {"daily ticked stores today without time", Period::Daily, -30, blankDate, true, double(day), false},
        {"daily unticked clears", Period::Daily, -30, double(day), false, blankDate, false},
        {"a first tick stores the moment", Period::Weekly, 3, blankDate, true, today, false},
        {"an existing tick stays", Period::Weekly, 3, day + 0.25, true, day + 0.25, false},
        {"a mark before the notice goes", Period::Weekly, 10, double(day - 2), true, blankDate, true},
        {"a mark after the start date goes", Period::Monthly, -20, today, true, blankDate, true},
    };
    for (const Case& c : cases) {
        Reminder r = blank();
        r.dealtWithDate = c.oldDealt;
        r.pendingDealWith = 1;
        EditorForm form = newReminderForm(today);
        form.name = "x";
        form.period = static_cast<int>(c.period);
        form.date = day + c.startOffset;
        form.notice = "3";
        form.dealtWith = c.ticked;
        const StoreOutcome outcome = storeForm(form, r, today);
        EXPECT_EQ(r.dealtWithDate, c.expected) << c.what;
        EXPECT_EQ(outcome.untickdealtwith, c.untick) << c.what;
        EXPECT_EQ(r.pendingDealWith, 0) << c.what;
    }
}

TEST(StoreForm, CutsTextsToTheirFieldsAndMarksOnceOnlyDatesPast) {
    Reminder r = blank();
    EditorForm form = formFor(Period::OnceOnly, {2026, 12, 23});
    form.name = std::string(250, 'n');
    form.url = std::string(300, 'u');
    form.email = std::string(300, 'e');
    form.period = 40;  // no such entry
    storeForm(form, r, today);
    EXPECT_EQ(fieldText(r.name).size(), 200u);
    EXPECT_EQ(fieldText(r.url).size(), 255u);
    EXPECT_EQ(fieldText(r.email).size(), 100u);
    EXPECT_EQ(r.period, 0);
    EXPECT_EQ(r.expired, 1);
    form.date = wholeDay(today);
    storeForm(form, r, today);
    EXPECT_EQ(r.expired, 0);
}

TEST(FillForm, ShowingAReminderClearsAMarkOfAnEarlierOccurrence) {
    const int day = wholeDay(today);
    Reminder r = blank();
    r.period = static_cast<std::uint8_t>(Period::Monthly);
    r.date = day + 10;
    r.noticeDays = 3;
    r.dealtWithDate = day - 40;
    EXPECT_FALSE(fillForm(r, today).dealtWith);
    EXPECT_EQ(r.dealtWithDate, blankDate);

    r.dealtWithDate = day + 7 + 0.3;  // within the notice of this occurrence
    EXPECT_TRUE(fillForm(r, today).dealtWith);

    // A daily reminder is dealt with for today only, and its mark is left alone.
    r.period = static_cast<std::uint8_t>(Period::Daily);
    r.dealtWithDate = day - 1;
    EXPECT_FALSE(fillForm(r, today).dealtWith);
    EXPECT_EQ(r.dealtWithDate, day - 1);
    r.dealtWithDate = day;
    EXPECT_TRUE(fillForm(r, today).dealtWith);
}

TEST(AfterSave, WarnsAboutAnEarlyClockAndANewDisabledReminder) {
    EXPECT_TRUE(afterSaveWarnings(today, true, true).empty());
    EXPECT_EQ(afterSaveWarnings(today, true, false),
              std::vector<std::string>{"Warning: the reminder is not enabled."});
    EXPECT_TRUE(afterSaveWarnings(today, false, false).empty());
    EXPECT_EQ(afterSaveWarnings(dayNumber(2003, 7, 12), false, true),
              std::vector<std::string>{"Warning: the current system date is incorrect"});
    EXPECT_TRUE(afterSaveWarnings(dayNumber(2003, 7, 13), false, true).empty());
}

TEST(Search, TriesEveryOtherEntryOnceAfterTheSelection) {
    const std::vector<std::string> names{"apple", "apricot", "banana"};
    // The names as the search compares them: upper-cased.
    const auto upper = [&](const std::string& text) {
        const std::string wanted = searchText(text);
        return [&names, wanted](int k) {
            std::string name = names[static_cast<std::size_t>(k)];
            for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return name.find(wanted) != std::string::npos;
        };
    };
    EXPECT_EQ(searchList(3, 2, upper("a")).found, 0);
    EXPECT_EQ(searchList(3, 0, upper("ap")).found, 1);
    EXPECT_EQ(searchList(3, 1, upper("app")).found, 0);  // wraps around
    const SearchOutcome onlySelected = searchList(3, 2, upper("nan"));
    EXPECT_EQ(onlySelected.found, -1);
    EXPECT_TRUE(onlySelected.selectedMatches);
    const SearchOutcome nowhere = searchList(3, 0, upper("kiwi"));
    EXPECT_EQ(nowhere.found, -1);
    EXPECT_FALSE(nowhere.selectedMatches);
    // Without a selection every entry is tried from the first.
    EXPECT_EQ(searchList(3, -1, upper("banana")).found, 2);
    EXPECT_EQ(searchText("  ap \t"), "AP \t");
    EXPECT_EQ(searchText("   "), "");
}

TEST(Search, MatchesNameAndLinksButNotNotesOrDates) {
    Reminder r = blank();
    setFieldText(r.url, "www.example.org");
    setFieldText(r.fileName, "C:\\bills\\gas.pdf");
    setFieldText(r.email, "Jo@Mail.example");
    EXPECT_TRUE(searchMatches(searchText("gas"), "Gas bill", r));
    EXPECT_TRUE(searchMatches(searchText("example.ORG"), "Gas bill", r));
    EXPECT_TRUE(searchMatches(searchText("bills\\"), "x", r));
    EXPECT_TRUE(searchMatches(searchText("jo@"), "x", r));
    EXPECT_FALSE(searchMatches(searchText("2026"), "x", r));
}

TEST(Search, FoldsEveryLetterOfTheCodePage) {
    const Reminder r = blank();
    // Small and capital forms, in Windows-1252, in both directions.
    const std::pair<const char*, const char*> sameLetters[] = {
        {"\xE9t\xE9", "\xC9T\xC9"},  // été, ÉTÉ
        {"\xF8l", "\xD8L"},          // øl, ØL
        {"\x9A\x9E", "\x8A\x8E"},    // šž, ŠŽ
        {"\x9C", "\x8C"},            // œ, Œ
        {"\xFF", "\x9F"},            // ÿ, Ÿ
        {"\xFE\xF0", "\xDE\xD0"},    // þð, ÞÐ
    };
    for (const auto& [small, capital] : sameLetters) {
        EXPECT_TRUE(searchMatches(searchText(small), capital, r)) << small;
        EXPECT_TRUE(searchMatches(searchText(capital), small, r)) << capital;
    }
    // Signs that only sit beside letters in the code page stay themselves: ÷ is not ×, ß and µ
    // have no capital of their own there.
    EXPECT_FALSE(searchMatches(searchText("\xF7"), "\xD7", r));
    EXPECT_EQ(upperCaseCp1252("\xDF\xB5\xF7\x80"), "\xDF\xB5\xF7\x80");
}

}  // namespace
}  // namespace quillory
