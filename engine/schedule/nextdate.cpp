#include "engine/schedule/nextdate.h"

#include "engine/language/translation.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"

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
        // A number with a decimal counts as more than its whole part: "1.1 wks".
        const int count = weeks / 10 + (weeks % 10 != 0 ? 1 : 0);
        // Translators: %1 is a number of weeks with at most one decimal ("1.5"), abbreviated.
        return fillCp1252(
                   translatePlural("status bar", " = %1 wk", " = %1 wks", static_cast<unsigned long>(count)),
                   {tenths(weeks, locale.decimalSeparator())})
            .bytes();
    }
    const int years = roundHalfEven(10LL * days, 364);  // a year of 364 days, in tenths
    // Translators: %1 is a number of years with at most one decimal ("1.5"), abbreviated; its whole
    // part chooses the form ("1.2 yr").
    return fillCp1252(
               translatePlural("status bar", " = %1 yr", " = %1 yrs", static_cast<unsigned long>(years / 10)),
               {tenths(years, locale.decimalSeparator())})
        .bytes();
}

DueLabel dueLabel(int count) {
    if (count <= 0)
        return {utf8ToCp1252(translate("main window", "- No reminders are current -")), DueLabelColour::Gray};
    return {fillCp1252(translatePlural("main window", "- %1 reminder is current -",
                                       "- %1 reminders are current -", static_cast<unsigned long>(count)),
                       {std::to_string(count)})
                .bytes(),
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
            return utf8ToCp1252(translate("status bar", "Selected reminder is not enabled"));
        case NextDate::State::Passed:
            if (r.forceDealWith && r.pendingDealWith && r.dealtWithDate == blankDate)
                return utf8ToCp1252(translate(
                    "status bar", "Date for selected reminder has past (and needs to be be dealt with)"));
            return utf8ToCp1252(translate("status bar", "Date for selected reminder has past"));
        case NextDate::State::Upcoming:
            break;
    }
    const int k = next.days;
    const auto n = static_cast<unsigned long>(k);
    const std::string day = k == 0 ? utf8ToCp1252(translate("status bar", "Today"))
                                   : locale.dayName(dayOfWeek(wholeDay(next.date)));
    const std::string values[] = {std::to_string(k), day, locale.shortDate(next.date), spanText(k, locale)};
    const char* text = nullptr;
    if (periodOf(r) == Period::OnceOnly) {
        // A once-only reminder has no "next" date.
        // Translators: %1 is the number of days, %2 the weekday (or "Today"), %3 the date and %4 an
        // optional " = 1.3 wks".
        text = translatePlural("status bar", "Date for selected reminder is: %2 %3 (in %1 day%4)",
                               "Date for selected reminder is: %2 %3 (in %1 days%4)", n);
    } else {
        // Translators: %1 is the number of days, %2 the weekday (or "Today"), %3 the date and %4 an
        // optional " = 1.3 wks".
        text = translatePlural("status bar", "Next date for selected reminder is: %2 %3 (in %1 day%4)",
                               "Next date for selected reminder is: %2 %3 (in %1 days%4)", n);
    }
    return fillCp1252(text, {values[0], values[1], values[2], values[3]}).bytes();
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
