// What the main window tells without a check: the next date of the selected
// reminder in the status bar, and how many reminders are current in the due label.
// The texts are in the user's language and in Windows-1252, like the locale's names.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/ports/clock.h"
#include "engine/schedule/duerule.h"

namespace quillory {

// " = 1.5 wks", " = 2 yrs" and so on: days as weeks up to 52 of them, then as years
// of 364 days, one decimal at most (a half going to the even neighbour), with the
// locale's decimal separator. Empty below 7 days.
std::string spanText(int days, const LocaleFormats& locale);

enum class DueLabelColour {
    Gray,   // RGB 128, 128, 128: nothing is current
    Green,  // RGB 0, 128, 0
};

struct DueLabel {
    std::string caption;
    DueLabelColour colour;
};

// The caption for count current reminders: "- 3 reminders are current -",
// "- 1 reminder is current -" or "- No reminders are current -".
DueLabel dueLabel(int count);

// Has the rule settle each reminder of the main list (table indices in list order)
// at the moment now, as a check would, and labels how many are
// enabled, due and not hidden. The window leaves its label alone (and does not call
// this) while it is hidden, a single reminder window is up or its list is empty.
DueLabel reminderDueLabel(DueRule& rule, std::span<const int> listIndices, double now);

// The next-date reading of the selected reminder i at the moment now, settled as a check would.
struct NextDate {
    enum class State {
        NotEnabled,
        Passed,    // no occurrence on or after today (also when there is none at all)
        Upcoming,  // days to nextDueDate, 0 = today
    };
    State state;
    int days = 0;
    double date = blankDate;  // nextDueDate
};
NextDate nextDateReading(DueRule& rule, int i, double now);

// The status bar's message about the selected reminder i: "Next date for selected
// reminder is: Friday 13/06/2025 (in 9 days = 1.3 wks)", "Date for selected reminder
// has past" and so on.
std::string selectedReminderMessage(DueRule& rule, int i, double now, const LocaleFormats& locale);

// The weekday part at the front of the status bar text ("   Friday  "); the window
// keeps its width plus 10 pixels free.
std::string statusPrefix(double now, const LocaleFormats& locale);

// The whole status bar text: the prefix, today's short date, 28 blanks, the message.
std::string statusText(double now, std::string_view message, const LocaleFormats& locale);

// Shortens the blanks between the date and the message one at a time (the message is
// never cut) until width(text) is at most available or the blanks are gone.
std::string fitStatusText(std::string text, int available, const std::function<int(std::string_view)>& width);

}  // namespace quillory
