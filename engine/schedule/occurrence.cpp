#include "engine/schedule/occurrence.h"

#include <algorithm>
#include <array>

namespace quillory {

RuleDays::RuleDays(const treminder& r, int today_, const civildate& todaycivil)
    : today(today_),
      start(wholeday(r.date)),
      nearestweekday(r.nearestweekday != 0),
      startweekday(dayofweek(start)),
      t_(todaycivil) {}

namespace {

struct Month {
    int year;
    int month;
};

Month nextmonth(Month m) {
    return m.month == 12 ? Month{m.year + 1, 1} : Month{m.year, m.month + 1};
}
Month previousmonth(Month m) {
    return m.month == 1 ? Month{m.year - 1, 12} : Month{m.year, m.month - 1};
}

// Months counted from year 0, so that month distances are plain differences.
int monthindex(const civildate& c) {
    return c.year * 12 + c.month - 1;
}

constexpr Occurrence notdue{};

Occurrence found(int due, int previous) {
    return {true, due, true, previous};
}
// The kind forms no previous occurrence here.
Occurrence foundalone(int due) {
    return {true, due, false, 0};
}

Occurrence onceonly(const RuleDays& d) {
    const int w = d.toweekday(d.start);
    return found(w, w);
}

// Every n years on the start's day. Steps in years up to TY - 2 lie before T even
// after a weekend shift, so the walk starts at the first step in year TY - 1 or later
// instead of at the start.
Occurrence everynyears(const RuleDays& d, int n) {
    const int first = d.toweekday(d.start);
    if (d.today <= first) return foundalone(first);
    const int behind = d.t().year - 1 - d.s().year;  // steps whose year is at most TY - 2 lie before T
    int j = behind > 0 ? std::max(1, (behind + n - 1) / n) : 1;
    int previous = j == 1 ? first : yearstepdate(d, n, j - 1);
    int w = yearstepdate(d, n, j);
    while (d.today > w) {
        previous = w;
        w = yearstepdate(d, n, ++j);
    }
    return found(w, previous);
}

Occurrence yearly(const RuleDays& d) {
    int day = d.s().day;
    const int y = d.s().year > d.t().year ? d.s().year : d.t().year;
    int w;
    if (const auto candidate = make(y, d.s().month, day)) {
        w = d.toweekday(*candidate);
    } else {
        // A start on 29 February in a common year: the 28th stands in for the rest of the question.
        day = 28;
        w = d.toweekday(daynumber(d.t().year, 2, 28));
    }
    int previous = w;
    if (d.today > w) {
        const auto next = make(d.t().year + 1, d.s().month, day);
        w = next ? d.toweekday(*next) : 0;
    } else if (d.today != w) {
        const auto before = make(d.t().year - 1, d.s().month, day);
        previous = before ? d.toweekday(*before) : 0;
    }
    return found(w, previous);
}

// Whether any step of k months from the start is skipped. Skips come with the months (a cycle
// of at most six steps) and, for 29 February twice a year, with the common years (at least one
// in any two): a series that skips none of its first twelve steps skips none at all.
bool skipsanystep(const RuleDays& d, tperiod kind, int k) {
    if (d.s().day <= 28) return false;
    for (int j = 1; j <= 12; ++j)
        if (!monthstepdate(d, kind, k, j)) return true;
    return false;
}

// Every k months on the start's day: the start itself (not shifted), then the
// steps of monthstepdate. A skipped step leaves the previous occurrence as it was.
Occurrence everykmonths(const RuleDays& d, tperiod kind, int k) {
    if (d.today <= d.start) return foundalone(d.start);
    Occurrence o = foundalone(0);
    // Steps at least two months before T's month lie before T even after a weekend
    // shift. Skipped steps count as before T too for every T after day 0; on day 0 or
    // before, the series ends at its first skipped step, which lies within twelve steps of
    // the start, so the walk from the start is short there.
    int j = 0;
    const int behind = monthindex(d.t()) - 2 - monthindex(d.s());
    if (behind >= 0 && (d.today > 0 || !skipsanystep(d, kind, k))) j = behind / k + 1;
    const int jumped = j;
    std::optional<int> w = j == 0 ? std::optional<int>(d.start) : monthstepdate(d, kind, k, j);
    while (d.today > w.value_or(0)) {
        if (w) o = found(0, d.toweekday(*w));
        w = monthstepdate(d, kind, k, ++j);
    }
    // No occurrence passed since the jump: the previous one is the last before it that was not skipped.
    for (int back = jumped - 1; back >= 0 && !o.hasprevious; --back) {
        const auto before =
            back == 0 ? std::optional<int>(d.toweekday(d.start)) : monthstepdate(d, kind, k, back);
        if (before) o = found(0, *before);
    }
    o.due = w.value_or(0);
    return o;
}

Occurrence monthly(const RuleDays& d) {
    if (d.s().year > d.t().year || (d.s().year == d.t().year && d.s().month > d.t().month))
        return foundalone(d.start);
    Month m{d.t().year, d.t().month};
    const Month before = previousmonth(m);
    const auto w = make(m.year, m.month, d.s().day);
    auto previous = make(before.year, before.month, d.s().day);
    if (!w) return notdue;
    if (!previous) {
        // From the 29th to the 31st, March's previous occurrence is 28 February; in every
        // other month a missing previous day ends the question.
        if (m.month != 3) return notdue;
        previous = daynumber(m.year, 2, 28);
    }
    int due = d.toweekday(*w);
    if (d.today > due) {
        previous = due;
        m = nextmonth(m);
        const auto next = make(m.year, m.month, d.s().day);
        if (!next) return notdue;
        due = d.toweekday(*next);
    }
    return found(due, *previous);
}

// Every n days, n a multiple of 7. Stepping from the start keeps its weekday, so
// only the first step can meet a weekend: after that the series is the start plus
// whole steps plus the start's own weekend shift, and the step count is a division.
Occurrence everynweeks(const RuleDays& d, int n) {
    const int first = d.toweekday(d.start);
    if (d.today <= first) return foundalone(first);
    const int shift = first - d.start;
    const int j = (d.today - d.start - shift + n - 1) / n;  // the first step on or after T; at least 1
    const int previous = j == 1 ? d.start : d.start + (j - 1) * n + shift;
    return found(d.start + j * n + shift, previous);
}

// Every n days, n from 2 to 6. The walk starts n steps before the last unshifted
// step on or before T; with weekend shifts the result depends on that starting
// point, so it is kept as it is (a few more than n steps).
Occurrence everyndays(const RuleDays& d, int n) {
    const int first = d.toweekday(d.start);
    if (d.today <= first) return foundalone(first);
    const int q = (d.today - d.start) / n;
    int w = d.start + (q - n) * n;
    int previous = w;
    while (d.today > w) {
        previous = w;
        w = d.toweekday(w + n);
    }
    return found(w, previous);
}

Occurrence daily(const RuleDays& d) {
    if (d.nearestweekday && !isweekday(d.today)) return notdue;
    return found(d.start > d.today ? d.toweekday(d.start) : d.today, d.today);
}

// The first day of the same month a year later (years = 1) or earlier (years = -1).
int firstofmonthyearsaway(int first, int y, int m, int years) {
    // A year from a month before March spans February of y, from a later month that of y + 1.
    const int leapyear = years > 0 ? (m <= 2 ? y : y + 1) : (m <= 2 ? y - 1 : y);
    return first + years * (365 + (isleapyear(leapyear) ? 1 : 0));
}

// The n-th weekday of every month; the start gives only the weekday. The months
// next to T's are found from T itself, without a calendar conversion.
Occurrence nthweekdayeachmonth(const RuleDays& d, int n) {
    const Month m{d.t().year, d.t().month};
    const int first = d.today - d.t().day + 1;
    const int w = d.toweekday(d.nthweekdayfrom(n, first));
    if (d.today > w) return found(d.toweekday(d.nthweekdayfrom(n, first + daysinmonth(m.year, m.month))), w);
    const Month before = previousmonth(m);
    return found(w, d.toweekday(d.nthweekdayfrom(n, first - daysinmonth(before.year, before.month))));
}

// The n-th weekday of the start's month, once a year; the start year is not consulted.
Occurrence nthweekdayinmonth(const RuleDays& d, int n) {
    const int y = d.t().year, m = d.s().month;
    const int first = daynumber(y, m, 1);
    const int w = d.toweekday(d.nthweekdayfrom(n, first));
    if (d.today > w) return found(d.toweekday(d.nthweekdayfrom(n, firstofmonthyearsaway(first, y, m, 1))), w);
    return found(w, d.toweekday(d.nthweekdayfrom(n, firstofmonthyearsaway(first, y, m, -1))));
}

Occurrence lastdaynameeachmonth(const RuleDays& d) {
    const int start = d.toweekday(d.lastweekday(d.s().year, d.s().month));
    if (d.today < start) return found(start, 0);
    const Month m{d.t().year, d.t().month};
    const int first = d.today - d.t().day + 1;
    const int last = first + daysinmonth(m.year, m.month) - 1;
    const int w = d.toweekday(d.lastweekdayfrom(last));
    if (d.today > w) {
        const Month next = nextmonth(m);
        return found(d.toweekday(d.lastweekdayfrom(last + daysinmonth(next.year, next.month))), w);
    }
    return found(w, d.toweekday(d.lastweekdayfrom(first - 1)));
}

Occurrence lastdaynameinmonth(const RuleDays& d) {
    const int start = d.toweekday(d.lastweekday(d.s().year, d.s().month));
    if (d.today < start) return found(start, 0);
    const int y = d.t().year, m = d.s().month;
    const int first = daynumber(y, m, 1);
    const int length = daysinmonth(y, m);
    const int w = d.toweekday(d.lastweekdayfrom(first + length - 1));
    if (d.today > w) {
        const int next = firstofmonthyearsaway(first, y, m, 1);
        return found(d.toweekday(d.lastweekdayfrom(next + daysinmonth(y + 1, m) - 1)), w);
    }
    const int before = firstofmonthyearsaway(first, y, m, -1);
    return found(w, d.toweekday(d.lastweekdayfrom(before + daysinmonth(y - 1, m) - 1)));
}

using KindRule = Occurrence (*)(const RuleDays&);

// One entry per kind, in the order of tperiod.
constexpr std::array<KindRule, maxperiod + 1> kindrules{
    onceonly,
    [](const RuleDays& d) { return everynyears(d, 3); },  // threeyearly
    [](const RuleDays& d) { return everynyears(d, 2); },  // twoyearly
    yearly,
    [](const RuleDays& d) { return everykmonths(d, tperiod::twiceyearly, 6); },
    [](const RuleDays& d) { return everykmonths(d, tperiod::quarterly, 3); },
    [](const RuleDays& d) { return everykmonths(d, tperiod::bimonthly, 2); },
    monthly,
    [](const RuleDays& d) { return everynweeks(d, 28); },  // everyfourweeks
    [](const RuleDays& d) { return everynweeks(d, 21); },  // everythreeweeks
    [](const RuleDays& d) { return everynweeks(d, 14); },  // fortnightly
    [](const RuleDays& d) { return everynweeks(d, 7); },   // weekly
    daily,
    [](const RuleDays& d) { return nthweekdayeachmonth(d, 1); },
    [](const RuleDays& d) { return nthweekdayeachmonth(d, 2); },
    [](const RuleDays& d) { return nthweekdayeachmonth(d, 3); },
    [](const RuleDays& d) { return nthweekdayeachmonth(d, 4); },
    [](const RuleDays& d) { return nthweekdayinmonth(d, 1); },
    [](const RuleDays& d) { return nthweekdayinmonth(d, 2); },
    [](const RuleDays& d) { return nthweekdayinmonth(d, 3); },
    [](const RuleDays& d) { return nthweekdayinmonth(d, 4); },
    [](const RuleDays& d) { return everyndays(d, 2); },
    [](const RuleDays& d) { return everyndays(d, 3); },
    [](const RuleDays& d) { return everyndays(d, 4); },
    [](const RuleDays& d) { return everyndays(d, 5); },
    [](const RuleDays& d) { return everyndays(d, 6); },
    lastdaynameeachmonth,
    lastdaynameinmonth,
    [](const RuleDays& d) { return everykmonths(d, tperiod::everyfourmonths, 4); },
};

}  // namespace

std::optional<int> monthstepdate(const RuleDays& d, tperiod kind, int k, int j) {
    const int months = d.s().month - 1 + j * k;
    const int y = d.s().year + months / 12;
    const int m = months % 12 + 1;
    if (const auto day = make(y, m, d.s().day)) return d.toweekday(*day);
    // Twice a year the missing day is skipped; the shorter steps fall on 28 February
    // (also in a leap year) and skip the other short months.
    if (kind != tperiod::twiceyearly && m == 2) return d.toweekday(daynumber(y, 2, 28));
    return std::nullopt;
}

int yearstepdate(const RuleDays& d, int n, int j) {
    const int y = d.s().year + j * n;
    const auto day = make(y, d.s().month, d.s().day);
    return d.toweekday(day ? *day : daynumber(y, 2, 28));
}

Occurrence occurrence(const treminder& r, int today) {
    return occurrence(r, today, civilofday(today));
}

Occurrence occurrence(const treminder& r, int today, const civildate& todaycivil) {
    const RuleDays d(r, today, todaycivil);
    return kindrules[static_cast<std::size_t>(periodof(r))](d);
}

}  // namespace quillory
