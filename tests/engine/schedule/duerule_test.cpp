#include "engine/schedule/duerule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/check/duelist.h"
#include "engine/ports/clock.h"
#include "engine/record/dates.h"
#include "engine/schedule/occurrence.h"
#include "support/literal_occurrence.h"
#include "support/reminder_builder.h"

namespace quillory {
namespace {

constexpr int day(int y, int m, int d) {
    return dayNumber(y, m, d);
}

std::string iso(int dayNum) {
    if (dayNum == 0) return "blank";
    const CivilDate c = civilOfDay(dayNum);
    return std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day);
}

Reminder reminder(Period kind, int start, int notice = 0, bool nearest = false) {
    Reminder r = testing::enabledReminder("test", start, kind, notice);
    r.nearestWeekday = nearest ? 1 : 0;
    return r;
}

class Rule : public ::testing::Test {
protected:
    int add(const Reminder& r) {
        EXPECT_TRUE(table.append(r));
        return table.numReminders();
    }
    // What a check does for one reminder: the rule settles it, the due list takes it when shown.
    DueAnswer check(int i, double forDate) { return list.checkReminder(rule, i, forDate); }
    // What a question does: the rule answers and changes nothing.
    DueAnswer question(int i, double forDate) { return rule.needToRemind(i, forDate); }
    ReminderTable table;
    DueRule rule{table};
    DueList list;
};

// One question per row: the occurrence judged and the one before it (nullopt: the
// kind forms none), or no occurrence at all.
struct KindCase {
    const char* what;
    Period kind;
    int start;
    bool nearest;
    int asked;
    bool exists;
    int due;
    std::optional<int> previous;
};

using tp = Period;
const KindCase kindCases[] = {
    {"once-only, shifted off a Saturday", tp::OnceOnly, day(2025, 6, 14), true, day(2025, 6, 10), true,
     day(2025, 6, 16), day(2025, 6, 16)},
    {"once-only, passed", tp::OnceOnly, day(2025, 6, 14), false, day(2025, 7, 1), true, day(2025, 6, 14),
     day(2025, 6, 14)},
    {"3-yearly", tp::ThreeYearly, day(2019, 3, 10), false, day(2025, 3, 11), true, day(2028, 3, 10),
     day(2025, 3, 10)},
    {"3-yearly, start ahead", tp::ThreeYearly, day(2019, 3, 10), false, day(2019, 3, 1), true,
     day(2019, 3, 10), std::nullopt},
    {"3-yearly from 29 Feb: 28 Feb in a common year", tp::ThreeYearly, day(2020, 2, 29), false,
     day(2021, 1, 1), true, day(2023, 2, 28), day(2020, 2, 29)},
    {"2-yearly from 29 Feb: 28 Feb in a common year", tp::TwoYearly, day(2020, 2, 29), false, day(2020, 3, 1),
     true, day(2022, 2, 28), day(2020, 2, 29)},
    {"2-yearly from 29 Feb: 29 Feb in a leap year", tp::TwoYearly, day(2020, 2, 29), false, day(2023, 3, 1),
     true, day(2024, 2, 29), day(2022, 2, 28)},
    {"yearly, before this year's day", tp::Yearly, day(2003, 12, 25), false, day(2025, 12, 20), true,
     day(2025, 12, 25), day(2024, 12, 25)},
    {"yearly, after this year's day", tp::Yearly, day(2003, 12, 25), false, day(2025, 12, 26), true,
     day(2026, 12, 25), day(2025, 12, 25)},
    {"yearly from 29 Feb, common year: the 28th, the 29th next leap year", tp::Yearly, day(2020, 2, 29),
     false, day(2023, 3, 1), true, day(2024, 2, 29), day(2023, 2, 28)},
    {"yearly from 29 Feb, after it in a leap year: the 28th next year", tp::Yearly, day(2020, 2, 29), false,
     day(2024, 3, 1), true, day(2025, 2, 28), day(2024, 2, 29)},
    {"yearly from 29 Feb, before it in a leap year: the 28th the year before", tp::Yearly, day(2020, 2, 29),
     false, day(2024, 2, 1), true, day(2024, 2, 29), day(2023, 2, 28)},
    {"twice-yearly from 31 Aug skips February", tp::TwiceYearly, day(2023, 8, 31), false, day(2024, 9, 1),
     true, day(2025, 8, 31), day(2024, 8, 31)},
    {"quarterly from 30 Nov: 28 Feb in a leap year", tp::Quarterly, day(2023, 11, 30), false, day(2024, 2, 1),
     true, day(2024, 2, 28), day(2023, 11, 30)},
    {"quarterly from 31 Jan skips April", tp::Quarterly, day(2024, 1, 31), false, day(2024, 2, 1), true,
     day(2024, 7, 31), day(2024, 1, 31)},
    {"quarterly: the start shifted like the steps", tp::Quarterly, day(2025, 3, 8), true, day(2025, 3, 1),
     true, day(2025, 3, 10), std::nullopt},
    {"quarterly: shifted step, shifted previous", tp::Quarterly, day(2025, 3, 8), true, day(2025, 3, 11),
     true, day(2025, 6, 9), day(2025, 3, 10)},
    {"bimonthly from 31 Dec: 28 Feb", tp::Bimonthly, day(2024, 12, 31), false, day(2025, 1, 15), true,
     day(2025, 2, 28), day(2024, 12, 31)},
    {"every four months from 31 May skips September", tp::EveryFourMonths, day(2024, 5, 31), false,
     day(2024, 6, 1), true, day(2025, 1, 31), day(2024, 5, 31)},
    {"monthly on the 15th", tp::Monthly, day(2020, 1, 15), false, day(2025, 6, 16), true, day(2025, 7, 15),
     day(2025, 6, 15)},
    {"monthly in January: previous in December", tp::Monthly, day(2020, 1, 15), false, day(2026, 1, 10), true,
     day(2026, 1, 15), day(2025, 12, 15)},
    {"monthly from 31 Jan in May: previous 31 March", tp::Monthly, day(2025, 1, 31), false, day(2025, 5, 10),
     true, day(2025, 5, 31), day(2025, 3, 31)},
    {"monthly from 31 Jan in April: 31 May next", tp::Monthly, day(2025, 1, 31), false, day(2025, 4, 10),
     true, day(2025, 5, 31), day(2025, 3, 31)},
    {"monthly from 31 Jan in March: February has none", tp::Monthly, day(2025, 1, 31), false,
     day(2025, 3, 10), true, day(2025, 3, 31), day(2025, 1, 31)},
    {"monthly from the 30th after 30 Jan: 30 March next", tp::Monthly, day(2024, 12, 30), false,
     day(2025, 1, 31), true, day(2025, 3, 30), day(2025, 1, 30)},
    {"monthly, start later this month: none before it", tp::Monthly, day(2025, 6, 20), false,
     day(2025, 6, 10), true, day(2025, 6, 20), std::nullopt},
    {"monthly, start in a later month: shifted", tp::Monthly, day(2025, 6, 14), true, day(2025, 5, 20), true,
     day(2025, 6, 16), std::nullopt},
    {"weekly from a Saturday, on it: Monday", tp::Weekly, day(2025, 6, 14), true, day(2025, 6, 14), true,
     day(2025, 6, 16), std::nullopt},
    {"weekly from a Saturday: first previous is the start, shifted", tp::Weekly, day(2025, 6, 14), true,
     day(2025, 6, 17), true, day(2025, 6, 23), day(2025, 6, 16)},
    {"weekly from a Saturday: Mondays from then on", tp::Weekly, day(2025, 6, 14), true, day(2025, 6, 24),
     true, day(2025, 6, 30), day(2025, 6, 23)},
    {"fortnightly, on the day", tp::Fortnightly, day(2025, 1, 1), false, day(2025, 6, 18), true,
     day(2025, 6, 18), day(2025, 6, 4)},
    {"every three weeks", tp::EveryThreeWeeks, day(2025, 1, 1), false, day(2025, 1, 23), true,
     day(2025, 2, 12), day(2025, 1, 22)},
    {"every four weeks from a Sunday, shifted", tp::EveryFourWeeks, day(2025, 1, 5), true, day(2025, 2, 4),
     true, day(2025, 3, 3), day(2025, 2, 3)},
    {"daily", tp::Daily, day(2020, 1, 1), false, day(2025, 6, 14), true, day(2025, 6, 14), day(2025, 6, 14)},
    {"daily, weekdays only, on a Saturday: the Monday", tp::Daily, day(2020, 1, 1), true, day(2025, 6, 14),
     true, day(2025, 6, 16), day(2025, 6, 16)},
    {"daily, start ahead", tp::Daily, day(2025, 6, 14), true, day(2025, 6, 2), true, day(2025, 6, 16),
     std::nullopt},
    {"1st Monday each month, start next year: begins there", tp::FirstWeekdayEachMonth, day(2026, 3, 2),
     false, day(2025, 6, 1), true, day(2026, 3, 2), std::nullopt},
    {"1st Monday each month, after it", tp::FirstWeekdayEachMonth, day(2026, 3, 2), false, day(2026, 3, 3),
     true, day(2026, 4, 6), day(2026, 3, 2)},
    {"1st Tuesday each month from a 2nd Tuesday: the next month's", tp::FirstWeekdayEachMonth,
     day(2029, 8, 14), false, day(2026, 1, 6), true, day(2029, 9, 4), std::nullopt},
    {"2nd Friday each May from a later Friday: next year's", tp::SecondWeekdayInMonth, day(2025, 5, 30),
     false, day(2025, 6, 1), true, day(2026, 5, 8), std::nullopt},
    {"2nd Saturday each month, shifted", tp::SecondWeekdayEachMonth, day(2025, 5, 10), true, day(2025, 6, 15),
     true, day(2025, 6, 16), day(2025, 5, 12)},
    {"3rd Tuesday each month", tp::ThirdWeekdayEachMonth, day(2024, 1, 2), false, day(2025, 6, 10), true,
     day(2025, 6, 17), day(2025, 5, 20)},
    {"1st Monday each September, after it", tp::FirstWeekdayInMonth, day(2019, 9, 2), false, day(2025, 9, 2),
     true, day(2026, 9, 7), day(2025, 9, 1)},
    {"every six days", tp::EverySixDays, day(2025, 6, 1), false, day(2025, 6, 20), true, day(2025, 6, 25),
     day(2025, 6, 19)},
    {"4th Thursday each November", tp::FourthWeekdayInMonth, day(2020, 11, 26), false, day(2025, 11, 1), true,
     day(2025, 11, 27), day(2024, 11, 28)},
    {"every three days, on an occurrence", tp::EveryThreeDays, day(2025, 3, 3), false, day(2025, 3, 12), true,
     day(2025, 3, 12), day(2025, 3, 9)},
    {"every three days, the day after", tp::EveryThreeDays, day(2025, 3, 3), false, day(2025, 3, 13), true,
     day(2025, 3, 15), day(2025, 3, 12)},
    {"every two days from a Thursday, shifted", tp::EveryTwoDays, day(2025, 6, 12), true, day(2025, 6, 15),
     true, day(2025, 6, 16), day(2025, 6, 12)},
    {"last Friday each month, start month ahead", tp::LastDayNameEachMonth, day(2025, 9, 5), false,
     day(2025, 6, 10), true, day(2025, 9, 26), 0},
    {"last Friday each month", tp::LastDayNameEachMonth, day(2025, 9, 5), false, day(2025, 10, 10), true,
     day(2025, 10, 31), day(2025, 9, 26)},
    {"last Monday each May", tp::LastDayNameInMonth, day(2020, 5, 25), false, day(2025, 6, 1), true,
     day(2026, 5, 25), day(2025, 5, 26)},
};

TEST_F(Rule, EveryKindWorksOutItsOccurrenceAndThePreviousOne) {
    for (const KindCase& c : kindCases) {
        SCOPED_TRACE(c.what);
        const int i = add(reminder(c.kind, c.start, 0, c.nearest));
        const Occurrence o = occurrence(table[i], c.asked);
        ASSERT_EQ(o.exists, c.exists);
        const DueAnswer answer = check(i, c.asked + 0.75);
        if (!c.exists) {
            EXPECT_EQ(answer.nextDueDate, blankDate);
            continue;
        }
        EXPECT_EQ(iso(o.due), iso(c.due));
        EXPECT_EQ(answer.nextDueDate, c.due);
        EXPECT_EQ(o.hasPrevious, c.previous.has_value());
        if (c.previous) {
            EXPECT_EQ(iso(o.previous), iso(*c.previous));
        }
        // Without a previous occurrence the occurrence itself stands in.
        EXPECT_EQ(answer.prevDueDate, c.previous.value_or(c.due));
    }
}

// Monthly on the 15th, three days of notice, forced: due in its notice period, then
// overdue every day until dealt with, quiet until the next notice period.
TEST_F(Rule, WorkedExampleDayByDay) {
    Reminder r = reminder(tp::Monthly, day(2025, 1, 15), 3);
    r.forceDealWith = 1;
    const int i = add(r);
    enum Action { None, MarkDealtWith };
    struct Step {
        int asked;
        bool answer;
        int days;  // INT_MIN: not listed
        int lastDueDate;
        Action then;
    };
    const Step steps[] = {
        {day(2025, 6, 11), false, INT_MIN, 0, None},
        {day(2025, 6, 12), true, 3, 0, None},
        {day(2025, 6, 13), true, 2, 0, None},
        {day(2025, 6, 14), true, 1, 0, None},
        {day(2025, 6, 15), true, 0, 0, None},
        {day(2025, 6, 16), true, -1, day(2025, 6, 15), None},
        {day(2025, 6, 20), true, -5, day(2025, 6, 15), MarkDealtWith},
        {day(2025, 6, 21), false, INT_MIN, 0, None},
        {day(2025, 7, 4), false, INT_MIN, 0, None},
        {day(2025, 7, 11), false, INT_MIN, 0, None},
        {day(2025, 7, 12), true, 3, 0, None},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(iso(s.asked));
        list.clear();
        EXPECT_EQ(check(i, s.asked + 0.4).due, s.answer);
        if (s.days == INT_MIN) {
            EXPECT_EQ(list.count(), 0);
        } else {
            ASSERT_EQ(list.count(), 1);
            EXPECT_EQ(list.entry(1).days, s.days);
            if (s.lastDueDate) {
                EXPECT_EQ(iso(static_cast<int>(list.entry(1).lastDueDate)), iso(s.lastDueDate));
            }
            EXPECT_EQ(table[i].pendingDealWith, 1);
        }
        if (s.then == MarkDealtWith) {  // what the pop-up does
            table[i].dealtWithDate = s.asked;
            table[i].pendingDealWith = 0;
        }
    }
    // The mark is more than 14 days old on 11 July and nothing is pending: gone.
    EXPECT_EQ(table[i].dealtWithDate, blankDate);
}

TEST_F(Rule, WithoutForceAMarkIsClearedOnceItsOccurrenceHasPassed) {
    const int i = add(reminder(tp::Monthly, day(2025, 1, 15), 3));
    EXPECT_TRUE(check(i, day(2025, 6, 13)).due);
    table[i].dealtWithDate = day(2025, 6, 13);
    table[i].pendingDealWith = 0;
    EXPECT_FALSE(check(i, day(2025, 6, 14)).due);
    EXPECT_EQ(table[i].dealtWithDate, day(2025, 6, 13));
    EXPECT_FALSE(check(i, day(2025, 6, 16)).due);  // no longer forced on
    EXPECT_EQ(table[i].dealtWithDate, blankDate);
    EXPECT_TRUE(check(i, day(2025, 7, 12)).due);
}

TEST_F(Rule, QuestionsAnswerButKeepMarksAndTheDueList) {
    Reminder r = reminder(tp::Weekly, day(2025, 6, 2), 2);  // Mondays
    r.dealtWithDate = day(2025, 5, 1);                      // belongs to an old occurrence
    const int i = add(r);
    const DueAnswer saturday = question(i, day(2025, 6, 14));  // X = 2
    EXPECT_TRUE(saturday.due);
    EXPECT_FALSE(saturday.dueOnDay);
    const DueAnswer monday = question(i, day(2025, 6, 16));
    EXPECT_TRUE(monday.due);
    EXPECT_TRUE(monday.dueOnDay);
    EXPECT_FALSE(question(i, day(2025, 6, 10)).due);  // outside the notice period
    EXPECT_EQ(table[i].dealtWithDate, day(2025, 5, 1));
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(table[i].pendingDealWith, 0);

    // The same question in a check clears the old mark and lists the reminder.
    EXPECT_TRUE(check(i, day(2025, 6, 14)).due);
    EXPECT_EQ(table[i].dealtWithDate, blankDate);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.entry(1).days, 2);
    EXPECT_EQ(list.entry(1).checkDate, day(2025, 6, 14));
    EXPECT_EQ(list.entry(1).startDate, day(2025, 6, 2));
    EXPECT_EQ(list.entry(1).dueDate, day(2025, 6, 16));
}

TEST_F(Rule, QuestionsLeavePendingMarksAloneAndAnswerAsACheckWould) {
    Reminder r = reminder(tp::OnceOnly, day(2025, 6, 20), 5);
    r.forceDealWith = 1;
    r.pendingDealWith = 1;
    const int i = add(r);
    EXPECT_TRUE(question(i, day(2025, 6, 25)).due);  // overdue, still pending
    // Inside the notice, and before the start: a check would end the mark, a question does not.
    EXPECT_TRUE(question(i, day(2025, 6, 18)).due);
    EXPECT_FALSE(question(i, day(2025, 6, 1)).due);
    EXPECT_EQ(table[i].pendingDealWith, 1);
    EXPECT_TRUE(question(i, day(2025, 6, 25)).due);  // so the overdue reminder stays overdue
    EXPECT_EQ(list.count(), 0);
    // A check inside the notice period ends it.
    EXPECT_TRUE(check(i, day(2025, 6, 18)).due);
    list.clear();
    table[i].pendingDealWith = 0;
    EXPECT_FALSE(check(i, day(2025, 6, 25)).due);
}

TEST_F(Rule, ForcedOnceOnlyKeepsFallingDueAfterItsDay) {
    Reminder r = reminder(tp::OnceOnly, day(2025, 6, 10), 1);
    r.forceDealWith = 1;
    const int i = add(r);
    EXPECT_FALSE(check(i, day(2025, 6, 1)).due);
    EXPECT_TRUE(check(i, day(2025, 6, 9)).due);  // listed: now pending
    list.clear();
    EXPECT_TRUE(check(i, day(2025, 6, 13)).due);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.entry(1).days, -3);
    EXPECT_EQ(list.entry(1).lastDueDate, day(2025, 6, 10));

    // Without force a passed once-only reminder is simply not due.
    const int j = add(reminder(tp::OnceOnly, day(2025, 6, 10), 1));
    EXPECT_TRUE(check(j, day(2025, 6, 9)).due);
    const DueAnswer passed = check(j, day(2025, 6, 13));
    EXPECT_FALSE(passed.due);
    EXPECT_EQ(passed.nextDueDate, day(2025, 6, 10));
}

TEST_F(Rule, ForcedMarkClearsWhenMoreThanFourteenDaysOld) {
    Reminder r = reminder(tp::Monthly, day(2025, 1, 15), 3);
    r.forceDealWith = 1;
    const int i = add(r);
    // Outside the notice period of 15 July; the day asked about counts from its start.
    const double asked = day(2025, 7, 5) + 0.25;
    for (const auto& [mark, cleared] :
         {std::pair{day(2025, 6, 21) + 0.0, false},  // exactly 14 days
          std::pair{day(2025, 6, 21) + 0.5, false}, std::pair{day(2025, 6, 20) + 0.9, true}}) {
        table[i].dealtWithDate = mark;
        table[i].pendingDealWith = 0;
        EXPECT_FALSE(check(i, asked).due);
        EXPECT_EQ(table[i].dealtWithDate == blankDate, cleared) << mark;
    }
    // While pending, the mark stays however old.
    table[i].dealtWithDate = day(2025, 5, 1);
    table[i].pendingDealWith = 1;
    EXPECT_FALSE(check(i, asked).due);
    EXPECT_EQ(table[i].dealtWithDate, day(2025, 5, 1));
}

TEST_F(Rule, DailyMarkedTodayIsQuietUntilTomorrow) {
    Reminder r = reminder(tp::Daily, day(2025, 1, 1));
    r.dealtWithDate = day(2025, 6, 12) + 0.6;  // marked in the editor, with the time of day
    const int i = add(r);
    EXPECT_FALSE(check(i, day(2025, 6, 12) + 0.7).due);
    EXPECT_EQ(list.count(), 0);
    EXPECT_NE(table[i].dealtWithDate, blankDate);
    EXPECT_TRUE(check(i, day(2025, 6, 13) + 0.1).due);
    EXPECT_EQ(table[i].dealtWithDate, blankDate);
    EXPECT_EQ(list.count(), 1);
}

TEST_F(Rule, MarkForTheCurrentOccurrenceKeepsItQuiet) {
    Reminder r = reminder(tp::Yearly, day(2003, 12, 25), 9);
    r.dealtWithDate = day(2025, 12, 17);  // inside this occurrence's notice period
    const int i = add(r);
    EXPECT_FALSE(check(i, day(2025, 12, 20)).due);
    EXPECT_EQ(table[i].dealtWithDate, day(2025, 12, 17));
    table[i].dealtWithDate = day(2025, 12, 15);  // before it: an earlier occurrence's mark
    EXPECT_TRUE(check(i, day(2025, 12, 20)).due);
    EXPECT_EQ(table[i].dealtWithDate, blankDate);
}

TEST_F(Rule, HiddenReminderAnswersButIsNeverListed) {
    Reminder r = reminder(tp::Weekly, day(2025, 6, 2), 3);
    r.hide = 1;
    r.forceDealWith = 1;
    const int i = add(r);
    EXPECT_TRUE(check(i, day(2025, 6, 14)).due);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(table[i].pendingDealWith, 0);
}

TEST_F(Rule, NoticeDaysZeroIsDueOnTheDayOnly) {
    const int i = add(reminder(tp::Weekly, day(2025, 6, 2), 0));
    EXPECT_FALSE(check(i, day(2025, 6, 15)).due);
    const DueAnswer onTheDay = check(i, day(2025, 6, 16));
    EXPECT_TRUE(onTheDay.due);
    EXPECT_TRUE(onTheDay.dueOnDay);
}

TEST_F(Rule, DisabledAndNestedCallsChangeNothing) {
    Reminder r = reminder(tp::Weekly, day(2025, 6, 2), 3);
    r.enabled = 0;
    r.pendingDealWith = 1;
    r.dealtWithDate = day(2020, 1, 1);
    const int i = add(r);
    const DueAnswer disabled = check(i, day(2025, 6, 1));
    EXPECT_FALSE(disabled.due);
    EXPECT_EQ(disabled.nextDueDate, blankDate);
    EXPECT_EQ(table[i].pendingDealWith, 1);
    EXPECT_EQ(table[i].dealtWithDate, day(2020, 1, 1));

    // A clock whose first reading starts a second collection of the same list, as a handler
    // run inside a wait of the check would.
    class ReenteringClock : public Clock {
    public:
        ReenteringClock(DueList& list, DueRule& rule) : list_(list), rule_(rule) {}
        double now() const override {
            if (!entered_) {
                entered_ = true;
                busyInside = list_.busy();  // a collection is under way
                list_.collect(rule_, *this);
                countInside = list_.count();
            }
            return day(2025, 6, 14);
        }
        mutable bool busyInside = false;
        mutable int countInside = -1;

    private:
        DueList& list_;
        DueRule& rule_;
        mutable bool entered_ = false;
    };
    table[i].enabled = 1;
    const ReenteringClock clock(list, rule);
    list.collect(rule, clock);
    EXPECT_TRUE(clock.busyInside);
    EXPECT_EQ(clock.countInside, 0);  // the nested collection listed nothing
    EXPECT_EQ(list.count(), 1);       // and the outer one listed the reminder once
    EXPECT_FALSE(list.busy());        // cleared on the way out
}

// A check that runs across midnight judges every reminder on the day it began: a clock that
// moves on a day at each reading must not split the table between two days.
TEST_F(Rule, OneCheckJudgesTheWholeTableOnOneDay) {
    class MovingClock : public Clock {
    public:
        double now() const override { return day(2025, 6, 14) + 0.5 + readings++; }
        mutable int readings = 0;
    };
    for (int k = 0; k < 3; ++k) add(reminder(tp::Daily, day(2025, 1, 1), 0));
    const MovingClock clock;
    list.collect(rule, clock);
    ASSERT_EQ(list.count(), 3);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(list.entry(n).checkDate, day(2025, 6, 14)) << n;
    EXPECT_EQ(clock.readings, 1);
}

TEST_F(Rule, EveryDueReminderIsListedUpToTheWholeTable) {
    for (int k = 1; k <= maxReminders; ++k) {
        Reminder r = reminder(tp::Daily, day(2025, 1, 1));
        setFieldText(r.url, "http://example.com/" + std::to_string(k));
        add(r);
    }
    for (int k = 1; k <= table.numReminders(); ++k) EXPECT_TRUE(check(k, day(2025, 6, 12)).due);
    ASSERT_EQ(list.count(), maxReminders);
    for (const int k : {1, 100, 101, 150, maxReminders}) {
        EXPECT_EQ(list.entry(k).item, k);
        EXPECT_EQ(fieldText(list.entry(k).url), "http://example.com/" + std::to_string(k));
    }
}

// A forced pending reminder asked about before its first occurrence (the clock was
// set back): the entry shows the occurrence itself, not another reminder's date.
TEST_F(Rule, ForcedEntryBeforeTheFirstOccurrenceShowsTheOccurrence) {
    const int other = add(reminder(tp::Monthly, day(2020, 1, 15)));
    Reminder r = reminder(tp::Weekly, day(2025, 6, 14), 0, true);  // a Saturday, shifted to Monday
    r.forceDealWith = 1;
    r.pendingDealWith = 1;
    const int i = add(r);
    check(other, day(2025, 6, 14));  // forms a previous occurrence of its own
    EXPECT_TRUE(check(i, day(2025, 6, 15)).due);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.entry(1).days, 1);
    EXPECT_EQ(list.entry(1).lastDueDate, day(2025, 6, 16));

    // A last-weekday reminder before its first occurrence has no previous date at all:
    // the number of days falls back to the distance to the occurrence.
    Reminder last = reminder(tp::LastDayNameEachMonth, day(2025, 9, 5), 3);
    last.forceDealWith = 1;
    last.pendingDealWith = 1;
    const int j = add(last);
    EXPECT_TRUE(check(j, day(2025, 9, 10)).due);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.entry(2).days, 16);
    EXPECT_EQ(list.entry(2).lastDueDate, blankDate);
}

// A damaged record may hold any notice days: the notice period's arithmetic stays exact at both ends
// of the int range (a negative one reads as none), for every kind, date and day asked about, also for
// dates no calendar has.
TEST_F(Rule, ExtremeNoticeDaysAndDatesAreJudgedExactly) {
    // NaN, infinities and values beyond the days wholeDay keeps, then ordinary dates.
    const double dates[] = {std::nan(""), HUGE_VAL, -HUGE_VAL,
                            1e300,        -1e300,   -100000005.0,
                            100000005.0,  0.0,      day(2025, 6, 10) + 0.5};
    const int asked[] = {-100000000, -1, 0, 1, day(2025, 6, 10), 100000000};
    int answered = 0;
    for (int period = 0; period <= maxPeriod + 3; ++period) {
        for (const double date : dates) {
            for (const int notice : {INT_MIN, INT_MAX}) {
                table.clear();
                Reminder r = reminder(tp::OnceOnly, 0, notice, period % 2 == 1);
                r.period = static_cast<std::uint8_t>(period == maxPeriod + 3 ? 255 : period);
                r.date = date;
                const int i = add(r);
                for (const int today : asked) {
                    table[i].dealtWithDate = 5.0;
                    table[i].pendingDealWith = 0;
                    const Occurrence o = occurrence(table[i], today);
                    const bool answer = check(i, today).due;
                    SCOPED_TRACE("period " + std::to_string(period) + ", date " + std::to_string(date) +
                                 ", notice " + std::to_string(notice) + ", asked " + std::to_string(today));
                    if (notice == INT_MIN) {
                        // A negative notice reads as none: the answer and the marks of notice 0.
                        ReminderTable twinTable;
                        Reminder twin = table[i];
                        twin.noticeDays = 0;
                        twin.dealtWithDate = 5.0;
                        twinTable.append(twin);
                        DueRule twinRule(twinTable);
                        EXPECT_EQ(answer, twinRule.settle(1, today).due);
                        EXPECT_EQ(table[i].dealtWithDate, twinTable[1].dealtWithDate);
                        continue;
                    }
                    // Every occurrence still ahead is inside its notice period, which reaches back to
                    // the day after the occurrence before: the mark of 5 January 1900 holds for it,
                    // keeping it quiet, unless an occurrence came between.
                    const bool ahead = o.exists && o.due >= today;
                    const Period kind = periodOf(table[i]);
                    const bool earlier =
                        o.hasPrevious && o.previous != 0 && o.previous < o.due && o.previous >= 5;
                    if (!ahead || (kind != tp::Daily && kind != tp::OnceOnly)) {
                        EXPECT_EQ(answer, ahead && earlier);
                    }
                    if (ahead) {
                        // A daily mark from another day once the start has come, or a once-only one after
                        // its day, is cleared too.
                        const bool started = wholeDay(date) <= today;
                        const bool cleared = (kind == tp::Daily && started) ||
                                             (kind == tp::OnceOnly && wholeDay(date) < today) || earlier;
                        EXPECT_EQ(table[i].dealtWithDate, cleared ? blankDate : 5.0);
                        ++answered;
                    }
                }
            }
        }
    }
    EXPECT_GT(answered, 0);
}

// The same comparison as below over every day the reader accepts: days on or before day 0,
// where a month-stepping series ends at its first skipped step, and dates near the ends of
// the range that wholeDay keeps.
TEST(Occurrences, JumpsAgreeWithTheStepByStepRuleOnAnyDay) {
    std::mt19937 random(18991230);
    const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    constexpr int limit = 100000000;
    for (int n = 0; n < 12000; ++n) {
        const Period kind = static_cast<Period>(n % (maxPeriod + 1));
        int start, asked;
        if (n % 3 != 0) {
            // From 1752 to just after day 0, asked about days up to a few months past day 0.
            const int y = between(1752, 1905), m = between(1, 12);
            const int d = std::min(between(0, 1) ? between(28, 31) : between(1, 28), daysInMonth(y, m));
            start = day(y, m, d);
            asked = between(std::min(start - 40, 0), 100);
        } else {
            start = between(-limit, limit - 40000);
            asked = start + between(-400, 40000);
        }
        const Reminder r = reminder(kind, start, 0, between(0, 1) == 1);
        const Occurrence fast = occurrence(r, asked);
        const Occurrence slow = testing::literalOccurrence(r, asked);
        SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " from " + iso(start) + " asked " + iso(asked));
        ASSERT_EQ(fast.exists, slow.exists);
        ASSERT_EQ(iso(fast.due), iso(slow.due));
        ASSERT_EQ(fast.hasPrevious, slow.hasPrevious);
        if (slow.hasPrevious) {
            ASSERT_EQ(iso(fast.previous), iso(slow.previous));
        }
    }
}

// The stepping kinds jump ahead by arithmetic and the weekday kinds find neighbouring
// months without the calendar; the step-by-step reading is the reference.
TEST(Occurrences, JumpsAgreeWithTheStepByStepRule) {
    const Period stepping[] = {tp::ThreeYearly,
                               tp::TwoYearly,
                               tp::TwiceYearly,
                               tp::Quarterly,
                               tp::Bimonthly,
                               tp::EveryFourMonths,
                               tp::EveryFourWeeks,
                               tp::EveryThreeWeeks,
                               tp::Fortnightly,
                               tp::Weekly,
                               tp::FirstWeekdayEachMonth,
                               tp::FourthWeekdayEachMonth,
                               tp::SecondWeekdayInMonth,
                               tp::FourthWeekdayInMonth,
                               tp::LastDayNameEachMonth,
                               tp::LastDayNameInMonth};
    std::mt19937 random(20261224);
    const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int compared = 0;
    for (int n = 0; n < 40000; ++n) {
        const Period kind = stepping[n % std::size(stepping)];
        const int y = between(1960, 2030), m = between(1, 12);
        // Days 28 to 31 are where the kinds differ, so they come up often.
        const int d = std::min(between(0, 1) ? between(28, 31) : between(1, 28), daysInMonth(y, m));
        const Reminder r = reminder(kind, day(y, m, d), 0, between(0, 1) == 1);
        const int start = day(y, m, d);
        const int asked =
            between(0, 1) ? start + between(-40, 800) : between(day(1955, 1, 1), day(2100, 12, 31));
        const Occurrence fast = occurrence(r, asked);
        const Occurrence slow = testing::literalOccurrence(r, asked);
        SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " from " + iso(start) + " asked " + iso(asked));
        ASSERT_EQ(fast.exists, slow.exists);
        ASSERT_EQ(iso(fast.due), iso(slow.due));
        ASSERT_EQ(fast.hasPrevious, slow.hasPrevious);
        if (slow.hasPrevious) {
            ASSERT_EQ(iso(fast.previous), iso(slow.previous));
        }
        ++compared;
    }
    EXPECT_EQ(compared, 40000);
}

// Answers that once lost or moved an occurrence: the 31st after a month without it, occurrences moved off
// a weekend into the next month or year, shifted starts and the every-n-days series.
TEST_F(Rule, OccurrencesMovedOffAWeekendOrAfterAShortMonthAreKept) {
    struct Case {
        const char* what;
        Period kind;
        int start;
        int asked;
        int notice;
        bool nearest;
        bool due;
        int next;  // 0: none
    };
    const Case cases[] = {
        {"monthly 31st after April", tp::Monthly, day(2023, 1, 31), day(2027, 5, 31), 0, false, true,
         day(2027, 5, 31)},
        {"monthly 31 Jan on a Sunday, asked on the Monday", tp::Monthly, day(2023, 1, 31), day(2027, 2, 1), 0,
         true, true, day(2027, 2, 1)},
        {"monthly 30 Dec on a Saturday, asked 1 Jan", tp::Monthly, day(2022, 1, 30), day(2024, 1, 1), 0, true,
         true, day(2024, 1, 1)},
        {"monthly 29 Feb on a Sunday, asked 1 Mar", tp::Monthly, day(2020, 2, 29), day(2032, 3, 1), 0, true,
         true, day(2032, 3, 1)},
        {"monthly 29 Apr on a Saturday, asked 1 May", tp::Monthly, day(2023, 4, 29), day(2023, 5, 1), 0, true,
         true, day(2023, 5, 1)},
        {"monthly, start on a Sunday in a later month", tp::Monthly, day(2027, 1, 3), day(2026, 12, 27), 7,
         true, false, day(2027, 1, 4)},
        {"yearly 31 Dec on a Sunday, asked 1 Jan", tp::Yearly, day(2022, 12, 31), day(2029, 1, 1), 0, true,
         true, day(2029, 1, 1)},
        {"fourth Saturday of February, asked 1 Mar", tp::FourthWeekdayEachMonth, day(2027, 1, 23),
         day(2027, 3, 1), 0, true, true, day(2027, 3, 1)},
        {"last Saturday of January, asked 1 Feb", tp::LastDayNameEachMonth, day(2027, 1, 30), day(2027, 2, 1),
         0, true, true, day(2027, 2, 1)},
        {"quarterly from a Saturday, asked on it", tp::Quarterly, day(2027, 1, 2), day(2027, 1, 2), 0, true,
         false, day(2027, 1, 4)},
        {"quarterly from a Saturday, asked the Monday", tp::Quarterly, day(2027, 1, 2), day(2027, 1, 4), 0,
         true, true, day(2027, 1, 4)},
        {"every five days past a shifted step", tp::EveryFiveDays, day(2027, 3, 1), day(2027, 3, 11), 0, true,
         true, day(2027, 3, 11)},
        {"every two days past a shifted step", tp::EveryTwoDays, day(2027, 3, 1), day(2027, 3, 10), 0, true,
         false, day(2027, 3, 11)},
        {"monthly 31st, start this month, asked on a Sunday", tp::Monthly, day(2024, 12, 31),
         day(2024, 12, 1), 0, true, false, day(2024, 12, 31)},
        {"yearly 29 Feb, asked on a Monday (no carry-over)", tp::Yearly, day(2020, 2, 29), day(2024, 1, 1), 0,
         true, false, day(2024, 2, 29)},
        {"weekly from a Saturday", tp::Weekly, day(2024, 6, 1), day(2024, 6, 4), 0, true, false,
         day(2024, 6, 10)},
        {"daily, weekdays only, on a Sunday: the Monday, not shown", tp::Daily, day(2024, 1, 1),
         day(2024, 6, 9), 3, true, false, day(2024, 6, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int i = add(reminder(c.kind, c.start, c.notice, c.nearest));
        const DueAnswer answer = question(i, c.asked + 0.5);
        EXPECT_EQ(answer.due, c.due);
        EXPECT_EQ(iso(wholeDay(answer.nextDueDate)), iso(c.next));
        if (c.due) {
            EXPECT_EQ(answer.dueOnDay, c.next == c.asked);
        }
    }
}

// Every kind against the series the user means: each plain occurrence moved by the weekend shift on its
// own. Asked on every day of several years, the rule names an occurrence of that series and never skips
// one, so with no notice each occurrence falls due on its day and on no other.
TEST(Occurrences, FollowEveryPlainOccurrenceMovedOffTheWeekend) {
    const int from = day(2023, 1, 1), to = day(2028, 12, 31);
    std::vector<int> starts = {day(2024, 2, 29), day(2023, 1, 1), day(2023, 12, 31), day(2024, 1, 31)};
    for (int m = 1; m <= 12; ++m)
        for (int d = 28; d <= daysInMonth(2023, m); ++d) starts.push_back(day(2023, m, d));
    for (const int s :
         {day(2023, 6, 3), day(2023, 6, 4), day(2023, 12, 30), day(2024, 3, 2), day(2024, 9, 28)})
        starts.push_back(s);  // weekend starts
    int occurrences = 0;
    for (int kind = 0; kind <= maxPeriod; ++kind) {
        for (const int start : starts) {
            for (const bool nearest : {false, true}) {
                const Reminder r = reminder(static_cast<Period>(kind), start, 0, nearest);
                const std::vector<int> series = testing::intendedSeries(r, from - 40, to + 800);
                SCOPED_TRACE(std::to_string(kind) + " from " + iso(start) +
                             (nearest ? ", nearest weekday" : ""));
                for (int t = from; t <= to; ++t) {
                    const Occurrence o = occurrence(r, t);
                    const auto next = std::lower_bound(series.begin(), series.end(), t);
                    const bool onDay = next != series.end() && *next == t;
                    occurrences += onDay ? 1 : 0;
                    if (!o.exists || o.due == 0) {
                        // Only a monthly day a month lacks, and a weekend for daily on weekdays, have no
                        // answer.
                        const bool allowed = static_cast<Period>(kind) == tp::Monthly ||
                                             (static_cast<Period>(kind) == tp::Daily && nearest);
                        ASSERT_TRUE(allowed && !onDay) << "no occurrence asked on " << iso(t);
                        continue;
                    }
                    if (o.due < t) {  // a once-only day gone by
                        ASSERT_EQ(next, series.end()) << "asked on " << iso(t);
                        continue;
                    }
                    ASSERT_NE(next, series.end()) << "asked on " << iso(t) << ": " << iso(o.due);
                    ASSERT_EQ(iso(o.due), iso(*next)) << "asked on " << iso(t);
                }
            }
        }
    }
    EXPECT_GT(occurrences, 100000);
}

// Ticks, Force deal with and notice as the user means them. The marks are those the ticks leave.
TEST_F(Rule, TicksKeepTheirOccurrenceQuietAndNoNoticeHidesTheNext) {
    struct Case {
        const char* what;
        Period kind;
        int start;
        int notice;
        bool forced;
        int dealtWith;  // 0: none
        bool pending;
        int asked;
        int days;  // INT_MIN: not listed
    };
    const Case cases[] = {
        {"forced yearly, notice 30, ticked: quiet until its day", tp::Yearly, day(2020, 3, 15), 30, true,
         day(2027, 2, 13), false, day(2027, 2, 28), INT_MIN},
        {"forced yearly, notice 30, ticked: quiet on its day", tp::Yearly, day(2020, 3, 15), 30, true,
         day(2027, 2, 13), false, day(2027, 3, 15), INT_MIN},
        {"forced yearly, notice 30, ticked: the next notice opens", tp::Yearly, day(2020, 3, 15), 30, true,
         day(2027, 2, 13), false, day(2028, 2, 14), 30},
        {"weekly, notice 7, ticked on its day: the next is shown", tp::Weekly, day(2026, 12, 30), 7, false,
         day(2027, 1, 6), false, day(2027, 1, 10), 3},
        {"monthly, notice 400, ticked: the next is shown", tp::Monthly, day(2026, 1, 15), 400, false,
         day(2027, 1, 15), false, day(2027, 2, 15), 0},
        {"monthly, notice 400, ticked on its day: quiet that day", tp::Monthly, day(2026, 1, 15), 400, false,
         day(2027, 1, 15), false, day(2027, 1, 15), INT_MIN},
        {"2-yearly, forced, overdue by more than 400 days", tp::TwoYearly, day(2027, 2, 7), 0, true, 0, true,
         day(2028, 3, 14), -401},
        {"monthly, notice -3: due on its day", tp::Monthly, day(2026, 1, 15), -3, false, 0, false,
         day(2027, 1, 15), 0},
        {"monthly, notice -3: not before", tp::Monthly, day(2026, 1, 15), -3, false, 0, false,
         day(2027, 1, 14), INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table.clear();
        list.clear();
        Reminder r = reminder(c.kind, c.start, c.notice);
        r.forceDealWith = c.forced ? 1 : 0;
        r.pendingDealWith = c.pending ? 1 : 0;
        r.dealtWithDate = c.dealtWith != 0 ? c.dealtWith : blankDate;
        check(add(r), c.asked + 0.4);
        if (c.days == INT_MIN) {
            EXPECT_EQ(list.count(), 0);
        } else {
            ASSERT_EQ(list.count(), 1);
            EXPECT_EQ(list.entry(1).days, c.days);
        }
    }
}

// A forced reminder whose occurrence passed while no check ran (the computer was off) is shown as
// overdue at the next check; one ticked for that occurrence, or started after it, is not; without a
// recorded check nothing changes.
TEST_F(Rule, ForcedOccurrenceThatPassedWithoutACheckIsOverdue) {
    Reminder r = reminder(tp::Monthly, day(2026, 1, 15), 2);
    r.forceDealWith = 1;
    const int i = add(r);
    const int asked = day(2027, 1, 16);
    const struct {
        int lastCheck;
        double dealtWith;
        double start;
        int days;  // INT_MIN: not listed
    } cases[] = {
        {day(2027, 1, 11), blankDate, day(2026, 1, 15), -1},
        {0, blankDate, day(2026, 1, 15), INT_MIN},                        // no check recorded
        {day(2027, 1, 15), blankDate, day(2026, 1, 15), INT_MIN},         // the check on the day listed it
        {day(2027, 1, 11), day(2027, 1, 13), day(2026, 1, 15), INT_MIN},  // ticked in its notice
        {day(2027, 1, 11), day(2026, 12, 10), day(2026, 1, 15), -1},      // an older tick
        {day(2026, 12, 11), blankDate, day(2027, 1, 20), INT_MIN},        // 20 December lies before the start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(iso(c.lastCheck) + " " + std::to_string(c.dealtWith));
        list.clear();
        table[i].dealtWithDate = c.dealtWith;
        table[i].pendingDealWith = 0;
        table[i].date = c.start;
        rule.setLastCheckDay(c.lastCheck);
        check(i, asked + 0.3);
        if (c.days == INT_MIN) {
            EXPECT_EQ(list.count(), 0);
        } else {
            ASSERT_EQ(list.count(), 1);
            EXPECT_EQ(list.entry(1).days, c.days);
            EXPECT_EQ(table[i].pendingDealWith, 1);  // and from now on pending as any listed one
        }
    }
}

// Checks and ticks as a user makes them, one reminder at a time, then what a last check lists: the
// occurrence a tick was for stays dealt with, the next one is not silenced by it, and an overdue entry
// counts from the day its occurrence really fell on.
TEST(DealtWith, EachTickIsForTheOccurrenceItsEntryShowed) {
    struct Check {
        int day;
        bool tick;
    };
    struct Case {
        const char* what;
        Period kind;
        int start;
        int notice;
        bool forced;
        bool nearest;
        std::vector<Check> checks;
        int asked;
        int days;  // INT_MIN: not listed
        int date;  // the day the entry shows (the missed one when overdue)
    };
    const auto daily = [](int from, int to, int tickOn) {
        std::vector<Check> checks;
        for (int d = from; d <= to; ++d) checks.push_back({d, d == tickOn});
        return checks;
    };
    const Case cases[] = {
        {"forced, ticked overdue in the next notice period: the next is shown", tp::Monthly,
         day(2026, 12, 15), 20, true, false, daily(day(2027, 1, 14), day(2027, 1, 27), day(2027, 1, 27)),
         day(2027, 2, 15), 0, day(2027, 2, 15)},
        {"forced, overdue while the next notice period runs", tp::Monthly, day(2026, 12, 15), 20, true, false,
         daily(day(2027, 1, 14), day(2027, 1, 26), 0), day(2027, 1, 27), -12, day(2027, 1, 15)},
        {"forced weekly, passed while the computer was off",
         tp::Weekly,
         day(2027, 1, 4),
         3,
         true,
         false,
         {{day(2027, 1, 11), true}},
         day(2027, 1, 19),
         -1,
         day(2027, 1, 18)},
        {"nearest weekday: a tick on the Monday does not silence the next",
         tp::Monthly,
         day(2027, 10, 30),
         30,
         false,
         true,
         {{day(2027, 11, 1), true}},
         day(2027, 11, 30),
         0,
         day(2027, 11, 30)},
        {"nearest weekday: overdue from the Monday",
         tp::Monthly,
         day(2028, 1, 27),
         0,
         true,
         true,
         {{day(2028, 2, 28), false}},
         day(2028, 3, 1),
         -2,
         day(2028, 2, 28)},
        {"monthly from the 30th: no February occurrence to be overdue",
         tp::Monthly,
         day(2027, 1, 30),
         0,
         true,
         false,
         {{day(2027, 1, 30), true}, {day(2027, 2, 27), false}},
         day(2027, 3, 1),
         INT_MIN,
         0},
        {"monthly from the 30th: overdue through February",
         tp::Monthly,
         day(2027, 1, 30),
         0,
         true,
         false,
         {{day(2027, 1, 30), false}},
         day(2027, 2, 10),
         -11,
         day(2027, 1, 30)},
        {"once-only moved to the Monday, ticked on the Saturday",
         tp::OnceOnly,
         day(2027, 2, 6),
         3,
         true,
         true,
         {{day(2027, 2, 6), true}},
         day(2027, 2, 8),
         INT_MIN,
         0},
        {"last Sunday each month: a tick before the start counts",
         tp::LastDayNameEachMonth,
         day(2027, 8, 8),
         200,
         false,
         false,
         {{day(2027, 7, 1), true}},
         day(2027, 8, 29),
         INT_MIN,
         0},
        {"monthly from the 29th: the notice reaches over February",
         tp::Monthly,
         day(2026, 5, 29),
         30,
         false,
         false,
         {},
         day(2027, 2, 27),
         30,
         day(2027, 3, 29)},
        {"first Tuesday each month: nothing before the start",
         tp::FirstWeekdayEachMonth,
         day(2029, 8, 14),
         0,
         false,
         false,
         {},
         day(2026, 1, 6),
         INT_MIN,
         0},
    };
    // A failed assertion ends one case only.
    const auto run = [](const Case& c) {
        ReminderTable table;
        Reminder r = reminder(c.kind, c.start, c.notice, c.nearest);
        r.forceDealWith = c.forced ? 1 : 0;
        table.append(r);
        DueRule rule(table);
        DueList list;
        rule.setLastCheckDay(day(2026, 1, 1));
        for (const Check& check : c.checks) {
            list.collect(rule, FixedClock(check.day + 0.5));
            rule.setLastCheckDay(check.day);
            if (check.tick) {
                ASSERT_EQ(list.count(), 1) << "nothing to tick on " << iso(check.day);
                markDealtWith(table, 1, check.day + 0.5);
            }
        }
        list.collect(rule, FixedClock(c.asked + 0.5));
        if (c.days == INT_MIN) {
            EXPECT_EQ(list.count(), 0);
            return;
        }
        ASSERT_EQ(list.count(), 1);
        const DueEntry& e = list.entry(1);
        EXPECT_EQ(e.days, c.days);
        EXPECT_EQ(iso(static_cast<int>(e.days < 0 ? e.lastDueDate : e.dueDate)), iso(c.date));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run(c);
    }
}

// Two years of checks as a user lives them: days skipped, a three-week holiday, ticks on the first notice
// day, on the due day, late, never or at random. No ticked occurrence is listed again, every occurrence
// with a check in its notice period is listed at one of those checks, and a forced one stays listed
// until it is ticked.
TEST(DealtWith, TwoYearsOfChecksWithGapsKeepEveryPromise) {
    std::mt19937 random(20270102);
    const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const Period kinds[] = {tp::OnceOnly,
                            tp::TwoYearly,
                            tp::Yearly,
                            tp::Quarterly,
                            tp::Monthly,
                            tp::Fortnightly,
                            tp::Weekly,
                            tp::EveryThreeDays,
                            tp::FirstWeekdayEachMonth,
                            tp::LastDayNameEachMonth};
    enum Tick { First, OnDay, Late, Never, Random };
    const int from = day(2027, 1, 1), to = day(2028, 12, 31);
    ReminderTable table;
    std::vector<Tick> ticks;
    for (int k = 0; k < 600; ++k) {
        const Period kind = kinds[k % std::size(kinds)];
        const int start =
            kind == tp::OnceOnly ? between(from, to) : between(day(2026, 1, 1), day(2026, 12, 31));
        const int notices[] = {0, 1, 3, 7, 14, 20, 30, 45, 100, 400, -3};
        Reminder r = reminder(kind, start, notices[between(0, std::size(notices) - 1)]);
        r.forceDealWith = between(0, 1);
        table.append(r);
        ticks.push_back(static_cast<Tick>(between(0, 4)));
    }
    DueRule rule(table);
    DueList list;
    const int holiday = day(2027, 7, 10);
    std::vector<int> checks;
    for (int d = from; d <= to; ++d)
        if (between(0, 9) >= 2 && (d < holiday || d >= holiday + 21)) checks.push_back(d);

    // What each check listed, by reminder: the occurrence an entry stands for (an overdue one's missed day).
    std::vector<std::vector<std::pair<int, int>>> listed(static_cast<std::size_t>(table.numReminders()) + 1);
    std::vector<std::vector<int>> ticked(listed.size());
    std::vector<bool> owed(listed.size(), false);  // forced, listed and not ticked
    for (const int today : checks) {
        const FixedClock clock(today + 0.5);
        list.collect(rule, clock);
        rule.setLastCheckDay(today);
        std::vector<bool> now(listed.size(), false);
        for (int n = 1; n <= list.count(); ++n) {
            const DueEntry& e = list.entry(n);
            const int occurrence = static_cast<int>(e.days < 0 ? e.lastDueDate : e.dueDate);
            const auto item = static_cast<std::size_t>(e.item);
            now[item] = true;
            const auto& done = ticked[item];
            ASSERT_EQ(std::count(done.begin(), done.end(), occurrence), 0)
                << "reminder " << e.item << ", ticked for " << iso(occurrence) << ", listed again on "
                << iso(today);
            listed[item].push_back({today, occurrence});
            const Tick t = ticks[item - 1];
            const bool tick = t == First || (t == OnDay && e.days <= 0) || (t == Late && e.days <= -3) ||
                              (t == Random && between(0, 3) == 0);
            if (tick) {
                markDealtWith(table, e.item, today);
                ticked[item].push_back(occurrence);
            }
            owed[item] = table[e.item].forceDealWith && !tick;
        }
        for (std::size_t i = 1; i < owed.size(); ++i) {
            // A monthly day the month lacks has no occurrence to judge (the reminder is not due, its
            // pending mark kept for the next month): the one gap a forced reminder has.
            if (!occurrence(table[static_cast<int>(i)], today).exists) continue;
            ASSERT_TRUE(!owed[i] || now[i])
                << "forced reminder " << i << " (kind " << int(table[static_cast<int>(i)].period) << " from "
                << iso(wholeDay(table[static_cast<int>(i)].date)) << ", notice "
                << table[static_cast<int>(i)].noticeDays << ", last listed for "
                << iso(listed[i].back().second) << " on " << iso(listed[i].back().first) << ") stopped on "
                << iso(today);
            if (!now[i]) owed[i] = false;
        }
    }

    // Every occurrence whose notice period (reaching back no further than the day after the occurrence
    // before) held a check was listed at one of those checks.
    int judged = 0;
    for (int i = 1; i <= table.numReminders(); ++i) {
        const Reminder& r = table[i];
        const std::vector<int> series = testing::intendedSeries(r, from - 800, to);
        for (std::size_t k = 0; k < series.size(); ++k) {
            const int w = series[k];
            if (w < from || w < wholeDay(r.date)) continue;
            int first = w - std::max(0, r.noticeDays);
            if (k > 0) first = std::max(first, series[k - 1] + 1);
            first = std::max(first, from);
            const auto check = std::lower_bound(checks.begin(), checks.end(), first);
            if (check == checks.end() || *check > w) continue;
            const auto& seen = listed[static_cast<std::size_t>(i)];
            const bool shown = std::any_of(seen.begin(), seen.end(),
                                           [&](const auto& l) { return l.first >= *check && l.first <= w; });
            ASSERT_TRUE(shown) << "reminder " << i << " (kind " << int(r.period) << ", notice "
                               << r.noticeDays << (r.forceDealWith ? ", forced" : "") << ") never listed for "
                               << iso(w);
            ++judged;
        }
    }
    EXPECT_GT(judged, 10000);
}

// The same two years for every kind, with and without "Nearest weekday", forced or not, notice from 0 to
// 400, judged by the series the user means. Beyond the promises above: an overdue entry shows an
// occurrence of the series and counts its days from it; a forced entry never goes back to an earlier
// occurrence and leaves one not ticked only for a later one on or after that one's day; and a forced
// occurrence that passed with no check in its notice period is listed at the next check.
TEST(DealtWith, TwoYearsOfEveryKindByTheSeriesAsMeant) {
    std::mt19937 random(20270103);
    const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    enum Tick { First, OnDay, Late, Never, Random };
    const int from = day(2027, 1, 1), to = day(2028, 12, 31);
    const int notices[] = {0, 1, 2, 3, 5, 7, 10, 14, 20, 30, 45, 60, 100, 200, 400, -3};
    ReminderTable table;
    std::vector<Tick> ticks;
    for (int k = 0; k < 1450; ++k) {
        const auto kind = static_cast<Period>(k % (maxPeriod + 1));
        const int start =
            kind == tp::OnceOnly ? between(from, to) : between(day(2026, 1, 1), day(2027, 6, 30));
        Reminder r = reminder(kind, start, notices[between(0, std::size(notices) - 1)], between(0, 1) == 1);
        r.forceDealWith = between(0, 1);
        table.append(r);
        ticks.push_back(static_cast<Tick>(between(0, 4)));
    }
    DueRule rule(table);
    DueList list;
    const int holiday = day(2028, 7, 10);
    std::vector<int> checks;
    for (int d = from; d <= to; ++d)
        if (between(0, 9) >= 2 && (d < holiday || d >= holiday + 21)) checks.push_back(d);

    const auto count = static_cast<std::size_t>(table.numReminders()) + 1;
    std::vector<std::vector<int>> series(count);
    for (int i = 1; i <= table.numReminders(); ++i)
        series[static_cast<std::size_t>(i)] = testing::intendedSeries(table[i], from - 800, to + 800);
    std::vector<std::vector<std::pair<int, int>>> listed(count);  // (check, occurrence)
    std::vector<std::vector<int>> ticked(count);
    std::vector<int> owed(count, 0);  // forced, listed and not ticked: the occurrence owed
    int problems = 0;
    const auto fault = [&](int i, const std::string& what) {
        if (++problems <= 10) {
            const Reminder& r = table[i];
            ADD_FAILURE() << "reminder " << i << " (kind " << int(r.period) << " from "
                          << iso(wholeDay(r.date)) << ", notice " << r.noticeDays
                          << (r.forceDealWith ? ", forced" : "")
                          << (r.nearestWeekday ? ", nearest weekday" : "") << "): " << what;
        }
    };
    int previousCheck = 0;
    for (const int today : checks) {
        list.collect(rule, FixedClock(today + 0.5));
        rule.setLastCheckDay(today);
        std::vector<int> now(count, 0);
        for (int n = 1; n <= list.count(); ++n) {
            const DueEntry& e = list.entry(n);
            const auto item = static_cast<std::size_t>(e.item);
            const int occurrence = static_cast<int>(e.days < 0 ? e.lastDueDate : e.dueDate);
            now[item] = occurrence;
            const auto& s = series[item];
            if (!std::binary_search(s.begin(), s.end(), occurrence))
                fault(e.item, "listed for " + iso(occurrence) + ", not an occurrence, on " + iso(today));
            if (e.days < 0 && e.days != occurrence - today)
                fault(e.item, "overdue by " + std::to_string(-e.days) + " for " + iso(occurrence) + " on " +
                                  iso(today));
            const auto& done = ticked[item];
            if (std::count(done.begin(), done.end(), occurrence) > 0)
                fault(e.item, "ticked for " + iso(occurrence) + ", listed again on " + iso(today));
            if (owed[item] != 0 &&
                (occurrence < owed[item] || (occurrence > owed[item] && occurrence > today)))
                fault(e.item,
                      "owed " + iso(owed[item]) + ", listed for " + iso(occurrence) + " on " + iso(today));
            listed[item].push_back({today, occurrence});
            const Tick t = ticks[item - 1];
            const bool tick = t == First || (t == OnDay && e.days <= 0) || (t == Late && e.days <= -3) ||
                              (t == Random && between(0, 3) == 0);
            if (tick) {
                markDealtWith(table, e.item, today + 0.5);
                ticked[item].push_back(occurrence);
            }
            owed[item] = table[e.item].forceDealWith && !tick ? occurrence : 0;
        }
        for (int i = 1; i <= table.numReminders(); ++i) {
            const auto item = static_cast<std::size_t>(i);
            const Reminder& r = table[i];
            // A daily reminder on weekdays only is not listed at the weekend.
            const bool weekend = periodOf(r) == tp::Daily && r.nearestWeekday && !isWeekday(today);
            if (owed[item] != 0 && now[item] == 0 && !weekend)
                fault(i, "owed " + iso(owed[item]) + ", not listed on " + iso(today));
            // A forced occurrence that passed since the last check, with no check in its notice period.
            if (r.forceDealWith && now[item] == 0 && previousCheck != 0 && !weekend) {
                const auto& s = series[item];
                const auto& done = ticked[item];
                for (auto it = std::upper_bound(s.begin(), s.end(), previousCheck);
                     it != s.end() && *it < today; ++it)
                    if (*it >= wholeDay(r.date) && std::count(done.begin(), done.end(), *it) == 0)
                        fault(i, "passed unseen on " + iso(*it) + ", not listed on " + iso(today));
            }
            if (now[item] == 0 && !weekend) owed[item] = 0;
        }
        previousCheck = today;
    }

    // Every occurrence whose notice period held a check was listed at one of those checks; a forced one,
    // whose period an earlier occurrence still owed may take, from the first of them on.
    int judged = 0;
    for (int i = 1; i <= table.numReminders(); ++i) {
        const Reminder& r = table[i];
        const auto& s = series[static_cast<std::size_t>(i)];
        for (std::size_t k = 0; k < s.size(); ++k) {
            const int w = s[k];
            if (w < from || w > to || w < wholeDay(r.date)) continue;
            int first = w - std::max(0, r.noticeDays);
            if (k > 0) first = std::max(first, s[k - 1] + 1);
            first = std::max(first, from);
            // Weekdays only: the Monday is not announced at the weekend.
            if (periodOf(r) == tp::Daily && r.nearestWeekday) first = std::max(first, w);
            const auto check = std::lower_bound(checks.begin(), checks.end(), first);
            if (check == checks.end() || *check > w) continue;
            const auto& seen = listed[static_cast<std::size_t>(i)];
            if (r.forceDealWith) {
                // At the first check of its notice period it is listed, or an earlier one still owed is.
                const auto at =
                    std::find_if(seen.begin(), seen.end(), [&](const auto& l) { return l.first == *check; });
                if (at == seen.end() || at->second > w)
                    fault(i, "not listed for " + iso(w) + " on " + iso(*check));
            } else if (std::none_of(seen.begin(), seen.end(), [&](const auto& l) {
                           return l.second == w && l.first >= *check && l.first <= w;
                       })) {
                fault(i, "never listed for " + iso(w));
            }
            ++judged;
        }
    }
    EXPECT_EQ(problems, 0);
    EXPECT_GT(judged, 20000);
}

}  // namespace
}  // namespace quillory
