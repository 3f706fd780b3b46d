#include "engine/schedule/periodtext.h"

#include "engine/record/dates.h"
#include "engine/record/text.h"

namespace quillory {

namespace {

std::string dayOf(double date, const LocaleFormats& locale) {
    return locale.dayName(dayOfWeek(wholeDay(date)));
}

std::string monthOf(double date, const LocaleFormats& locale) {
    return locale.monthName(civilOfDay(wholeDay(date)).month);
}

// A kind's text with "%1" as the weekday and "%2" as the month of date.
std::string datedText(CatalogueText text, double date, const LocaleFormats& locale) {
    return fillCp1252(translate(text), {dayOf(date, locale), monthOf(date, locale)}).bytes();
}

}  // namespace

std::string periodDescription(const Reminder& r, const LocaleFormats& locale) {
    // The stored byte: a value outside the kinds has no description.
    if (r.period > maxPeriod) return {};
    return datedText(periodKinds[r.period].description, r.date, locale);
}

std::vector<std::string> shippedPeriodCaptions() {
    std::vector<std::string> captions;
    captions.reserve(periodKinds.size());
    for (const KindDescriptor& kind : periodKinds) captions.push_back(utf8ToCp1252(translate(kind.caption)));
    return captions;
}

void changeWeekdayInList(PeriodList& list, double date, const LocaleFormats& locale) {
    for (std::size_t k = 0; k < list.captions.size() && k < periodKinds.size(); ++k)
        if (periodKinds[k].datedCaption.text != nullptr)
            list.captions[k] = datedText(periodKinds[k].datedCaption, date, locale);
}

}  // namespace quillory
