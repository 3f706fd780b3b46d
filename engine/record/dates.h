// Dates as the data file keeps them: days since 30 December 1899 as a double,
// the fraction being the time of day. The rule and the pages work in whole days.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace quillory {

struct CivilDate {
    int year;
    int month;  // 1..12
    int day;    // 1..31
};

// Day number 0 is 30 December 1899; the civil-date algorithms below count from
// 1 January 1970, which is day 25569.
constexpr int unixepochday = 25569;

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar; exact for
// every year an int can hold (H. Hinnant's daysFromCivil).
constexpr int daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy =
        (153 * static_cast<unsigned>(m > 2 ? m - 3 : m + 9) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int>(doe) - 719468;
}

// The inverse of daysFromCivil.
constexpr CivilDate civilFromDays(int z) {
    z += 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int y = static_cast<int>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {y + (m <= 2), m, d};
}

// Whole day numbers (0 = 30 December 1899).
constexpr int dayNumber(int y, int m, int d) {
    return daysFromCivil(y, m, d) + unixepochday;
}
constexpr CivilDate civilOfDay(int dayNum) {
    return civilFromDays(dayNum - unixepochday);
}

// A date as "YYYY-MM-DD", the one form dates take in file names, messages and quillory-cli's output.
// The fields are written as they are, so that a date no calendar has can still be named.
inline std::string isoDate(int year, int month, int day) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}
inline std::string isoDate(int dayNum) {
    const CivilDate c = civilOfDay(dayNum);
    return isoDate(c.year, c.month, c.day);
}

// The day of a date value, the time of day cut off. A value no calendar date has
// (NaN, or beyond some 270000 years, as a damaged record may hold) is kept inside
// that range, so that the day arithmetic stays defined for it.
inline int wholeDay(double date) {
    constexpr double limit = 100000000.0;
    if (!(date > -limit)) return date < 0 ? static_cast<int>(-limit) : 0;  // NaN gives day 0
    if (date > limit) return static_cast<int>(limit);
    return static_cast<int>(date);  // the conversion cuts the fraction off toward zero, as trunc does
}

constexpr bool isLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

constexpr int daysInMonth(int y, int m) {
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : lengths[m - 1];
}

// 1 = Sunday .. 7 = Saturday, the numbering the rule and the calendar use.
constexpr int dayOfWeek(int dayNum) {
    // Day 0 (30 December 1899) was a Saturday.
    const int r = (dayNum % 7 + 7) % 7;  // 0 = Saturday
    return r == 0 ? 7 : r;
}

enum class WeekStart { Monday, Sunday };

// The place of a day in its week, 1 .. 7, the week starting on Monday or Sunday.
constexpr int weekPlace(int dayNum, WeekStart start) {
    const int w = dayOfWeek(dayNum);
    if (start == WeekStart::Sunday) return w;
    return w == 1 ? 7 : w - 1;
}

// a - b rounded to the nearest whole day, a half going to the even neighbour.
// The full year of a year typed with one or two digits: the one ending in them within the hundred
// years from 79 before thisYear to 20 after it ("28" in 2027 is 2028, "48" is 1948).
constexpr int yearOfTwoDigits(int twoDigits, int thisYear) {
    const int earliest = thisYear - 79;
    int year = earliest - ((earliest % 100) + 100) % 100 + twoDigits;
    if (year < earliest) year += 100;
    return year;
}

inline int daysBetween(double a, double b) {
    return static_cast<int>(std::nearbyint(a - b));
}

}  // namespace quillory
