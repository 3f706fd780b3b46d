#include "engine/schedule/duerule.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>
#include <random>
#include <string>

#include "engine/record/dates.h"
#include "engine/schedule/occurrence.h"
#include "support/literal_occurrence.h"
#include "support/reminder_builder.h"

namespace quillory {
namespace {

constexpr int day(int y, int m, int d) {
    return daynumber(y, m, d);
}

std::string iso(int daynum) {
    if (daynum == 0) return "blank";
    const civildate c = civilofday(daynum);
    return std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day);
}

treminder reminder(tperiod kind, int start, int notice = 0, bool nearest = false) {
    treminder r = testing::enabledreminder("test", start, kind, notice);
    r.nearestweekday = nearest ? 1 : 0;
    return r;
}

class Rule : public ::testing::Test {
protected:
    int add(const treminder& r) {
        EXPECT_TRUE(table.append(r));
        return table.numreminders;
    }
    ReminderTable table;
    DueRule rule{table};
};

// One question per row: the occurrence judged and the one before it (nullopt: the
// kind forms none), or no occurrence at all.
struct KindCase {
    const char* what;
    tperiod kind;
    int start;
    bool nearest;
    int asked;
    bool exists;
    int due;
    std::optional<int> previous;
};

using tp = tperiod;
const KindCase kindcases[] = {
    {"once-only, shifted off a Saturday", tp::onceonly, day(2025, 6, 14), true, day(2025, 6, 10), true,
     day(2025, 6, 16), day(2025, 6, 16)},
    {"once-only, passed", tp::onceonly, day(2025, 6, 14), false, day(2025, 7, 1), true, day(2025, 6, 14),
     day(2025, 6, 14)},
    {"3-yearly", tp::threeyearly, day(2019, 3, 10), false, day(2025, 3, 11), true, day(2028, 3, 10),
     day(2025, 3, 10)},
    {"3-yearly, start ahead", tp::threeyearly, day(2019, 3, 10), false, day(2019, 3, 1), true,
     day(2019, 3, 10), std::nullopt},
    {"3-yearly from 29 Feb: 28 Feb in a common year", tp::threeyearly, day(2020, 2, 29), false,
     day(2021, 1, 1), true, day(2023, 2, 28), day(2020, 2, 29)},
    {"2-yearly from 29 Feb: 28 Feb in a common year", tp::twoyearly, day(2020, 2, 29), false, day(2020, 3, 1),
     true, day(2022, 2, 28), day(2020, 2, 29)},
    {"2-yearly from 29 Feb: 29 Feb in a leap year", tp::twoyearly, day(2020, 2, 29), false, day(2023, 3, 1),
     true, day(2024, 2, 29), day(2022, 2, 28)},
    {"yearly, before this year's day", tp::yearly, day(2003, 12, 25), false, day(2025, 12, 20), true,
     day(2025, 12, 25), day(2024, 12, 25)},
    {"yearly, after this year's day", tp::yearly, day(2003, 12, 25), false, day(2025, 12, 26), true,
     day(2026, 12, 25), day(2025, 12, 25)},
    {"yearly from 29 Feb, common year: the 28th, also next year", tp::yearly, day(2020, 2, 29), false,
     day(2023, 3, 1), true, day(2024, 2, 28), day(2023, 2, 28)},
    {"yearly from 29 Feb, after it in a leap year: none", tp::yearly, day(2020, 2, 29), false,
     day(2024, 3, 1), true, 0, day(2024, 2, 29)},
    {"yearly from 29 Feb, before it in a leap year: no previous", tp::yearly, day(2020, 2, 29), false,
     day(2024, 2, 1), true, day(2024, 2, 29), 0},
    {"twice-yearly from 31 Aug skips February", tp::twiceyearly, day(2023, 8, 31), false, day(2024, 9, 1),
     true, day(2025, 8, 31), day(2024, 8, 31)},
    {"quarterly from 30 Nov: 28 Feb in a leap year", tp::quarterly, day(2023, 11, 30), false, day(2024, 2, 1),
     true, day(2024, 2, 28), day(2023, 11, 30)},
    {"quarterly from 31 Jan skips April", tp::quarterly, day(2024, 1, 31), false, day(2024, 2, 1), true,
     day(2024, 7, 31), day(2024, 1, 31)},
    {"quarterly: start not shifted, later steps are", tp::quarterly, day(2025, 3, 8), true, day(2025, 3, 1),
     true, day(2025, 3, 8), std::nullopt},
    {"quarterly: shifted step, shifted previous", tp::quarterly, day(2025, 3, 8), true, day(2025, 3, 9), true,
     day(2025, 6, 9), day(2025, 3, 10)},
    {"bimonthly from 31 Dec: 28 Feb", tp::bimonthly, day(2024, 12, 31), false, day(2025, 1, 15), true,
     day(2025, 2, 28), day(2024, 12, 31)},
    {"every four months from 31 May skips September", tp::everyfourmonths, day(2024, 5, 31), false,
     day(2024, 6, 1), true, day(2025, 1, 31), day(2024, 5, 31)},
    {"monthly on the 15th", tp::monthly, day(2020, 1, 15), false, day(2025, 6, 16), true, day(2025, 7, 15),
     day(2025, 6, 15)},
    {"monthly in January: previous in December", tp::monthly, day(2020, 1, 15), false, day(2026, 1, 10), true,
     day(2026, 1, 15), day(2025, 12, 15)},
    {"monthly from 31 Jan in May: 31 April missing", tp::monthly, day(2025, 1, 31), false, day(2025, 5, 10),
     false, 0, std::nullopt},
    {"monthly from 31 Jan in March: previous 28 Feb", tp::monthly, day(2025, 1, 31), false, day(2025, 3, 10),
     true, day(2025, 3, 31), day(2025, 2, 28)},
    {"monthly from the 30th after 30 Jan: 30 Feb missing", tp::monthly, day(2024, 12, 30), false,
     day(2025, 1, 31), false, 0, std::nullopt},
    {"monthly, start in a later month: not shifted", tp::monthly, day(2025, 6, 14), true, day(2025, 5, 20),
     true, day(2025, 6, 14), std::nullopt},
    {"weekly from a Saturday, on it: Monday", tp::weekly, day(2025, 6, 14), true, day(2025, 6, 14), true,
     day(2025, 6, 16), std::nullopt},
    {"weekly from a Saturday: first previous is the start", tp::weekly, day(2025, 6, 14), true,
     day(2025, 6, 17), true, day(2025, 6, 23), day(2025, 6, 14)},
    {"weekly from a Saturday: Mondays from then on", tp::weekly, day(2025, 6, 14), true, day(2025, 6, 24),
     true, day(2025, 6, 30), day(2025, 6, 23)},
    {"fortnightly, on the day", tp::fortnightly, day(2025, 1, 1), false, day(2025, 6, 18), true,
     day(2025, 6, 18), day(2025, 6, 4)},
    {"every three weeks", tp::everythreeweeks, day(2025, 1, 1), false, day(2025, 1, 23), true,
     day(2025, 2, 12), day(2025, 1, 22)},
    {"every four weeks from a Sunday, shifted", tp::everyfourweeks, day(2025, 1, 5), true, day(2025, 2, 4),
     true, day(2025, 3, 3), day(2025, 2, 3)},
    {"daily", tp::daily, day(2020, 1, 1), false, day(2025, 6, 14), true, day(2025, 6, 14), day(2025, 6, 14)},
    {"daily, weekdays only, on a Saturday", tp::daily, day(2020, 1, 1), true, day(2025, 6, 14), false, 0,
     std::nullopt},
    {"daily, start ahead", tp::daily, day(2025, 6, 14), true, day(2025, 6, 2), true, day(2025, 6, 16),
     day(2025, 6, 2)},
    {"1st Monday each month, start next year", tp::firstweekdayeachmonth, day(2026, 3, 2), false,
     day(2025, 6, 1), true, day(2025, 6, 2), day(2025, 5, 5)},
    {"1st Monday each month, after it", tp::firstweekdayeachmonth, day(2026, 3, 2), false, day(2025, 6, 3),
     true, day(2025, 7, 7), day(2025, 6, 2)},
    {"2nd Saturday each month, shifted", tp::secondweekdayeachmonth, day(2025, 5, 10), true, day(2025, 6, 15),
     true, day(2025, 6, 16), day(2025, 5, 12)},
    {"3rd Tuesday each month", tp::thirdweekdayeachmonth, day(2024, 1, 2), false, day(2025, 6, 10), true,
     day(2025, 6, 17), day(2025, 5, 20)},
    {"1st Monday each September, after it", tp::firstweekdayinmonth, day(2019, 9, 2), false, day(2025, 9, 2),
     true, day(2026, 9, 7), day(2025, 9, 1)},
    {"every six days", tp::everysixdays, day(2025, 6, 1), false, day(2025, 6, 20), true, day(2025, 6, 25),
     day(2025, 6, 19)},
    {"4th Thursday each November", tp::fourthweekdayinmonth, day(2020, 11, 26), false, day(2025, 11, 1), true,
     day(2025, 11, 27), day(2024, 11, 28)},
    {"every three days, on an occurrence", tp::everythreedays, day(2025, 3, 3), false, day(2025, 3, 12), true,
     day(2025, 3, 12), day(2025, 3, 9)},
    {"every three days, the day after", tp::everythreedays, day(2025, 3, 3), false, day(2025, 3, 13), true,
     day(2025, 3, 15), day(2025, 3, 12)},
    {"every two days from a Thursday, shifted", tp::everytwodays, day(2025, 6, 12), true, day(2025, 6, 15),
     true, day(2025, 6, 16), day(2025, 6, 12)},
    {"last Friday each month, start month ahead", tp::lastdaynameeachmonth, day(2025, 9, 5), false,
     day(2025, 6, 10), true, day(2025, 9, 26), 0},
    {"last Friday each month", tp::lastdaynameeachmonth, day(2025, 9, 5), false, day(2025, 10, 10), true,
     day(2025, 10, 31), day(2025, 9, 26)},
    {"last Monday each May", tp::lastdaynameinmonth, day(2020, 5, 25), false, day(2025, 6, 1), true,
     day(2026, 5, 25), day(2025, 5, 26)},
};

TEST_F(Rule, EveryKindWorksOutItsOccurrenceAndThePreviousOne) {
    for (const KindCase& c : kindcases) {
        SCOPED_TRACE(c.what);
        const int i = add(reminder(c.kind, c.start, 0, c.nearest));
        const Occurrence o = occurrence(table[i], c.asked);
        ASSERT_EQ(o.exists, c.exists);
        rule.needtoremind(i, c.asked + 0.75);
        if (!c.exists) {
            EXPECT_EQ(rule.nextduedate, blankdate);
            continue;
        }
        EXPECT_EQ(iso(o.due), iso(c.due));
        EXPECT_EQ(rule.nextduedate, c.due);
        EXPECT_EQ(o.hasprevious, c.previous.has_value());
        if (c.previous) {
            EXPECT_EQ(iso(o.previous), iso(*c.previous));
        }
        // Without a previous occurrence the occurrence itself stands in.
        EXPECT_EQ(rule.prevduedate, c.previous.value_or(c.due));
    }
}

// Monthly on the 15th, three days of notice, forced: due in its notice period, then
// overdue every day until dealt with, quiet until the next notice period.
TEST_F(Rule, WorkedExampleDayByDay) {
    treminder r = reminder(tp::monthly, day(2025, 1, 15), 3);
    r.forcedealwith = 1;
    const int i = add(r);
    enum Action { none, markdealtwith };
    struct Step {
        int asked;
        bool answer;
        int days;  // INT_MIN: not listed
        int lastduedate;
        Action then;
    };
    const Step steps[] = {
        {day(2025, 6, 11), false, INT_MIN, 0, none},
        {day(2025, 6, 12), true, 3, 0, none},
        {day(2025, 6, 13), true, 2, 0, none},
        {day(2025, 6, 14), true, 1, 0, none},
        {day(2025, 6, 15), true, 0, 0, none},
        {day(2025, 6, 16), true, -1, day(2025, 6, 15), none},
        {day(2025, 6, 20), true, -5, day(2025, 6, 15), markdealtwith},
        {day(2025, 6, 21), false, INT_MIN, 0, none},
        {day(2025, 7, 4), false, INT_MIN, 0, none},
        {day(2025, 7, 11), false, INT_MIN, 0, none},
        {day(2025, 7, 12), true, 3, 0, none},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(iso(s.asked));
        rule.numdue = 0;
        EXPECT_EQ(rule.needtoremind(i, s.asked + 0.4), s.answer);
        if (s.days == INT_MIN) {
            EXPECT_EQ(rule.numdue, 0);
        } else {
            ASSERT_EQ(rule.numdue, 1);
            EXPECT_EQ(rule.due(1).days, s.days);
            if (s.lastduedate) {
                EXPECT_EQ(iso(static_cast<int>(rule.due(1).lastduedate)), iso(s.lastduedate));
            }
            EXPECT_EQ(table[i].pendingdealwith, 1);
        }
        if (s.then == markdealtwith) {  // what the pop-up does
            table[i].dealtwithdate = s.asked;
            table[i].pendingdealwith = 0;
        }
    }
    // The mark is more than 14 days old on 11 July and nothing is pending: gone.
    EXPECT_EQ(table[i].dealtwithdate, blankdate);
}

TEST_F(Rule, WithoutForceAMarkIsClearedOnceItsOccurrenceHasPassed) {
    const int i = add(reminder(tp::monthly, day(2025, 1, 15), 3));
    EXPECT_TRUE(rule.needtoremind(i, day(2025, 6, 13)));
    table[i].dealtwithdate = day(2025, 6, 13);
    table[i].pendingdealwith = 0;
    EXPECT_FALSE(rule.needtoremind(i, day(2025, 6, 14)));
    EXPECT_EQ(table[i].dealtwithdate, day(2025, 6, 13));
    EXPECT_FALSE(rule.needtoremind(i, day(2025, 6, 16)));  // no longer forced on
    EXPECT_EQ(table[i].dealtwithdate, blankdate);
    EXPECT_TRUE(rule.needtoremind(i, day(2025, 7, 12)));
}

TEST_F(Rule, QueryModeAnswersButKeepsMarksAndTheDueList) {
    treminder r = reminder(tp::weekly, day(2025, 6, 2), 2);  // Mondays
    r.dealtwithdate = day(2025, 5, 1);                       // belongs to an old occurrence
    const int i = add(r);
    {
        QueryModeScope scope(rule);
        EXPECT_TRUE(rule.needtoremind(i, day(2025, 6, 14)));  // Saturday, X = 2
        EXPECT_FALSE(rule.dueonday);
        EXPECT_TRUE(rule.needtoremind(i, day(2025, 6, 16)));
        EXPECT_TRUE(rule.dueonday);
        EXPECT_FALSE(rule.needtoremind(i, day(2025, 6, 10)));  // outside the notice period
    }
    EXPECT_FALSE(rule.querymode);
    EXPECT_EQ(table[i].dealtwithdate, day(2025, 5, 1));
    EXPECT_EQ(rule.numdue, 0);
    EXPECT_EQ(table[i].pendingdealwith, 0);

    // The same questions in the ordinary mode clear the old mark and list the reminder.
    EXPECT_TRUE(rule.needtoremind(i, day(2025, 6, 14)));
    EXPECT_EQ(table[i].dealtwithdate, blankdate);
    ASSERT_EQ(rule.numdue, 1);
    EXPECT_EQ(rule.due(1).days, 2);
    EXPECT_EQ(rule.due(1).checkdate, day(2025, 6, 14));
    EXPECT_EQ(rule.due(1).startdate, day(2025, 6, 2));
    EXPECT_EQ(rule.due(1).duedate, day(2025, 6, 16));
}

TEST_F(Rule, QueryModeStillUpdatesPendingAndDueOnDay) {
    treminder r = reminder(tp::onceonly, day(2025, 6, 20), 5);
    r.forcedealwith = 1;
    r.pendingdealwith = 1;
    const int i = add(r);
    QueryModeScope scope(rule);
    EXPECT_TRUE(rule.needtoremind(i, day(2025, 6, 25)));  // overdue, still pending
    EXPECT_EQ(table[i].pendingdealwith, 1);
    EXPECT_TRUE(rule.needtoremind(i, day(2025, 6, 18)));  // inside the notice: pending cleared
    EXPECT_EQ(table[i].pendingdealwith, 0);
    EXPECT_FALSE(rule.needtoremind(i, day(2025, 6, 25)));  // passed and no longer pending
    table[i].pendingdealwith = 1;
    EXPECT_FALSE(rule.needtoremind(i, day(2025, 6, 1)));  // before the start: pending cleared
    EXPECT_EQ(table[i].pendingdealwith, 0);
    EXPECT_EQ(rule.numdue, 0);
}

TEST_F(Rule, ForcedOnceOnlyKeepsFallingDueAfterItsDay) {
    treminder r = reminder(tp::onceonly, day(2025, 6, 10), 1);
    r.forcedealwith = 1;
    const int i = add(r);
    EXPECT_FALSE(rule.needtoremind(i, day(2025, 6, 1)));
    EXPECT_TRUE(rule.needtoremind(i, day(2025, 6, 9)));  // listed: now pending
    rule.numdue = 0;
    EXPECT_TRUE(rule.needtoremind(i, day(2025, 6, 13)));
    ASSERT_EQ(rule.numdue, 1);
    EXPECT_EQ(rule.due(1).days, -3);
    EXPECT_EQ(rule.due(1).lastduedate, day(2025, 6, 10));

    // Without force a passed once-only reminder is simply not due.
    const int j = add(reminder(tp::onceonly, day(2025, 6, 10), 1));
    EXPECT_TRUE(rule.needtoremind(j, day(2025, 6, 9)));
    EXPECT_FALSE(rule.needtoremind(j, day(2025, 6, 13)));
    EXPECT_EQ(rule.nextduedate, day(2025, 6, 10));
}

TEST_F(Rule, ForcedMarkClearsWhenMoreThanFourteenDaysOld) {
    treminder r = reminder(tp::monthly, day(2025, 1, 15), 3);
    r.forcedealwith = 1;
    const int i = add(r);
    // Outside the notice period of 15 July; the day asked about counts from its start.
    const double asked = day(2025, 7, 5) + 0.25;
    for (const auto& [mark, cleared] :
         {std::pair{day(2025, 6, 21) + 0.0, false},  // exactly 14 days
          std::pair{day(2025, 6, 21) + 0.5, false}, std::pair{day(2025, 6, 20) + 0.9, true}}) {
        table[i].dealtwithdate = mark;
        table[i].pendingdealwith = 0;
        EXPECT_FALSE(rule.needtoremind(i, asked));
        EXPECT_EQ(table[i].dealtwithdate == blankdate, cleared) << mark;
    }
    // While pending, the mark stays however old.
    table[i].dealtwithdate = day(2025, 5, 1);
    table[i].pendingdealwith = 1;
    EXPECT_FALSE(rule.needtoremind(i, asked));
    EXPECT_EQ(table[i].dealtwithdate, day(2025, 5, 1));
}

TEST_F(Rule, DailyMarkedTodayIsQuietUntilTomorrow) {
    treminder r = reminder(tp::daily, day(2025, 1, 1));
    r.dealtwithdate = day(2025, 6, 12) + 0.6;  // marked in the editor, with the time of day
    const int i = add(r);
    EXPECT_FALSE(rule.needtoremind(i, day(2025, 6, 12) + 0.7));
    EXPECT_EQ(rule.numdue, 0);
    EXPECT_NE(table[i].dealtwithdate, blankdate);
    EXPECT_TRUE(rule.needtoremind(i, day(2025, 6, 13) + 0.1));
    EXPECT_EQ(table[i].dealtwithdate, blankdate);
    EXPECT_EQ(rule.numdue, 1);
}

TEST_F(Rule, MarkForTheCurrentOccurrenceKeepsItQuiet) {
    treminder r = reminder(tp::yearly, day(2003, 12, 25), 9);
    r.dealtwithdate = day(2025, 12, 17);  // inside this occurrence's notice period
    const int i = add(r);
    EXPECT_FALSE(rule.needtoremind(i, day(2025, 12, 20)));
    EXPECT_EQ(table[i].dealtwithdate, day(2025, 12, 17));
    table[i].dealtwithdate = day(2025, 12, 15);  // before it: an earlier occurrence's mark
    EXPECT_TRUE(rule.needtoremind(i, day(2025, 12, 20)));
    EXPECT_EQ(table[i].dealtwithdate, blankdate);
}

TEST_F(Rule, HiddenReminderAnswersButIsNeverListed) {
    treminder r = reminder(tp::weekly, day(2025, 6, 2), 3);
    r.hide = 1;
    r.forcedealwith = 1;
    const int i = add(r);
    EXPECT_TRUE(rule.needtoremind(i, day(2025, 6, 14)));
    EXPECT_EQ(rule.numdue, 0);
    EXPECT_EQ(table[i].pendingdealwith, 0);
}

TEST_F(Rule, NoticeDaysZeroIsDueOnTheDayOnly) {
    const int i = add(reminder(tp::weekly, day(2025, 6, 2), 0));
    EXPECT_FALSE(rule.needtoremind(i, day(2025, 6, 15)));
    EXPECT_TRUE(rule.needtoremind(i, day(2025, 6, 16)));
    EXPECT_TRUE(rule.dueonday);
}

TEST_F(Rule, DisabledAndNestedCallsChangeNothing) {
    treminder r = reminder(tp::weekly, day(2025, 6, 2), 3);
    r.enabled = 0;
    r.pendingdealwith = 1;
    r.dealtwithdate = day(2020, 1, 1);
    const int i = add(r);
    rule.nextduedate = 123;
    EXPECT_FALSE(rule.needtoremind(i, day(2025, 6, 1)));
    EXPECT_EQ(rule.nextduedate, blankdate);
    EXPECT_EQ(table[i].pendingdealwith, 1);
    EXPECT_EQ(table[i].dealtwithdate, day(2020, 1, 1));

    table[i].enabled = 1;
    rule.busy = true;  // a call is under way
    rule.nextduedate = 123;
    EXPECT_FALSE(rule.needtoremind(i, day(2025, 6, 14)));
    EXPECT_EQ(rule.nextduedate, 123);
    EXPECT_EQ(rule.numdue, 0);
    EXPECT_TRUE(rule.busy);
    rule.busy = false;
    EXPECT_TRUE(rule.needtoremind(i, day(2025, 6, 14)));
    EXPECT_FALSE(rule.busy);  // cleared on the way out
}

TEST_F(Rule, FullDueListKeepsOverwritingItsLastEntry) {
    for (int k = 1; k <= maxdue + 1; ++k) {
        treminder r = reminder(tp::daily, day(2025, 1, 1));
        setfieldtext(r.url, "http://example.com/" + std::to_string(k));
        add(r);
    }
    for (int k = 1; k <= table.numreminders; ++k) EXPECT_TRUE(rule.needtoremind(k, day(2025, 6, 12)));
    EXPECT_EQ(rule.numdue, maxdue);
    EXPECT_EQ(rule.due(maxdue - 1).item, maxdue - 1);
    EXPECT_EQ(rule.due(maxdue).item, maxdue + 1);
    EXPECT_EQ(fieldtext(rule.due(maxdue).url), "http://example.com/101");
}

// A forced pending reminder asked about before its first occurrence (the clock was
// set back): the entry shows the occurrence itself, not another reminder's date.
TEST_F(Rule, ForcedEntryBeforeTheFirstOccurrenceShowsTheOccurrence) {
    const int other = add(reminder(tp::monthly, day(2020, 1, 15)));
    treminder r = reminder(tp::weekly, day(2025, 6, 14), 0, true);  // a Saturday, shifted to Monday
    r.forcedealwith = 1;
    r.pendingdealwith = 1;
    const int i = add(r);
    rule.needtoremind(other, day(2025, 6, 14));  // forms a previous occurrence of its own
    EXPECT_TRUE(rule.needtoremind(i, day(2025, 6, 15)));
    ASSERT_EQ(rule.numdue, 1);
    EXPECT_EQ(rule.due(1).days, 1);
    EXPECT_EQ(rule.due(1).lastduedate, day(2025, 6, 16));

    // A last-weekday reminder before its first occurrence has no previous date at all:
    // the number of days falls back to the distance to the occurrence.
    treminder last = reminder(tp::lastdaynameeachmonth, day(2025, 9, 5), 3);
    last.forcedealwith = 1;
    last.pendingdealwith = 1;
    const int j = add(last);
    EXPECT_TRUE(rule.needtoremind(j, day(2025, 9, 10)));
    ASSERT_EQ(rule.numdue, 2);
    EXPECT_EQ(rule.due(2).days, 16);
    EXPECT_EQ(rule.due(2).lastduedate, blankdate);
}

// A damaged record may hold any notice days: the notice period's arithmetic stays exact at both ends
// of the int range, for every kind, date and day asked about, also for dates no calendar has.
TEST_F(Rule, ExtremeNoticeDaysAndDatesAreJudgedExactly) {
    // NaN, infinities and values beyond the days wholeday keeps, then ordinary dates.
    const double dates[] = {std::nan(""), HUGE_VAL, -HUGE_VAL,
                            1e300,        -1e300,   -100000005.0,
                            100000005.0,  0.0,      day(2025, 6, 10) + 0.5};
    const int asked[] = {-100000000, -1, 0, 1, day(2025, 6, 10), 100000000};
    int answered = 0;
    for (int period = 0; period <= maxperiod + 3; ++period) {
        for (const double date : dates) {
            for (const int notice : {INT_MIN, INT_MAX}) {
                table.clear();
                treminder r = reminder(tp::onceonly, 0, notice, period % 2 == 1);
                r.period = static_cast<std::uint8_t>(period == maxperiod + 3 ? 255 : period);
                r.date = date;
                const int i = add(r);
                for (const int today : asked) {
                    table[i].dealtwithdate = 5.0;
                    table[i].pendingdealwith = 0;
                    const Occurrence o = occurrence(table[i], today);
                    const bool answer = rule.needtoremind(i, today);
                    SCOPED_TRACE("period " + std::to_string(period) + ", date " + std::to_string(date) +
                                 ", notice " + std::to_string(notice) + ", asked " + std::to_string(today));
                    if (notice == INT_MIN) {
                        // No day is inside such a notice period, and so no mark belongs to it.
                        EXPECT_FALSE(answer);
                        if (o.exists) {
                            EXPECT_EQ(table[i].dealtwithdate, blankdate);
                        }
                        continue;
                    }
                    // Every occurrence still ahead is inside its notice period, and the mark of
                    // 5 January 1900 holds for it: the reminder is due but quiet.
                    const bool ahead = o.exists && o.due >= today;
                    const tperiod kind = periodof(table[i]);
                    if (!ahead || (kind != tp::daily && kind != tp::onceonly)) {
                        EXPECT_FALSE(answer);
                    }
                    if (ahead) {
                        // Only a daily mark from another day, or a once-only one after its day, is cleared.
                        const bool cleared =
                            kind == tp::daily || (kind == tp::onceonly && wholeday(date) < today);
                        EXPECT_EQ(table[i].dealtwithdate, cleared ? blankdate : 5.0);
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
// the range that wholeday keeps.
TEST(Occurrences, JumpsAgreeWithTheStepByStepRuleOnAnyDay) {
    std::mt19937 random(18991230);
    const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    constexpr int limit = 100000000;
    for (int n = 0; n < 12000; ++n) {
        const tperiod kind = static_cast<tperiod>(n % (maxperiod + 1));
        int start, asked;
        if (n % 3 != 0) {
            // From 1752 to just after day 0, asked about days up to a few months past day 0.
            const int y = between(1752, 1905), m = between(1, 12);
            const int d = std::min(between(0, 1) ? between(28, 31) : between(1, 28), daysinmonth(y, m));
            start = day(y, m, d);
            asked = between(std::min(start - 40, 0), 100);
        } else {
            start = between(-limit, limit - 40000);
            asked = start + between(-400, 40000);
        }
        const treminder r = reminder(kind, start, 0, between(0, 1) == 1);
        const Occurrence fast = occurrence(r, asked);
        const Occurrence slow = testing::literaloccurrence(r, asked);
        SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " from " + iso(start) + " asked " + iso(asked));
        ASSERT_EQ(fast.exists, slow.exists);
        ASSERT_EQ(iso(fast.due), iso(slow.due));
        ASSERT_EQ(fast.hasprevious, slow.hasprevious);
        if (slow.hasprevious) {
            ASSERT_EQ(iso(fast.previous), iso(slow.previous));
        }
    }
}

// The stepping kinds jump ahead by arithmetic and the weekday kinds find neighbouring
// months without the calendar; the step-by-step reading is the reference.
TEST(Occurrences, JumpsAgreeWithTheStepByStepRule) {
    const tperiod stepping[] = {tp::threeyearly,
                                tp::twoyearly,
                                tp::twiceyearly,
                                tp::quarterly,
                                tp::bimonthly,
                                tp::everyfourmonths,
                                tp::everyfourweeks,
                                tp::everythreeweeks,
                                tp::fortnightly,
                                tp::weekly,
                                tp::firstweekdayeachmonth,
                                tp::fourthweekdayeachmonth,
                                tp::secondweekdayinmonth,
                                tp::fourthweekdayinmonth,
                                tp::lastdaynameeachmonth,
                                tp::lastdaynameinmonth};
    std::mt19937 random(20261224);
    const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int compared = 0;
    for (int n = 0; n < 40000; ++n) {
        const tperiod kind = stepping[n % std::size(stepping)];
        const int y = between(1960, 2030), m = between(1, 12);
        // Days 28 to 31 are where the kinds differ, so they come up often.
        const int d = std::min(between(0, 1) ? between(28, 31) : between(1, 28), daysinmonth(y, m));
        const treminder r = reminder(kind, day(y, m, d), 0, between(0, 1) == 1);
        const int start = day(y, m, d);
        const int asked =
            between(0, 1) ? start + between(-40, 800) : between(day(1955, 1, 1), day(2100, 12, 31));
        const Occurrence fast = occurrence(r, asked);
        const Occurrence slow = testing::literaloccurrence(r, asked);
        SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " from " + iso(start) + " asked " + iso(asked));
        ASSERT_EQ(fast.exists, slow.exists);
        ASSERT_EQ(iso(fast.due), iso(slow.due));
        ASSERT_EQ(fast.hasprevious, slow.hasprevious);
        if (slow.hasprevious) {
            ASSERT_EQ(iso(fast.previous), iso(slow.previous));
        }
        ++compared;
    }
    EXPECT_EQ(compared, 40000);
}

}  // namespace
}  // namespace quillory
