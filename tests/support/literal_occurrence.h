// Two references for the tests. literalOccurrence: the kinds that step through occurrences (and the
// weekday kinds), worked out one step at a time exactly as the rule reads: what the arithmetic jumps
// of occurrence() are compared against. Too slow for the product (a weekly reminder started twenty
// years ago takes a thousand steps per question). intendedSeries: every plain occurrence of a
// reminder, each moved off the weekend on its own: what the user means, which the rule must follow.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/schedule/occurrence.h"

namespace quillory::testing {

// The rule's reading of one kind for one day, without the weekend carry-over.
inline Occurrence literalKindOccurrence(const Reminder& r, int today) {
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
        int w = d.toWeekday(d.start);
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
            o.previous = d.toWeekday(w);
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
    // The n-th weekday kinds begin with the first such day on or after the start.
    const auto nthKind = [&](int n, bool everyMonth) {
        int y = d.s().year, m = d.s().month;
        while (d.nthWeekday(n, y, m) < d.start) everyMonth ? nextOf(y, m) : (void)(y += 1);
        const int first = d.toWeekday(d.nthWeekday(n, y, m));
        if (t <= first) {
            o = Occurrence{true, first, false, 0};
            return;
        }
        everyMonth ? eachMonth(n, false) : inMonth(n, false);
    };
    const auto lastWeekdayKind = [&](bool everyMonth) {
        const int first = d.toWeekday(d.lastWeekday(d.s().year, d.s().month));
        if (t <= first) {
            o = Occurrence{true, first, true, 0};
            return;
        }
        everyMonth ? eachMonth(0, true) : inMonth(0, true);
    };
    const int kind = static_cast<int>(periodOf(r));
    if (kind >= 13 && kind <= 16) {
        nthKind(kind - 12, true);
        return o;
    }
    if (kind >= 17 && kind <= 20) {
        nthKind(kind - 16, false);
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
        case Period::EveryTwoDays:
        case Period::EveryThreeDays:
        case Period::EveryFourDays:
        case Period::EveryFiveDays:
        case Period::EverySixDays: {
            // From the start, one unshifted step after the other.
            const int n = kind - static_cast<int>(Period::EveryTwoDays) + 2;
            if (t <= d.toWeekday(d.start)) {
                o.due = d.toWeekday(d.start);
                break;
            }
            int step = d.start;
            do {
                o.previous = d.toWeekday(step);
                step += n;
            } while (t > d.toWeekday(step));
            o.hasPrevious = true;
            o.due = d.toWeekday(step);
            break;
        }
        default:
            return occurrence(r, today);  // no steps to jump over
    }
    return o;
}

// The rule's reading with the weekend carry-over: on a Sunday or Monday, the Saturday's occurrence
// when it moved to that Monday.
inline Occurrence literalOccurrence(const Reminder& r, int today) {
    const int weekday = dayOfWeek(today);
    if (r.nearestWeekday != 0 && (weekday == 1 || weekday == 2)) {
        const int saturday = today - (weekday == 1 ? 1 : 2);
        const Occurrence carried = literalKindOccurrence(r, saturday);
        if (carried.exists && carried.due == saturday + 2) return carried;
    }
    return literalKindOccurrence(r, today);
}

// Every occurrence of r from day first to day last, in order and each once: the plain series of its
// kind (a day a month lacks: 28 February where the kind falls back to it, otherwise none), every day
// moved by the weekend shift on its own.
inline std::vector<int> intendedSeries(const Reminder& r, int first, int last) {
    const RuleDays d(r, first, civilOfDay(first));
    std::vector<int> plain;
    const auto addMonths = [&](int months, auto dayOf) {
        const CivilDate from = civilOfDay(first - 62), to = civilOfDay(last);
        for (int y = from.year; y <= to.year; ++y)
            for (int m = 1; m <= 12; ++m)
                if ((y * 12 + m - 1 - (d.s().year * 12 + d.s().month - 1)) % months == 0)
                    if (const auto day = dayOf(y, m)) plain.push_back(*day);
    };
    const auto startDay = [&](int y, int m) { return make(y, m, d.s().day); };
    const auto orFebruary28 = [&](int y, int m) {
        const auto day = make(y, m, d.s().day);
        return day || m != 2 ? day : make(y, 2, 28);
    };
    const auto nth = [&](int n) {
        return [&d, n](int y, int m) { return std::optional<int>(d.nthWeekday(n, y, m)); };
    };
    const auto lastOf = [&](int y, int m) { return std::optional<int>(d.lastWeekday(y, m)); };
    const auto inStartMonth = [&](auto dayOf) {
        return [&d, dayOf](int y, int m) { return m == d.s().month ? dayOf(y, m) : std::nullopt; };
    };
    const auto everyNDays = [&](int n) {
        for (int k = 0; d.start + k * n <= last; ++k) plain.push_back(d.start + k * n);
    };
    const Period kind = periodOf(r);
    const int k = static_cast<int>(kind);
    switch (kind) {
        case Period::OnceOnly:
            plain.push_back(d.start);
            break;
        case Period::ThreeYearly:
        case Period::TwoYearly:
            addMonths(kind == Period::ThreeYearly ? 36 : 24, orFebruary28);
            break;
        case Period::Yearly:
            addMonths(12, orFebruary28);
            break;
        case Period::TwiceYearly:
            addMonths(6, startDay);
            break;
        case Period::Quarterly:
            addMonths(3, orFebruary28);
            break;
        case Period::Bimonthly:
            addMonths(2, orFebruary28);
            break;
        case Period::EveryFourMonths:
            addMonths(4, orFebruary28);
            break;
        case Period::Monthly:
            addMonths(1, startDay);
            break;
        case Period::EveryFourWeeks:
        case Period::EveryThreeWeeks:
        case Period::Fortnightly:
        case Period::Weekly:
            everyNDays(7 * (static_cast<int>(Period::Weekly) - k + 1));
            break;
        case Period::Daily:
            everyNDays(1);
            break;
        case Period::EveryTwoDays:
        case Period::EveryThreeDays:
        case Period::EveryFourDays:
        case Period::EveryFiveDays:
        case Period::EverySixDays:
            everyNDays(k - static_cast<int>(Period::EveryTwoDays) + 2);
            break;
        case Period::LastDayNameEachMonth:
            addMonths(1, lastOf);
            break;
        case Period::LastDayNameInMonth:
            addMonths(1, inStartMonth(lastOf));
            break;
        default:
            if (k >= static_cast<int>(Period::FirstWeekdayEachMonth) &&
                k <= static_cast<int>(Period::FourthWeekdayEachMonth))
                addMonths(1, nth(k - static_cast<int>(Period::FirstWeekdayEachMonth) + 1));
            else
                addMonths(1, inStartMonth(nth(k - static_cast<int>(Period::FirstWeekdayInMonth) + 1)));
            break;
    }
    std::vector<int> series;
    for (const int day : plain) {
        // The last-weekday kinds begin with the start month's occurrence, which may precede the start.
        const bool started =
            day >= d.start || ((kind == Period::LastDayNameEachMonth || kind == Period::LastDayNameInMonth) &&
                               day >= d.lastWeekday(d.s().year, d.s().month));
        const int shifted = d.toWeekday(day);
        if (started && shifted >= first && shifted <= last) series.push_back(shifted);
    }
    std::sort(series.begin(), series.end());
    series.erase(std::unique(series.begin(), series.end()), series.end());
    return series;
}

}  // namespace quillory::testing
