#include "engine/check/popuptexts.h"

#include "engine/language/translation.h"
#include "engine/ports/clock.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"

namespace quillory {

std::string fallsDueText(const DueEntry& entry, const LocaleFormats& locale) {
    const int d = entry.days;
    const auto weekday = [&](double date) { return locale.dayName(dayOfWeek(wholeDay(date))); };
    if (d < 0) {
        const auto days = static_cast<unsigned long>(-static_cast<long long>(d));
        // Translators: %1 is the number of days, %2 the weekday and %3 the date it fell due (English leaves
        // the weekday out for one day).
        const char* text =
            translatePlural("pop-up", "(OVERDUE by %1 day: %3)", "(OVERDUE by %1 days: %2 %3)", days);
        return fillCp1252(text, {std::to_string(days), weekday(entry.lastDueDate),
                                 locale.shortDate(entry.lastDueDate)})
            .bytes();
    }
    if (d == 0)
        return fillCp1252(translate("pop-up", "(Today: %1)"), {locale.shortDate(entry.dueDate)}).bytes();
    if (d == 1)
        return fillCp1252(translate("pop-up", "(Tomorrow: %1)"), {locale.shortDate(entry.dueDate)}).bytes();
    // Translators: %1 is the number of days, %2 the weekday and %3 the date it falls due.
    const char* text =
        translatePlural("pop-up", "(in %1 day: %2 %3)", "(in %1 days: %2 %3)", static_cast<unsigned long>(d));
    return fillCp1252(text, {std::to_string(d), weekday(entry.dueDate), locale.shortDate(entry.dueDate)})
        .bytes();
}

std::string reminderCaption(int n, int m) {
    // Translators: the single pop-up's title: %1 is the reminder's place among the %2 that are due.
    return fillText(translate("pop-up", "Reminder (%1 of %2)"), {std::to_string(n), std::to_string(m)});
}

std::string doubleAmpersands(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        out += ch;
        if (ch == '&') out += '&';
    }
    return out;
}

}  // namespace quillory
