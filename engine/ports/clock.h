// What only the desktop (or a test) knows, handed to the engine: the clock and
// the user's locale. Texts are Windows-1252 bytes, like everything the engine writes.
#pragma once

#include <chrono>
#include <string>

namespace quillory {

// The computer's current moment in UTC to the second: the time stamp written on events (DTSTAMP)
// and on what a sync takes in. Code handed a Clock asks it (Clock::stamp) instead.
inline std::chrono::sys_seconds systemStamp() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

class Clock {
public:
    virtual ~Clock() = default;
    // The current local date and time as a date value (days since 30 December 1899).
    virtual double now() const = 0;
    // The current moment in UTC to the second, the time stamp written on events (DTSTAMP) and
    // notes. The computer's by default, also for a clock that fixes the day (quillory-cli --today),
    // so that an export still says when it was made.
    virtual std::chrono::sys_seconds stamp() const { return systemStamp(); }
};

// A clock that always answers the same moment, for tests and for quillory-cli --today.
class FixedClock final : public Clock {
public:
    explicit FixedClock(double moment) : moment_(moment) {}
    double now() const override { return moment_; }
    void set(double moment) { moment_ = moment; }

private:
    double moment_;
};

class LocaleFormats {
public:
    virtual ~LocaleFormats() = default;
    // The user's short date format ("ddddd"), e.g. 24/12/2026.
    virtual std::string shortDate(double date) const = 0;
    // The user's long date format ("dddddd"), e.g. Thursday, 24 December 2026.
    virtual std::string longDate(double date) const = 0;
    // Long weekday name ("dddd"); weekday 1 = Sunday .. 7 = Saturday.
    virtual std::string dayName(int weekday) const = 0;
    // Long month name ("mmmm"); month 1..12.
    virtual std::string monthName(int month) const = 0;
    virtual char decimalSeparator() const = 0;
    // The separator of thousands in numbers, or '\0' when the locale has none the code page holds.
    virtual char thousandsSeparator() const = 0;
    // The currency symbol; may be empty.
    virtual std::string currencySymbol() const = 0;
    // A money amount in the user's currency format, symbol included.
    virtual std::string formatCurrency(double amount) const = 0;
};

}  // namespace quillory
