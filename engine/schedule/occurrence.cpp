#include "engine/schedule/occurrence.h"

#include <algorithm>
#include <cassert>

namespace quillory {

RuleDays::RuleDays(const Reminder& r, int askedDay, const CivilDate& todayCivil)
    : today(askedDay),
      start(wholeDay(r.date)),
      nearestWeekday(r.nearestWeekday != 0),
      startWeekday(dayOfWeek(start)),
      t_(todayCivil) {}

namespace {

struct Month {
    int year;
    int month;
};

Month nextMonth(Month m) {
    return m.month == 12 ? Month{m.year + 1, 1} : Month{m.year, m.month + 1};
}
Month previousMonth(Month m) {
    return m.month == 1 ? Month{m.year - 1, 12} : Month{m.year, m.month - 1};
}

// Months counted from year 0, so that month distances are plain differences.
int monthIndex(const CivilDate& c) {
    return c.year * 12 + c.month - 1;
}

Occurrence found(int due, int previous) {
    return {true, due, true, previous};
}
// The kind forms no previous occurrence here.
Occurrence foundAlone(int due) {
    return {true, due, false, 0};
}

Occurrence onceOnly(const RuleDays& d) {
    const int w = d.toWeekday(d.start);
    return found(w, w);
}

// Every n years on the start's day. Steps in years up to TY - 2 lie before T even
// after a weekend shift, so the walk starts at the first step in year TY - 1 or later
// instead of at the start.
Occurrence everyNYears(const RuleDays& d, int n) {
    const int first = d.toWeekday(d.start);
    if (d.today <= first) return foundAlone(first);
    const int behind = d.t().year - 1 - d.s().year;  // steps whose year is at most TY - 2 lie before T
    int j = behind > 0 ? std::max(1, (behind + n - 1) / n) : 1;
    int previous = j == 1 ? first : yearStepDate(d, n, j - 1);
    int w = yearStepDate(d, n, j);
    while (d.today > w) {
        previous = w;
        w = yearStepDate(d, n, ++j);
    }
    return found(w, previous);
}

// The yearly occurrence in year y: the start's day, or 28 February for a start on 29 February
// in a common year (decided for each year on its own).
int yearlyDay(const RuleDays& d, int y) {
    const auto day = make(y, d.s().month, d.s().day);
    return day ? *day : dayNumber(y, 2, 28);
}

Occurrence yearly(const RuleDays& d) {
    const int first = d.toWeekday(d.start);
    if (d.today <= first) return foundAlone(first);
    const int y = d.s().year > d.t().year ? d.s().year : d.t().year;
    int w = d.toWeekday(yearlyDay(d, y));
    int previous = w;
    if (d.today > w) {
        w = d.toWeekday(yearlyDay(d, d.t().year + 1));
    } else if (d.today != w) {
        previous = d.toWeekday(yearlyDay(d, d.t().year - 1));
    }
    return found(w, previous);
}

// Whether any step of k months from the start is skipped. Skips come with the months (a cycle
// of at most six steps) and, for 29 February twice a year, with the common years (at least one
// in any two): a series that skips none of its first twelve steps skips none at all.
bool skipsAnyStep(const RuleDays& d, Period kind, int k) {
    if (d.s().day <= 28) return false;
    for (int j = 1; j <= 12; ++j)
        if (!monthStepDate(d, kind, k, j)) return true;
    return false;
}

// Every k months on the start's day: the start itself, then the steps of monthStepDate,
// all shifted alike. A skipped step leaves the previous occurrence as it was.
Occurrence everyKMonths(const RuleDays& d, Period kind, int k) {
    const int first = d.toWeekday(d.start);
    if (d.today <= first) return foundAlone(first);
    Occurrence o = foundAlone(0);
    // Steps at least two months before T's month lie before T even after a weekend
    // shift. Skipped steps count as before T too for every T after day 0; on day 0 or
    // before, the series ends at its first skipped step, which lies within twelve steps of
    // the start, so the walk from the start is short there.
    int j = 0;
    const int behind = monthIndex(d.t()) - 2 - monthIndex(d.s());
    if (behind >= 0 && (d.today > 0 || !skipsAnyStep(d, kind, k))) j = behind / k + 1;
    const int jumped = j;
    std::optional<int> w = j == 0 ? std::optional<int>(first) : monthStepDate(d, kind, k, j);
    while (d.today > w.value_or(0)) {
        if (w) o = found(0, *w);
        w = monthStepDate(d, kind, k, ++j);
    }
    // No occurrence passed since the jump: the previous one is the last before it that was not skipped.
    for (int back = jumped - 1; back >= 0 && !o.hasPrevious; --back) {
        const auto before = back == 0 ? std::optional<int>(first) : monthStepDate(d, kind, k, back);
        if (before) o = found(0, *before);
    }
    o.due = w.value_or(0);
    return o;
}

// Monthly on the start's day: a month without that day (the 29th to the 31st) has no occurrence, and
// the series goes on in the next month that has it. Every day is shifted on its own, so the
// occurrence judged lies in T's month or one of the two after it (no two months in a row lack the
// 31st), and the one before it no further back than three months before T's.
Occurrence monthly(const RuleDays& d) {
    const int first = d.toWeekday(d.start);
    if (d.today <= first) return foundAlone(first);
    const int startMonth = monthIndex(d.s());
    const int todayMonth = monthIndex(d.t());
    const auto dayOf = [&d](int k) -> std::optional<int> {
        const int year = k >= 0 ? k / 12 : -((11 - k) / 12);  // rounded down for years before 0
        const auto day = make(year, k - 12 * year + 1, d.s().day);
        if (!day) return std::nullopt;
        return d.toWeekday(*day);
    };
    Occurrence o = foundAlone(0);
    const int from = std::max(startMonth, todayMonth - 1);
    [[maybe_unused]] bool dueFound = false;  // day 0 (30 December 1899) is a day like any other
    for (int k = from; k <= todayMonth + 2; ++k) {
        const auto day = dayOf(k);
        if (!day) continue;
        if (*day >= d.today) {
            o.due = *day;
            dueFound = true;
            break;
        }
        o = found(0, *day);
    }
    assert(dueFound && "a month within two after T has the day");
    // None before it from T's month back one: the last one further back (the start at the latest).
    for (int k = from - 1; k >= std::max(startMonth, todayMonth - 3) && !o.hasPrevious; --k)
        if (const auto day = dayOf(k)) o = found(o.due, *day);
    return o;
}

// Every n days, n a multiple of 7. Stepping from the start keeps its weekday, so
// only the first step can meet a weekend: after that the series is the start plus
// whole steps plus the start's own weekend shift, and the step count is a division.
Occurrence everyNWeeks(const RuleDays& d, int n) {
    const int first = d.toWeekday(d.start);
    if (d.today <= first) return foundAlone(first);
    const int shift = first - d.start;
    const int j = (d.today - d.start - shift + n - 1) / n;  // the first step on or after T; at least 1
    const int previous = j == 1 ? first : d.start + (j - 1) * n + shift;
    return found(d.start + j * n + shift, previous);
}

// Every n days, n from 2 to 6: the unshifted days S + k*n, each shifted on its own, so a weekend
// shift never moves the series. The walk starts n steps before the last step on or before T,
// far enough back that its first shifted day lies before T.
Occurrence everyNDays(const RuleDays& d, int n) {
    const int first = d.toWeekday(d.start);
    if (d.today <= first) return foundAlone(first);
    const int q = (d.today - d.start) / n;
    int step = d.start + (q - n) * n;
    int w = d.toWeekday(step);
    int previous = w;
    while (d.today > w) {
        previous = w;
        step += n;
        w = d.toWeekday(step);
    }
    return found(w, previous);
}

// Each day; with "Nearest weekday" a weekend day's occurrence is the Monday after it.
Occurrence daily(const RuleDays& d) {
    // Before the start there is none before the first; a weekend day is none either.
    if (d.start > d.today) return foundAlone(d.toWeekday(d.start));
    const int w = d.toWeekday(d.today);
    return found(w, w);
}

// The first day of the same month a year later (years = 1) or earlier (years = -1).
int firstOfMonthYearsAway(int first, int y, int m, int years) {
    // A year from a month before March spans February of y, from a later month that of y + 1.
    const int leapYear = years > 0 ? (m <= 2 ? y : y + 1) : (m <= 2 ? y - 1 : y);
    return first + years * (365 + (isLeapYear(leapYear) ? 1 : 0));
}

// The n-th weekday of every month from the start on, on the start's weekday. The months
// next to T's are found from T itself, without a calendar conversion.
Occurrence nthWeekdayEachMonth(const RuleDays& d, int n) {
    // The series begins with the first such day on or after the start, which lies within two months of
    // it (the start's own year and month are worked out only that close to it).
    if (d.today <= d.start + 62) {
        int begins = d.nthWeekday(n, d.s().year, d.s().month);
        if (begins < d.start) {
            const Month after = nextMonth({d.s().year, d.s().month});
            begins = d.nthWeekday(n, after.year, after.month);
        }
        if (d.today <= d.toWeekday(begins)) return foundAlone(d.toWeekday(begins));
    }
    const Month m{d.t().year, d.t().month};
    const int first = d.today - d.t().day + 1;
    const int w = d.toWeekday(d.nthWeekdayFrom(n, first));
    if (d.today > w) return found(d.toWeekday(d.nthWeekdayFrom(n, first + daysInMonth(m.year, m.month))), w);
    const Month before = previousMonth(m);
    return found(w, d.toWeekday(d.nthWeekdayFrom(n, first - daysInMonth(before.year, before.month))));
}

// The n-th weekday of the start's month, once a year from the start on.
Occurrence nthWeekdayInMonth(const RuleDays& d, int n) {
    // The first one lies within a year and a month of the start.
    if (d.today <= d.start + 400) {
        int begins = d.nthWeekday(n, d.s().year, d.s().month);
        if (begins < d.start) begins = d.nthWeekday(n, d.s().year + 1, d.s().month);
        if (d.today <= d.toWeekday(begins)) return foundAlone(d.toWeekday(begins));
    }
    const int y = d.t().year, m = d.s().month;
    const int first = dayNumber(y, m, 1);
    const int w = d.toWeekday(d.nthWeekdayFrom(n, first));
    if (d.today > w) return found(d.toWeekday(d.nthWeekdayFrom(n, firstOfMonthYearsAway(first, y, m, 1))), w);
    return found(w, d.toWeekday(d.nthWeekdayFrom(n, firstOfMonthYearsAway(first, y, m, -1))));
}

Occurrence lastDayNameEachMonth(const RuleDays& d) {
    const int start = d.toWeekday(d.lastWeekday(d.s().year, d.s().month));
    if (d.today <= start) return found(start, 0);
    const Month m{d.t().year, d.t().month};
    const int first = d.today - d.t().day + 1;
    const int last = first + daysInMonth(m.year, m.month) - 1;
    const int w = d.toWeekday(d.lastWeekdayFrom(last));
    if (d.today > w) {
        const Month next = nextMonth(m);
        return found(d.toWeekday(d.lastWeekdayFrom(last + daysInMonth(next.year, next.month))), w);
    }
    return found(w, d.toWeekday(d.lastWeekdayFrom(first - 1)));
}

Occurrence lastDayNameInMonth(const RuleDays& d) {
    const int start = d.toWeekday(d.lastWeekday(d.s().year, d.s().month));
    if (d.today <= start) return found(start, 0);
    const int y = d.t().year, m = d.s().month;
    const int first = dayNumber(y, m, 1);
    const int length = daysInMonth(y, m);
    const int w = d.toWeekday(d.lastWeekdayFrom(first + length - 1));
    if (d.today > w) {
        const int next = firstOfMonthYearsAway(first, y, m, 1);
        return found(d.toWeekday(d.lastWeekdayFrom(next + daysInMonth(y + 1, m) - 1)), w);
    }
    const int before = firstOfMonthYearsAway(first, y, m, -1);
    return found(w, d.toWeekday(d.lastWeekdayFrom(before + daysInMonth(y - 1, m) - 1)));
}

// The occurrence of the kind's shape, with the kind's step.
Occurrence shapeOccurrence(const KindDescriptor& kind, const RuleDays& d) {
    switch (kind.shape) {
        case KindShape::OnceOnly:
            return onceOnly(d);
        case KindShape::Yearly:
            return yearly(d);
        case KindShape::EveryNYears:
            return everyNYears(d, kind.step);
        case KindShape::EveryNMonths:
            return everyKMonths(d, kind.period, kind.step);
        case KindShape::Monthly:
            return monthly(d);
        case KindShape::EveryNWeeks:
            return everyNWeeks(d, 7 * kind.step);
        case KindShape::Daily:
            return daily(d);
        case KindShape::EveryNDays:
            return everyNDays(d, kind.step);
        case KindShape::NthWeekdayEachMonth:
            return nthWeekdayEachMonth(d, kind.step);
        case KindShape::NthWeekdayInMonth:
            return nthWeekdayInMonth(d, kind.step);
        case KindShape::LastWeekdayEachMonth:
            return lastDayNameEachMonth(d);
        case KindShape::LastWeekdayInMonth:
            return lastDayNameInMonth(d);
    }
    assert(false && "a shape without its rule");
    return {};
}

}  // namespace

std::optional<int> monthStepDate(const RuleDays& d, Period kind, int k, int j) {
    const int months = d.s().month - 1 + j * k;
    const int y = d.s().year + months / 12;
    const int m = months % 12 + 1;
    if (const auto day = make(y, m, d.s().day)) return d.toWeekday(*day);
    // Twice a year the missing day is skipped; the shorter steps fall on 28 February
    // (also in a leap year) and skip the other short months.
    if (kind != Period::TwiceYearly && m == 2) return d.toWeekday(dayNumber(y, 2, 28));
    return std::nullopt;
}

int yearStepDate(const RuleDays& d, int n, int j) {
    const int y = d.s().year + j * n;
    const auto day = make(y, d.s().month, d.s().day);
    return d.toWeekday(day ? *day : dayNumber(y, 2, 28));
}

Occurrence occurrence(const Reminder& r, int today) {
    return occurrence(r, today, civilOfDay(today));
}

Occurrence occurrence(const Reminder& r, int today, const CivilDate& todayCivil) {
    const KindDescriptor& kind = kindOf(periodOf(r));
    const auto rule = [&kind](const RuleDays& d) { return shapeOccurrence(kind, d); };
    if (r.nearestWeekday != 0) {
        // An occurrence moved off a weekend may land in the next month or year, which a kind that
        // looks at the month or year of the day asked would no longer see on the Sunday or Monday:
        // the Saturday before is asked too, and its occurrence kept when it moved to that Monday.
        const int weekday = dayOfWeek(today);
        if (weekday == 1 || weekday == 2) {
            const int saturday = today - (weekday == 1 ? 1 : 2);
            const Occurrence carried = rule(RuleDays(r, saturday, civilOfDay(saturday)));
            if (carried.exists && carried.due == saturday + 2) return carried;
        }
    }
    return rule(RuleDays(r, today, todayCivil));
}

}  // namespace quillory
