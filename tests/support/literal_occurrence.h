// The kinds that step through occurrences (and the weekday kinds), worked out one step at a time exactly
// as the rule reads: the reference the arithmetic jumps of occurrence() are
// compared against. Too slow for the product (a weekly reminder started twenty
// years ago takes a thousand steps per question).
#pragma once

#include "engine/schedule/occurrence.h"

namespace quillory::testing {

inline Occurrence literalOccurrence(const Reminder& r, int today) {
    const RuleDays d(r, today, civilOfDay(today));
    const int t = d.today;
    Occurrence o{true, 0, false, 0};
    const auto yearSteps = [&](int n) {
        int sy = d.s().year;
        int w = d.toWeekday(d.start);
        while (t > w) {
            sy += n;
            o.previous = w;
            o.hasPrevious = true;
            const auto day = make(sy, d.s().month, d.s().day);
            w = d.toWeekday(day ? *day : dayNumber(sy, 2, 28));
        }
        o.due = w;
    };
    const auto monthSteps = [&](Period kind, int k) {
        int sy = d.s().year, sm = d.s().month;
        int w = d.start;
        bool skipped = false;
        while (t > (skipped ? 0 : w)) {
            if (!skipped) {
                o.previous = d.toWeekday(w);
                o.hasPrevious = true;
            }
            sm += k;
            if (sm > 12) {
                sy += 1;
                sm -= 12;
            }
            skipped = false;
            if (const auto day = make(sy, sm, d.s().day))
                w = d.toWeekday(*day);
            else if (kind != Period::TwiceYearly && sm == 2)
                w = d.toWeekday(dayNumber(sy, 2, 28));
            else
                skipped = true;
        }
        o.due = skipped ? 0 : w;
    };
    const auto weekSteps = [&](int n) {
        if (t <= d.toWeekday(d.start)) {
            o.due = d.toWeekday(d.start);
            return;
        }
        int w = d.start;
        do {
            o.previous = w;
            w = d.toWeekday(w + n);
        } while (t > w);
        o.hasPrevious = true;
        o.due = w;
    };
    // The weekday kinds as written, month by month through the calendar.
    const auto nextOf = [](int& y, int& m) { m == 12 ? (y += 1, m = 1) : (m += 1); };
    const auto previousOf = [](int& y, int& m) { m == 1 ? (y -= 1, m = 12) : (m -= 1); };
    const auto eachMonth = [&](int n, bool last) {
        const auto occ = [&](int y, int m) {
            return d.toWeekday(last ? d.lastWeekday(y, m) : d.nthWeekday(n, y, m));
        };
        int y = d.t().year, m = d.t().month;
        o.due = occ(y, m);
        o.hasPrevious = true;
        if (t > o.due) {
            o.previous = o.due;
            nextOf(y, m);
            o.due = occ(y, m);
        } else {
            previousOf(y, m);
            o.previous = occ(y, m);
        }
    };
    const auto inMonth = [&](int n, bool last) {
        const auto occ = [&](int y) {
            return d.toWeekday(last ? d.lastWeekday(y, d.s().month) : d.nthWeekday(n, y, d.s().month));
        };
        o.due = occ(d.t().year);
        o.hasPrevious = true;
        if (t > o.due) {
            o.previous = o.due;
            o.due = occ(d.t().year + 1);
        } else {
            o.previous = occ(d.t().year - 1);
        }
    };
    const auto lastWeekdayKind = [&](bool everyMonth) {
        const int first = d.toWeekday(d.lastWeekday(d.s().year, d.s().month));
        if (t < first) {
            o = Occurrence{true, first, true, 0};
            return;
        }
        everyMonth ? eachMonth(0, true) : inMonth(0, true);
    };
    const int kind = static_cast<int>(periodOf(r));
    if (kind >= 13 && kind <= 16) {
        eachMonth(kind - 12, false);
        return o;
    }
    if (kind >= 17 && kind <= 20) {
        inMonth(kind - 16, false);
        return o;
    }
    switch (periodOf(r)) {
        case Period::LastDayNameEachMonth:
            lastWeekdayKind(true);
            break;
        case Period::LastDayNameInMonth:
            lastWeekdayKind(false);
            break;
        case Period::ThreeYearly:
            yearSteps(3);
            break;
        case Period::TwoYearly:
            yearSteps(2);
            break;
        case Period::TwiceYearly:
            monthSteps(Period::TwiceYearly, 6);
            break;
        case Period::Quarterly:
            monthSteps(Period::Quarterly, 3);
            break;
        case Period::Bimonthly:
            monthSteps(Period::Bimonthly, 2);
            break;
        case Period::EveryFourMonths:
            monthSteps(Period::EveryFourMonths, 4);
            break;
        case Period::EveryFourWeeks:
            weekSteps(28);
            break;
        case Period::EveryThreeWeeks:
            weekSteps(21);
            break;
        case Period::Fortnightly:
            weekSteps(14);
            break;
        case Period::Weekly:
            weekSteps(7);
            break;
        default:
            return occurrence(r, today);  // no steps to jump over
    }
    return o;
}

}  // namespace quillory::testing
