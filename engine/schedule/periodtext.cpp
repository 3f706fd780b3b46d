#include "engine/schedule/periodtext.h"

#include <algorithm>

#include "engine/record/dates.h"

namespace quillory {

namespace {

// Deletes the word that starts at position at (up to the next blank) and puts text there.
std::string replaceWord(std::string_view s, std::size_t at, std::string_view text) {
    std::string out(s);
    at = std::min(at, out.size());
    std::size_t end = at;
    while (end < out.size() && out[end] != ' ') ++end;
    out.replace(at, end - at, text);
    return out;
}

std::string dayOf(double date, const LocaleFormats& locale) {
    return locale.dayName(dayOfWeek(wholeDay(date)));
}

std::string monthOf(double date, const LocaleFormats& locale) {
    return locale.monthName(civilOfDay(wholeDay(date)).month);
}

}  // namespace

std::string replaceDay(std::string_view s, std::string_view dayStr) {
    const std::size_t blank = s.find(' ');
    return replaceWord(s, blank == std::string_view::npos ? 0 : blank + 1, dayStr);
}

std::string replaceMonth(std::string_view s, std::string_view monthStr) {
    // Without " each " the word at the sixth character is replaced, as it always was.
    const std::size_t each = s.find(" each ");
    return replaceWord(s, each == std::string_view::npos ? 5 : each + 6, monthStr);
}

std::string periodDescription(const Reminder& r, const LocaleFormats& locale) {
    const std::string day = dayOf(r.date, locale);
    const std::string month = monthOf(r.date, locale);
    static constexpr const char* ordinals[] = {"First", "Second", "Third", "Fourth"};
    const auto eachMonth = [&](int n) {
        return replaceDay(std::string(ordinals[n]) + " weekday each month", day);
    };
    switch (r.period) {  // the stored byte: a value outside the kinds has no description
        case 0:
            return "Once only ";
        case 1:
            return "Three yearly ";
        case 2:
            return "Two yearly ";
        case 3:
            return "Yearly";
        case 4:
            return "Twice yearly ";
        case 5:
            return "Quarterly ";
        case 6:
            return "Bimonthly ";
        case 7:
            return "Monthly ";
        case 8:
            return "Every four weeks ";
        case 9:
            return "Every three weeks ";
        case 10:
            return "Fortnightly ";
        case 11:
            return "Weekly ";
        case 12:
            return "Daily ";
        case 13:
        case 14:
        case 15:
        case 16:
            return eachMonth(r.period - 13);
        case 17:
        case 18:
        case 19:
        case 20:
            return replaceMonth(eachMonth(r.period - 17), month);
        case 21:
            return "Every two days";
        case 22:
            return "Every three days";
        case 23:
            return "Every four days";
        case 24:
            return "Every five days";
        case 25:
            return "Every six days";
        case 26:
            return "Last " + day + " each month";
        case 27:
            return "Last " + day + " every " + month;
        case 28:
            return "Every four months";
        default:
            return {};
    }
}

std::vector<std::string> shippedPeriodCaptions() {
    return {"Once-only",
            "3-yearly",
            "2-yearly",
            "Yearly",
            "Twice-yearly",
            "Quarterly (every 3 months)",
            "Bimonthly (every 2 months)",
            "Monthly",
            "Every four weeks",
            "Every three weeks",
            "Fortnightly (every 2 weeks)",
            "Weekly",
            "Daily",
            "***",
            "2nd weekday each month",
            "3rd weekday each month",
            "4th weekday each month",
            "1st weekday each month",
            "2nd weekday each month",
            "3rd weekday each month",
            "4th weekday each month",
            "Every two days",
            "Every three days",
            "Every four days",
            "Every five days",
            "Every six days",
            "Last X of each month",
            "Last X of each Y",
            "Every four months"};
}

PeriodList::PeriodList(std::vector<std::string> initial) : captions(std::move(initial)) {
    const auto placeholder = std::find(captions.begin(), captions.end(), "***");
    if (placeholder == captions.end()) return;
    firstWeekdayItem = static_cast<int>(placeholder - captions.begin());
    *placeholder = "1st weekday each month";
}

void changeWeekdayInList(PeriodList& list, double date, const LocaleFormats& locale) {
    const std::string day = dayOf(date, locale);
    const std::string month = monthOf(date, locale);
    auto& captions = list.captions;
    const auto count = static_cast<int>(captions.size());
    if (list.firstWeekdayItem >= 0) {
        const int first = list.firstWeekdayItem;
        for (int k = first; k <= first + 7 && k < count; ++k) captions[k] = replaceDay(captions[k], day);
        for (int k = first + 4; k <= first + 7 && k < count; ++k)
            captions[k] = replaceMonth(captions[k], month);
    }
    const auto sixDays = std::find(captions.begin(), captions.end(), "Every six days");
    if (sixDays == captions.end()) return;
    const auto a = static_cast<int>(sixDays - captions.begin());
    if (a + 1 < count) captions[a + 1] = "Last " + day + " each month";
    if (a + 2 < count) captions[a + 2] = "Last " + day + " every " + month;
}

}  // namespace quillory
