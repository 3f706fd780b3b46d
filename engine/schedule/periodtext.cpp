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
    // The stored byte: a value outside the kinds has no description.
    if (r.period > maxPeriod) return {};
    const std::string_view text = periodKinds[r.period].description;
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '%' && k + 1 < text.size() && (text[k + 1] == 'd' || text[k + 1] == 'm')) {
            out += text[k + 1] == 'd' ? dayOf(r.date, locale) : monthOf(r.date, locale);
            ++k;
        } else {
            out += text[k];
        }
    }
    return out;
}

std::vector<std::string> shippedPeriodCaptions() {
    std::vector<std::string> captions;
    captions.reserve(periodKinds.size());
    for (const KindDescriptor& kind : periodKinds) captions.emplace_back(kind.caption);
    return captions;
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
