// How periods are shown to people: the captions of the editor's period list,
// rewritten with the weekday and month of the date being edited, and the
// description the CSV export and the report write for a reminder, all in the
// user's language and in Windows-1252 like the locale's names.
#pragma once

#include <string>
#include <vector>

#include "engine/ports/clock.h"
#include "engine/record/reminder.h"

namespace quillory {

// The description of r's period, with the weekday and month names of r's date.
// Most texts end in one blank, as the export and the report have always written them.
std::string periodDescription(const Reminder& r, const LocaleFormats& locale);

// The editor's period list before a date is chosen: one caption per Period value, in its order.
std::vector<std::string> shippedPeriodCaptions();

// The editor's period list: item index = Period value.
struct PeriodList {
    std::vector<std::string> captions = shippedPeriodCaptions();
};

// Rewrites the weekday-based captions for date (the editor's date): "1st Monday each
// month", "1st Monday each June", "Last Monday each month", "Last Monday every June".
// Only texts change, so a drop-down that updates its items in place keeps its selection.
void changeWeekdayInList(PeriodList& list, double date, const LocaleFormats& locale);

}  // namespace quillory
