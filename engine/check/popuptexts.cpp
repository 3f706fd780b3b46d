#include "engine/check/popuptexts.h"

#include "engine/ports/clock.h"
#include "engine/record/dates.h"

namespace quillory {

std::string fallsDueText(const DueEntry& entry, const LocaleFormats& locale) {
    const int d = entry.days;
    auto weekday = [&](double date) { return locale.dayName(dayOfWeek(wholeDay(date))); };
    if (d == -1) return "(OVERDUE by 1 day: " + locale.shortDate(entry.lastDueDate) + ")";
    if (d < -1)
        return "(OVERDUE by " + std::to_string(-static_cast<long long>(d)) +
               " days: " + weekday(entry.lastDueDate) + " " + locale.shortDate(entry.lastDueDate) + ")";
    if (d == 0) return "(Today: " + locale.shortDate(entry.dueDate) + ")";
    if (d == 1) return "(Tomorrow: " + locale.shortDate(entry.dueDate) + ")";
    return "(in " + std::to_string(d) + " days: " + weekday(entry.dueDate) + " " +
           locale.shortDate(entry.dueDate) + ")";
}

std::string reminderCaption(int n, int m) {
    return "Reminder (" + std::to_string(n) + " of " + std::to_string(m) + ")";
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
