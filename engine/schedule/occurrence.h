// Which occurrence of a reminder matters on a given day: the month and day
// arithmetic of the 29 kinds of period. Everything here is in whole day numbers
// (0 = 30 December 1899) and pure: the rule in duerule.cpp decides what the
// occurrence means for the reminder and its marks.
#pragma once

#include <optional>

#include "engine/record/dates.h"
#include "engine/record/reminder.h"

namespace quillory {

// The day y-m-d, or nothing when the month is shorter than d (only days 29 to 31 can fail).
inline std::optional<int> make(int y, int m, int d) {
    if (d > daysInMonth(y, m)) return std::nullopt;
    return dayNumber(y, m, d);
}

// Monday to Friday.
inline bool isWeekday(int day) {
    const int w = dayOfWeek(day);
    return w >= 2 && w <= 6;
}

// The working values of one question: the day asked about (T) and the reminder's
// start (S), each with its year, month and day, and what the reminder says about weekends.
// The start's year, month and day are worked out when a kind first asks for them:
// half of the kinds never do, and the rule is asked about every reminder for every
// day of a look-ahead. T's come with the question, as they are the same for a whole table.
class RuleDays {
public:
    RuleDays(const Reminder& r, int today, const CivilDate& todayCivil);

    int today;  // T
    int start;  // S
    bool nearestWeekday;
    int startWeekday;  // 1 = Sunday .. 7 = Saturday, the weekday of S

    const CivilDate& t() const { return t_; }
    const CivilDate& s() const {
        if (!s_) s_ = civilOfDay(start);
        return *s_;
    }

    // With "Nearest weekday" set, a Saturday or Sunday moves to the following Monday.
    int toWeekday(int day) const {
        if (!nearestWeekday) return day;
        switch (dayOfWeek(day)) {
            case 7:
                return day + 2;  // Saturday
            case 1:
                return day + 1;  // Sunday
            default:
                return day;
        }
    }
    // The n-th (1..4) day of month m of year y that falls on the start's weekday; always exists.
    int nthWeekday(int n, int y, int m) const { return nthWeekdayFrom(n, dayNumber(y, m, 1)); }
    // The last day of month m of year y that falls on the start's weekday.
    int lastWeekday(int y, int m) const { return lastWeekdayFrom(dayNumber(y, m, daysInMonth(y, m))); }
    // The same, from the first (last) day of the month as a day number.
    int nthWeekdayFrom(int n, int first) const {
        return first + (startWeekday - dayOfWeek(first) + 7) % 7 + 7 * (n - 1);
    }
    int lastWeekdayFrom(int last) const { return last - (dayOfWeek(last) - startWeekday + 7) % 7; }

private:
    CivilDate t_;
    mutable std::optional<CivilDate> s_;
};

// The outcome of working out a reminder's occurrence for a day.
struct Occurrence {
    bool exists = false;       // false: the kind has no occurrence to judge, so the reminder is not due
    int due = 0;               // W, the occurrence judged (0 is blankDate: no further occurrence)
    bool hasPrevious = false;  // whether the kind formed the occurrence before W
    int previous = 0;          // P, meaningful when hasPrevious
};

// W and P of reminder r for the day today. Kinds whose literal rule steps through
// every earlier occurrence jump ahead by arithmetic to the last few steps instead.
Occurrence occurrence(const Reminder& r, int today);
// The same, with today's year, month and day already worked out (todayCivil = civilOfDay(today)).
Occurrence occurrence(const Reminder& r, int today, const CivilDate& todayCivil);

// The month-stepping kinds: the occurrence j steps of k months after the start
// (j >= 1), shifted, or nothing when that occurrence is skipped. Shared with the
// step-by-step form the tests compare against.
std::optional<int> monthStepDate(const RuleDays& d, Period kind, int k, int j);

// The 2- and 3-yearly kinds: the occurrence j steps of n years after the start, shifted.
// A start on 29 February falls on 28 February in common years.
int yearStepDate(const RuleDays& d, int n, int j);

}  // namespace quillory
