// Which occurrence of a reminder matters on a given day: the month and day
// arithmetic of the 29 kinds of period. Everything here is in whole day numbers
// (0 = 30 December 1899) and pure: the rule in duerule.cpp decides what the
// occurrence means for the reminder's marks and the due list.
#pragma once

#include <optional>

#include "store/dates.h"
#include "store/defs.h"

namespace quillory {

// The day y-m-d, or nothing when the month is shorter than d (only days 29 to 31 can fail).
std::optional<int> make(int y, int m, int d);

// Monday to Friday.
bool isweekday(int day);

// The working values of one question: the day asked about (T) and the reminder's
// start (S), each with its year, month and day, and what the reminder says about weekends.
struct RuleDays {
    RuleDays(const treminder& r, int today);

    int today;  // T
    civildate t;
    int start;  // S
    civildate s;
    bool nearestweekday;
    int startweekday;  // 1 = Sunday .. 7 = Saturday, the weekday of S

    // With "Nearest weekday" set, a Saturday or Sunday moves to the following Monday.
    int toweekday(int day) const;
    // The n-th (1..4) day of month m of year y that falls on the start's weekday; always exists.
    int nthweekday(int n, int y, int m) const;
    // The last day of month m of year y that falls on the start's weekday.
    int lastweekday(int y, int m) const;
};

// The outcome of working out a reminder's occurrence for a day.
struct Occurrence {
    bool exists = false;       // false: the kind has no occurrence to judge, so the reminder is not due
    int due = 0;               // W, the occurrence judged (0 is blankdate: no further occurrence)
    bool hasprevious = false;  // whether the kind formed the occurrence before W
    int previous = 0;          // P, meaningful when hasprevious
};

// W and P of reminder r for the day today. Kinds whose literal rule steps through
// every earlier occurrence jump ahead by arithmetic to the last few steps instead.
Occurrence occurrence(const treminder& r, int today);

// The month-stepping kinds: the occurrence j steps of k months after the start
// (j >= 1), shifted, or nothing when that occurrence is skipped. Shared with the
// step-by-step form the tests compare against.
std::optional<int> monthstepdate(const RuleDays& d, tperiod kind, int k, int j);

// The 2- and 3-yearly kinds: the occurrence j steps of n years after the start, shifted.
// A start on 29 February falls on 28 February in common years.
int yearstepdate(const RuleDays& d, int n, int j);

}  // namespace quillory
