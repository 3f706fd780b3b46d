// How periods are shown to people: the captions of the editor's period list,
// rewritten with the weekday and month of the date being edited, and the
// description the CSV export and the report write for a reminder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ports/clock.h"
#include "engine/record/reminder.h"

namespace quillory {

// s with its second word (the word after the first blank, or the first word when
// there is no blank) replaced by dayStr.
std::string replaceDay(std::string_view s, std::string_view dayStr);

// s with the word after " each " replaced by monthStr.
std::string replaceMonth(std::string_view s, std::string_view monthStr);

// The description of r's period, with the weekday and month names of r's date.
// Most texts end in one blank, as the export and the report have always written them.
std::string periodDescription(const Reminder& r, const LocaleFormats& locale);

// The period list as it ships: one caption per Period value, the first weekday
// entry holding the placeholder "***".
std::vector<std::string> shippedPeriodCaptions();

// The editor's period list: item index = Period value, whatever the caption says.
struct PeriodList {
    // Takes the captions as they ship; the entry "***" becomes "1st weekday each month"
    // and its index is kept in firstWeekdayItem (-1 when there is none).
    explicit PeriodList(std::vector<std::string> initial = shippedPeriodCaptions());

    std::vector<std::string> captions;
    int firstWeekdayItem = -1;
};

// Rewrites the weekday-based captions for date (the editor's date): "1st Monday each
// month", "1st Monday each June", "Last Monday each month", "Last Monday every June".
// Only texts change, so a drop-down that updates its items in place keeps its selection.
void changeWeekdayInList(PeriodList& list, double date, const LocaleFormats& locale);

}  // namespace quillory
