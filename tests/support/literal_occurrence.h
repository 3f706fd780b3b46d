// The kinds that step through occurrences (and the weekday kinds), worked out one step at a time exactly
// as the rule reads: the reference the arithmetic jumps of occurrence() are
// compared against. Too slow for the product (a weekly reminder started twenty
// years ago takes a thousand steps per question).
#pragma once

#include "engine/schedule/occurrence.h"

namespace quillory::testing {

inline Occurrence literaloccurrence(const treminder& r, int today) {
    const RuleDays d(r, today, civilofday(today));
    const int t = d.today;
    Occurrence o{true, 0, false, 0};
    const auto yearsteps = [&](int n) {
        int sy = d.s().year;
        int w = d.toweekday(d.start);
        while (t > w) {
            sy += n;
            o.previous = w;
            o.hasprevious = true;
            const auto day = make(sy, d.s().month, d.s().day);
            w = d.toweekday(day ? *day : daynumber(sy, 2, 28));
        }
        o.due = w;
    };
    const auto monthsteps = [&](tperiod kind, int k) {
        int sy = d.s().year, sm = d.s().month;
        int w = d.start;
        bool skipped = false;
        while (t > (skipped ? 0 : w)) {
            if (!skipped) {
                o.previous = d.toweekday(w);
                o.hasprevious = true;
            }
            sm += k;
            if (sm > 12) {
                sy += 1;
                sm -= 12;
            }
            skipped = false;
            if (const auto day = make(sy, sm, d.s().day))
                w = d.toweekday(*day);
            else if (kind != tperiod::twiceyearly && sm == 2)
                w = d.toweekday(daynumber(sy, 2, 28));
            else
                skipped = true;
        }
        o.due = skipped ? 0 : w;
    };
    const auto weeksteps = [&](int n) {
        if (t <= d.toweekday(d.start)) {
            o.due = d.toweekday(d.start);
            return;
        }
        int w = d.start;
        do {
            o.previous = w;
            w = d.toweekday(w + n);
        } while (t > w);
        o.hasprevious = true;
        o.due = w;
    };
    // The weekday kinds as written, month by month through the calendar.
    const auto nextof = [](int& y, int& m) { m == 12 ? (y += 1, m = 1) : (m += 1); };
    const auto previousof = [](int& y, int& m) { m == 1 ? (y -= 1, m = 12) : (m -= 1); };
    const auto eachmonth = [&](int n, bool last) {
        const auto occ = [&](int y, int m) {
            return d.toweekday(last ? d.lastweekday(y, m) : d.nthweekday(n, y, m));
        };
        int y = d.t().year, m = d.t().month;
        o.due = occ(y, m);
        o.hasprevious = true;
        if (t > o.due) {
            o.previous = o.due;
            nextof(y, m);
            o.due = occ(y, m);
        } else {
            previousof(y, m);
            o.previous = occ(y, m);
        }
    };
    const auto inmonth = [&](int n, bool last) {
        const auto occ = [&](int y) {
            return d.toweekday(last ? d.lastweekday(y, d.s().month) : d.nthweekday(n, y, d.s().month));
        };
        o.due = occ(d.t().year);
        o.hasprevious = true;
        if (t > o.due) {
            o.previous = o.due;
            o.due = occ(d.t().year + 1);
        } else {
            o.previous = occ(d.t().year - 1);
        }
    };
    const auto lastweekdaykind = [&](bool everymonth) {
        const int first = d.toweekday(d.lastweekday(d.s().year, d.s().month));
        if (t < first) {
            o = Occurrence{true, first, true, 0};
            return;
        }
        everymonth ? eachmonth(0, true) : inmonth(0, true);
    };
    const int kind = static_cast<int>(periodof(r));
    if (kind >= 13 && kind <= 16) {
        eachmonth(kind - 12, false);
        return o;
    }
    if (kind >= 17 && kind <= 20) {
        inmonth(kind - 16, false);
        return o;
    }
    switch (periodof(r)) {
        case tperiod::lastdaynameeachmonth:
            lastweekdaykind(true);
            break;
        case tperiod::lastdaynameinmonth:
            lastweekdaykind(false);
            break;
        case tperiod::threeyearly:
            yearsteps(3);
            break;
        case tperiod::twoyearly:
            yearsteps(2);
            break;
        case tperiod::twiceyearly:
            monthsteps(tperiod::twiceyearly, 6);
            break;
        case tperiod::quarterly:
            monthsteps(tperiod::quarterly, 3);
            break;
        case tperiod::bimonthly:
            monthsteps(tperiod::bimonthly, 2);
            break;
        case tperiod::everyfourmonths:
            monthsteps(tperiod::everyfourmonths, 4);
            break;
        case tperiod::everyfourweeks:
            weeksteps(28);
            break;
        case tperiod::everythreeweeks:
            weeksteps(21);
            break;
        case tperiod::fortnightly:
            weeksteps(14);
            break;
        case tperiod::weekly:
            weeksteps(7);
            break;
        default:
            return occurrence(r, today);  // no steps to jump over
    }
    return o;
}

}  // namespace quillory::testing
