#include "engine/schedule/nextdate.h"

#include "engine/record/dates.h"

namespace quillory {

namespace {

// numerator / denominator (both positive) to the nearest whole number, a half to the even one.
int roundHalfEven(long long numerator, long long denominator) {
    const long long q = numerator / denominator;
    const long long twice = 2 * (numerator % denominator);
    if (twice > denominator || (twice == denominator && q % 2 == 1)) return static_cast<int>(q + 1);
    return static_cast<int>(q);
}

// A number of tenths in the shortest general format: "1", "1.1".
std::string tenths(int n, char decimalSeparator) {
    std::string s = std::to_string(n / 10);
    if (n % 10 != 0) {
        s += decimalSeparator;
        s += static_cast<char>('0' + n % 10);
    }
    return s;
}

constexpr int statusBlanks = 28;

}  // namespace

std::string spanText(int days, const LocaleFormats& locale) {
    if (days < 7) return {};
    const int weeks = roundHalfEven(10LL * days, 7);  // in tenths
    if (weeks <= 520) {
        const std::string s = tenths(weeks, locale.decimalSeparator());
        return " = " + s + (s == "1" ? " wk" : " wks");
    }
    const int years = roundHalfEven(10LL * days, 364);  // a year of 364 days, in tenths
    return " = " + tenths(years, locale.decimalSeparator()) + (years / 10 == 1 ? " yr" : " yrs");
}

DueLabel dueLabel(int count) {
    if (count <= 0) return {"- No reminders are current -", DueLabelColour::Gray};
    return {
        "- " + std::to_string(count) + (count == 1 ? " reminder is current -" : " reminders are current -"),
        DueLabelColour::Green};
}

DueLabel reminderDueLabel(DueRule& rule, std::span<const int> listIndices, double now) {
    int count = 0;
    for (const int i : listIndices) {
        const Reminder& r = rule.table()[i];
        if (r.enabled && rule.settle(i, now).due && !r.hide) ++count;
    }
    return dueLabel(count);
}

NextDate nextDateReading(DueRule& rule, int i, double now) {
    if (!rule.table()[i].enabled) return {NextDate::State::NotEnabled};
    const double nextDueDate = rule.settle(i, now).nextDueDate;
    const int next = wholeDay(nextDueDate);
    const int today = wholeDay(now);
    // A blank date (no further occurrence) lies before any today too.
    if (next < today) return {NextDate::State::Passed, 0, nextDueDate};
    return {NextDate::State::Upcoming, next - today, nextDueDate};
}

std::string selectedReminderMessage(DueRule& rule, int i, double now, const LocaleFormats& locale) {
    const NextDate next = nextDateReading(rule, i, now);
    const Reminder& r = rule.table()[i];
    switch (next.state) {
        case NextDate::State::NotEnabled:
            return "Selected reminder is not enabled";
        case NextDate::State::Passed: {
            std::string msg = "Date for selected reminder has past";
            if (r.forceDealWith && r.pendingDealWith && r.dealtWithDate == blankDate)
                msg += " (and needs to be be dealt with)";
            return msg;
        }
        case NextDate::State::Upcoming:
            break;
    }
    const int k = next.days;
    const std::string day = k == 0 ? "Today" : locale.dayName(dayOfWeek(wholeDay(next.date)));
    std::string msg = "Next date for selected reminder is: " + day + " " + locale.shortDate(next.date) +
                      " (in " + std::to_string(k) + " day" + (k == 1 ? "" : "s") + spanText(k, locale) + ")";
    if (periodOf(r) == Period::OnceOnly) {
        // A once-only reminder has no "next" date: "Date for selected reminder is: ..."
        msg.erase(0, 5);
        msg[0] = 'D';
    }
    return msg;
}

std::string statusPrefix(double now, const LocaleFormats& locale) {
    return "   " + locale.dayName(dayOfWeek(wholeDay(now))) + "  ";
}

std::string statusText(double now, std::string_view message, const LocaleFormats& locale) {
    return statusPrefix(now, locale) + locale.shortDate(now) + std::string(statusBlanks, ' ') +
           std::string(message);
}

std::string fitStatusText(std::string text, int available,
                          const std::function<int(std::string_view)>& width) {
    const std::size_t p = text.find("      ");
    if (p == std::string::npos) return text;
    while (available < width(text) && p < text.size() && text[p] == ' ') text.erase(p, 1);
    return text;
}

}  // namespace quillory
