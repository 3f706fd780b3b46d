// The engine counts dates as day numbers (0 = 30 December 1899); Qt's date
// pickers and its locale take a QDate.
#pragma once

#include <QDate>

namespace quillory {

// The Julian day of 30 December 1899, day 0 of the data file's dates.
inline constexpr qint64 julianofdayzero = 2415019;

inline QDate dateOfDay(int dayNum) {
    return QDate::fromJulianDay(julianofdayzero + dayNum);
}

inline int dayOfDate(const QDate& date) {
    return static_cast<int>(date.toJulianDay() - julianofdayzero);
}

}  // namespace quillory
