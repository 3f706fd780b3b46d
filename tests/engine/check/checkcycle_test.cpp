#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/check/duelist.h"
#include "engine/check/fullscreen.h"
#include "engine/check/linkletters.h"
#include "engine/check/listwindowsizes.h"
#include "engine/check/notification.h"
#include "engine/check/popuptexts.h"
#include "engine/record/dates.h"
#include "engine/record/simplelocale.h"
#include "engine/record/text.h"

namespace quillory {
namespace {

DueEntry entry(int item, int days) {
    DueEntry e{};
    e.item = item;
    e.days = days;
    return e;
}

// Sorts entries with the given days and names (reminder k+1 has days[k] and names[k]; a missing
// name is empty) and gives the items in the order shown.
std::vector<int> sortedItems(const std::vector<int>& days, const std::vector<std::string>& names = {}) {
    ReminderTable table;
    DueList list;
    for (std::size_t k = 0; k < days.size(); ++k) {
        Reminder r{};
        if (k < names.size()) setFieldText(r.name, names[k]);
        table.append(r);
        list.add(entry(static_cast<int>(k) + 1, days[k]));
    }
    list.sortByDays(table);
    std::vector<int> items;
    for (int k = 1; k <= list.count(); ++k) items.push_back(list.entry(k).item);
    return items;
}

TEST(SortDueList, OrdersByDaysThenByNameRegardlessOfCaseThenByTableOrder) {
    EXPECT_EQ(sortedItems({}), std::vector<int>{});
    EXPECT_EQ(sortedItems({5}), std::vector<int>{1});
    EXPECT_EQ(sortedItems({3, -2, 0, -400, 7, 1}), (std::vector<int>{4, 2, 3, 6, 1, 5}));
    // Equal days: by name, "dentist" between "Car tax" and "Eve", whatever the table order.
    EXPECT_EQ(sortedItems({2, 2, 1, 9, 2}, {"Eve", "dentist", "Zoo", "Alpha", "Car tax"}),
              (std::vector<int>{3, 5, 2, 1, 4}));
    // A letter beyond ASCII sorts after the ASCII ones, and "\xe9" (e acute) as its upper case.
    EXPECT_EQ(sortedItems({0, 0, 0}, {"\xe9t\xe9", "Zebra", "\xc9t\xe9"}), (std::vector<int>{2, 1, 3}));
    // The same name: table order.
    EXPECT_EQ(sortedItems({4, 4, 4, 1}, {"Rent", "Rent", "Rent", "Rent"}), (std::vector<int>{4, 1, 2, 3}));
}

TEST(SortDueList, SortsAListAsLongAsTheTable) {
    ReminderTable table;
    DueList list;
    for (int k = 1; k <= maxDue; ++k) {
        Reminder r{};
        setFieldText(r.name, std::to_string(k % 7));
        table.append(r);
        list.add(entry(k, (k * 37) % 101 - 50));
    }
    ASSERT_EQ(list.count(), maxDue);
    list.sortByDays(table);
    for (int k = 2; k <= maxDue; ++k) {
        const DueEntry& a = list.entry(k - 1);
        const DueEntry& b = list.entry(k);
        ASSERT_LE(a.days, b.days);
        if (a.days == b.days) {
            ASSERT_LE(fieldText(table[a.item].name), fieldText(table[b.item].name));
        }
    }
}

TEST(FallsDueText, EveryForm) {
    const SimpleLocale locale;
    const double christmas = dayNumber(2026, 12, 25);  // a Friday
    const double sunday = dayNumber(2026, 12, 20);
    struct Case {
        int days;
        std::string text;
    };
    const Case cases[] = {
        {-1, "(OVERDUE by 1 day: 20/12/2026)"},
        {-2, "(OVERDUE by 2 days: Sunday 20/12/2026)"},
        {-400, "(OVERDUE by 400 days: Sunday 20/12/2026)"},
        {0, "(Today: 25/12/2026)"},
        {1, "(Tomorrow: 25/12/2026)"},
        {2, "(in 2 days: Friday 25/12/2026)"},
        {1234, "(in 1234 days: Friday 25/12/2026)"},
    };
    for (const auto& c : cases) {
        DueEntry e = entry(1, c.days);
        e.dueDate = christmas;
        e.lastDueDate = sunday;
        EXPECT_EQ(fallsDueText(e, locale), c.text) << c.days;
    }
}

TEST(FallsDueText, FollowsTheLocalesDateFormatAndNames) {
    const auto locale = namedLocale("de-DE");
    ASSERT_TRUE(locale);
    DueEntry e = entry(1, 3);
    e.dueDate = dayNumber(2026, 12, 25) + 0.75;  // a time of day does not matter
    EXPECT_EQ(fallsDueText(e, *locale),
              "(in 3 days: " + locale->dayName(6) + " " + locale->shortDate(e.dueDate) + ")");
}

TEST(CoversScreen, ReachesWithinTenPixelsOfEveryEdge) {
    const int w = 1920, h = 1080;
    struct Case {
        ScreenRect r;
        bool full;
    };
    const Case cases[] = {
        {{-8, -8, w + 8, h + 8}, true}, {{0, 0, w, h}, true},   {{9, 9, w - 9, h - 9}, true},
        {{10, 0, w, h}, false},         {{0, 10, w, h}, false}, {{0, 0, w - 10, h}, false},
        {{0, 0, w, h - 10}, false},     {{0, 30, w, h}, false}, {{0, 0, w, h - 40}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(coversScreen(c.r, w, h), c.full)
            << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom;
}

TEST(FullScreen, TheMonitorThatHoldsTheWindowCounts) {
    // A wide monitor, and to its right a smaller one lower down.
    const std::vector<ScreenRect> monitors{{0, 0, 1920, 1080}, {1920, 200, 3200, 1224}};
    const struct {
        ScreenRect window;
        bool full;
    } cases[] = {
        {{1920, 200, 3200, 1224}, true},  // full screen on the second
        {{0, 0, 1920, 1080}, true},       // on the first
        {{1920, 0, 3200, 1024}, false},   // the second's size at the first's top
        {{2000, 300, 2800, 900}, false},  // an ordinary window on the second
        {{-5, -5, 3205, 1230}, true},     // across both: it covers the first, which holds its centre
        {{4000, 0, 5000, 1000}, false},   // on no monitor
    };
    for (const auto& c : cases)
        EXPECT_EQ(coversItsMonitor(c.window, monitors), c.full)
            << c.window.left << "," << c.window.top << "," << c.window.right << "," << c.window.bottom;
}

TEST(ChoosePresentation, SingleWindowsOnlyWithoutTheListAndFewerThanTen) {
    EXPECT_EQ(choosePresentation(false, 0), Presentation::Nothing);
    EXPECT_EQ(choosePresentation(true, 0), Presentation::Nothing);
    EXPECT_EQ(choosePresentation(false, 9), Presentation::SingleWindows);
    EXPECT_EQ(choosePresentation(false, 10), Presentation::ListWindow);
    EXPECT_EQ(choosePresentation(true, 1), Presentation::ListWindow);
}

TEST(MarkDealtWith, StoresTodayWithoutTimeAndClearsPending) {
    ReminderTable table;
    table.append(sampleReminder());
    table[1].pendingDealWith = 1;
    markDealtWith(table, 1, dayNumber(2026, 12, 24) + 0.6);
    EXPECT_EQ(table[1].dealtWithDate, dayNumber(2026, 12, 24));
    EXPECT_EQ(table[1].pendingDealWith, 0);
}

TEST(ListWindowNumbers, HeightPlacementAndColumns) {
    EXPECT_EQ(listWindow::height(3), 260);  // 222, raised to the minimum
    EXPECT_EQ(listWindow::height(10), 383);
    EXPECT_EQ(listWindow::height(0), 260);

    const auto br = listWindow::placement({1920, 1080}, {800, 260}, listWindow::Corner::BottomRight);
    EXPECT_EQ(br.left, 1080);
    EXPECT_EQ(br.top, 780);
    const auto centred = listWindow::placement({1920, 1080}, {801, 261}, listWindow::Corner::Centre);
    EXPECT_EQ(centred.left, 559);
    EXPECT_EQ(centred.top, 409);

    // 773 * 0.37 = 286.01, 773 * 0.08 = 61.84, 773 * 0.12 = 92.76.
    EXPECT_EQ(listWindow::columnWidths(773), (std::array<int, 4>{773 - 286 - 62 - 93 - 14, 286, 62, 93}));
    // Halves go to the even neighbour: 50 * 0.37 = 18.5 -> 18, 150 * 0.37 = 55.5 -> 56.
    EXPECT_EQ(listWindow::columnWidths(50)[1], 18);
    EXPECT_EQ(listWindow::columnWidths(150)[1], 56);  // 55.5 -> 56
}

TEST(LinkLetters, OneLetterPerLinkPresent) {
    struct Case {
        const char* url;
        const char* file;
        const char* email;
        std::string letters;
    };
    const Case cases[] = {
        {"", "", "", ""},
        {"   ", "", "", ""},
        {"www.a.com", "", "", " u "},
        {"", "x.doc", "", " f "},
        {"www.a.com", "", "a@b.c", " u  e "},
        {"www.a.com", "x.doc", "a@b.c", " u  f  e "},
    };
    for (const auto& c : cases) {
        DueEntry e{};
        setFieldText(e.url, c.url);
        setFieldText(e.fileName, c.file);
        setFieldText(e.email, c.email);
        EXPECT_EQ(linkLetters(e), c.letters) << c.url << "|" << c.file << "|" << c.email;
    }
}

TEST(ChooseLinkLetter, ByPointerPosition) {
    EXPECT_EQ(chooseLinkLetter(" f ", 0, 30), 'f');
    EXPECT_EQ(chooseLinkLetter(" f ", 29, 30), 'f');
    EXPECT_EQ(chooseLinkLetter(" u  e ", 20, 40), 'u');  // x = lw div 2 is still the first
    EXPECT_EQ(chooseLinkLetter(" u  e ", 21, 40), 'e');
    // Three letters, lw 60: d = 20; first below 17, third above 35.
    EXPECT_EQ(chooseLinkLetter(" u  f  e ", 16, 60), 'u');
    EXPECT_EQ(chooseLinkLetter(" u  f  e ", 17, 60), 'f');
    EXPECT_EQ(chooseLinkLetter(" u  f  e ", 35, 60), 'f');
    EXPECT_EQ(chooseLinkLetter(" u  f  e ", 36, 60), 'e');
    EXPECT_EQ(chooseLinkLetter("", 5, 60), 0);
    EXPECT_EQ(linkHint('u'), "URL");
    EXPECT_EQ(linkHint('f'), "File");
    EXPECT_EQ(linkHint('e'), "Email");
}

TEST(ReminderTexts, CaptionAndAmpersands) {
    EXPECT_EQ(reminderCaption(2, 9), "Reminder (2 of 9)");
    EXPECT_EQ(doubleAmpersands("Tom & Jerry && co"), "Tom && Jerry &&&& co");
    EXPECT_EQ(doubleAmpersands("plain"), "plain");
}

// A notification server draws every line of the body, so a long list is cut short and says how
// many more there are; the urgency still counts every entry.
TEST(DueNotification, ShowsTheFirstEntriesThenHowManyMore) {
    const SimpleLocale locale;
    for (const int due : {1, notificationLines, notificationLines + 1, 100}) {
        ReminderTable table;
        DueList list;
        for (int k = 1; k <= due; ++k) {
            Reminder r{};
            setFieldText(r.name, "R" + std::to_string(k));
            table.append(r);
            DueEntry e = entry(k, k == due ? -1 : k);
            e.forceDealWith = k == due ? 1 : 0;
            list.add(e);
        }
        const DesktopNotification shown = dueNotification(list, table, locale);
        const auto lines = static_cast<int>(std::count(shown.body.begin(), shown.body.end(), '\n')) + 1;
        EXPECT_EQ(lines, std::min(due, notificationLines + 1)) << due;
        EXPECT_EQ(shown.body.rfind("R1: ", 0), 0u) << due;
        const std::string more = "\nand " + std::to_string(due - notificationLines) + " more";
        EXPECT_EQ(shown.body.ends_with(more), due > notificationLines) << shown.body;
        EXPECT_TRUE(shown.critical) << due;  // the last one is forced and overdue, listed or not
    }
}

}  // namespace
}  // namespace quillory
