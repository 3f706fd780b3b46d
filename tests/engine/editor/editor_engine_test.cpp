// The engine side of the main window: the list's order, the editor's rules for
// storing a form, and the search order.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/editor/editorform.h"
#include "engine/editor/reminderlist.h"
#include "engine/editor/search.h"
#include "engine/record/dates.h"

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
    EXPECT_EQ(list.findindex(3), 3);

    // Deleting record 2 ("Alpha"): the records behind it move down one place.
    list.removeat(list.findindex(2));
    list.shiftabove(2);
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
    ReminderList manyadded, manyassigned;
    entries.clear();
    for (int i = 1; i <= 2000; ++i) {
        const std::string name = names[(i * 7) % std::size(names)];
        manyadded.add(name, i);
        entries.push_back({name, i});
    }
    manyassigned.assign(entries);
    EXPECT_EQ(manyassigned.indices(), manyadded.indices());
}

treminder blank() {
    treminder r;
    std::memset(&r, 0, sizeof r);
    return r;
}

constexpr double today = daynumber(2026, 12, 24) + 0.5;  // noon

EditorForm formfor(tperiod period, civildate day) {
    EditorForm form = newreminderform(today);
    form.name = "Rent";
    form.period = static_cast<int>(period);
    form.date = daynumber(day.year, day.month, day.day);
    return form;
}

TEST(StoreForm, WarnsAboutDaysThatSomeMonthsLack) {
    const std::string yearly =
        "Warning: this date will not trigger a\rreminder every year. Consider using 28th.";
    const std::string monthly =
        "Warning: this date may not trigger a\rreminder for every desired month\r(as it is greater than the "
        "28th).";
    struct Case {
        tperiod period;
        civildate day;
        bool enabled;
        std::string warning;
    } cases[] = {
        {tperiod::monthly, {2027, 1, 30}, true, monthly},
        {tperiod::monthly, {2027, 1, 30}, false, ""},
        {tperiod::quarterly, {2027, 3, 29}, true, monthly},
        {tperiod::twiceyearly, {2027, 3, 31}, true, monthly},
        {tperiod::bimonthly, {2027, 3, 31}, true, monthly},
        {tperiod::monthly, {2027, 1, 28}, true, ""},
        {tperiod::everyfourmonths, {2027, 1, 31}, true, ""},
        {tperiod::yearly, {2028, 2, 29}, true, yearly},
        {tperiod::yearly, {2027, 1, 31}, true, ""},
        {tperiod::monthly, {2028, 2, 29}, true, monthly},
    };
    for (const Case& c : cases) {
        treminder r = blank();
        EditorForm form = formfor(c.period, c.day);
        form.enabled = c.enabled;
        const StoreOutcome outcome = storeform(form, r, today);
        if (c.warning.empty())
            EXPECT_TRUE(outcome.messages.empty()) << static_cast<int>(c.period) << " " << c.day.day;
        else
            EXPECT_EQ(outcome.messages, std::vector<std::string>{c.warning}) << static_cast<int>(c.period);
    }
}

TEST(StoreForm, NoticeThatIsNoNumberKeepsTheOldValue) {
    for (const std::string text : {"abc", "", "99999999999", "1 2"}) {
        treminder r = blank();
        r.noticedays = 5;
        EditorForm form = formfor(tperiod::weekly, {2027, 1, 4});
        form.notice = text;
        const StoreOutcome outcome = storeform(form, r, today);
        EXPECT_EQ(outcome.messages, std::vector<std::string>{"Invalid No. days notice"}) << text;
        EXPECT_EQ(r.noticedays, 5);
        EXPECT_EQ(fieldtext(r.name), "Rent");  // the rest is saved
    }
    EXPECT_EQ(parsenotice("021"), 21);
    EXPECT_EQ(parsenotice("2147483647"), 2147483647);
}

TEST(StoreForm, DecidesTheDealtWithMarkFromTheForm) {
    const int day = wholeday(today);
    struct Case {
        const char* what;
        tperiod period;
        int startoffset;  // the reminder's date, in days from today
        double olddealt;  // the record's dealtwithdate before the save
        bool ticked;
        double expected;
        bool untick;  // the form's box is unticked by the save
    } cases[] = {
        {"daily ticked stores today without time", tperiod::daily, -30, blankdate, true, double(day), false},
        {"daily unticked clears", tperiod::daily, -30, double(day), false, blankdate, false},
        {"a first tick stores the moment", tperiod::weekly, 3, blankdate, true, today, false},
        {"an existing tick stays", tperiod::weekly, 3, day + 0.25, true, day + 0.25, false},
        {"a mark before the notice goes", tperiod::weekly, 10, double(day - 2), true, blankdate, true},
        {"a mark after the start date goes", tperiod::monthly, -20, today, true, blankdate, true},
    };
    for (const Case& c : cases) {
        treminder r = blank();
        r.dealtwithdate = c.olddealt;
        r.pendingdealwith = 1;
        EditorForm form = newreminderform(today);
        form.name = "x";
        form.period = static_cast<int>(c.period);
        form.date = day + c.startoffset;
        form.notice = "3";
        form.dealtwith = c.ticked;
        const StoreOutcome outcome = storeform(form, r, today);
        EXPECT_EQ(r.dealtwithdate, c.expected) << c.what;
        EXPECT_EQ(outcome.untickdealtwith, c.untick) << c.what;
        EXPECT_EQ(r.pendingdealwith, 0) << c.what;
    }
}

TEST(StoreForm, CutsTextsToTheirFieldsAndMarksOnceOnlyDatesPast) {
    treminder r = blank();
    EditorForm form = formfor(tperiod::onceonly, {2026, 12, 23});
    form.name = std::string(250, 'n');
    form.url = std::string(300, 'u');
    form.email = std::string(300, 'e');
    form.period = 40;  // no such entry
    storeform(form, r, today);
    EXPECT_EQ(fieldtext(r.name).size(), 200u);
    EXPECT_EQ(fieldtext(r.url).size(), 255u);
    EXPECT_EQ(fieldtext(r.email).size(), 100u);
    EXPECT_EQ(r.period, 0);
    EXPECT_EQ(r.expired, 1);
    form.date = wholeday(today);
    storeform(form, r, today);
    EXPECT_EQ(r.expired, 0);
}

TEST(FillForm, ShowingAReminderClearsAMarkOfAnEarlierOccurrence) {
    const int day = wholeday(today);
    treminder r = blank();
    r.period = static_cast<std::uint8_t>(tperiod::monthly);
    r.date = day + 10;
    r.noticedays = 3;
    r.dealtwithdate = day - 40;
    EXPECT_FALSE(fillform(r, today).dealtwith);
    EXPECT_EQ(r.dealtwithdate, blankdate);

    r.dealtwithdate = day + 7 + 0.3;  // within the notice of this occurrence
    EXPECT_TRUE(fillform(r, today).dealtwith);

    // A daily reminder is dealt with for today only, and its mark is left alone.
    r.period = static_cast<std::uint8_t>(tperiod::daily);
    r.dealtwithdate = day - 1;
    EXPECT_FALSE(fillform(r, today).dealtwith);
    EXPECT_EQ(r.dealtwithdate, day - 1);
    r.dealtwithdate = day;
    EXPECT_TRUE(fillform(r, today).dealtwith);
}

TEST(AfterSave, WarnsAboutAnEarlyClockAndANewDisabledReminder) {
    EXPECT_TRUE(aftersavewarnings(today, true, true).empty());
    EXPECT_EQ(aftersavewarnings(today, true, false),
              std::vector<std::string>{"Warning: the reminder is not enabled."});
    EXPECT_TRUE(aftersavewarnings(today, false, false).empty());
    EXPECT_EQ(aftersavewarnings(daynumber(2003, 7, 12), false, true),
              std::vector<std::string>{"Warning: the current system date is incorrect"});
    EXPECT_TRUE(aftersavewarnings(daynumber(2003, 7, 13), false, true).empty());
}

TEST(Search, TriesEveryOtherEntryOnceAfterTheSelection) {
    const std::vector<std::string> names{"apple", "apricot", "banana"};
    // The names as the search compares them: upper-cased.
    const auto upper = [&](const std::string& text) {
        const std::string wanted = searchtext(text);
        return [&names, wanted](int k) {
            std::string name = names[static_cast<std::size_t>(k)];
            for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return name.find(wanted) != std::string::npos;
        };
    };
    EXPECT_EQ(searchlist(3, 2, upper("a")).found, 0);
    EXPECT_EQ(searchlist(3, 0, upper("ap")).found, 1);
    EXPECT_EQ(searchlist(3, 1, upper("app")).found, 0);  // wraps around
    const SearchOutcome onlyselected = searchlist(3, 2, upper("nan"));
    EXPECT_EQ(onlyselected.found, -1);
    EXPECT_TRUE(onlyselected.selectedmatches);
    const SearchOutcome nowhere = searchlist(3, 0, upper("kiwi"));
    EXPECT_EQ(nowhere.found, -1);
    EXPECT_FALSE(nowhere.selectedmatches);
    // Without a selection every entry is tried from the first.
    EXPECT_EQ(searchlist(3, -1, upper("banana")).found, 2);
    EXPECT_EQ(searchtext("  ap \t"), "AP \t");
    EXPECT_EQ(searchtext("   "), "");
}

TEST(Search, MatchesNameAndLinksButNotNotesOrDates) {
    treminder r = blank();
    setfieldtext(r.url, "www.example.org");
    setfieldtext(r.filename, "C:\\bills\\gas.pdf");
    setfieldtext(r.email, "Jo@Mail.example");
    EXPECT_TRUE(searchmatches(searchtext("gas"), "Gas bill", r));
    EXPECT_TRUE(searchmatches(searchtext("example.ORG"), "Gas bill", r));
    EXPECT_TRUE(searchmatches(searchtext("bills\\"), "x", r));
    EXPECT_TRUE(searchmatches(searchtext("jo@"), "x", r));
    EXPECT_FALSE(searchmatches(searchtext("2026"), "x", r));
    // Letters outside a to z compare as they are: é is not É.
    EXPECT_FALSE(searchmatches(searchtext("\xE9t\xE9"), "\xC9T\xC9", r));
    EXPECT_TRUE(searchmatches(searchtext("\xC9t\xC9"), "\xC9T\xC9", r));
}

}  // namespace
}  // namespace quillory
