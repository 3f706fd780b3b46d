// calendar.html: one month as a wall calendar, each day listing the reminders
// that fall due on it. Day and month names are in the user's language, whatever the locale's formats.
#pragma once

#include <filesystem>
#include <string>

#include "engine/pages/page.h"
#include "engine/pages/sources.h"
#include "engine/record/dates.h"

namespace quillory {

// The picture choices of the calendar dialog; the numbers are the remembered codes.
enum class CalendarPicture { None = 1, Sky = 2, Marble = 3 };

// The picture file of a choice, looked for in the program's folder; empty for none.
std::string pictureFile(CalendarPicture choice);

// The day of the first cell: the start of the week that holds the 1st of the month of day.
int firstCellDay(int day, WeekStart start);

// The whole page for the month that holds dt. Asks the rule, which changes no dealt-with mark.
// picture: the file name in the program's folder, or empty; a missing file gives no background.
std::string calendarPage(const PageSources& sources, double dt, const std::string& picture, WeekStart start);

// Writes the page to path (normally calendar.html beside the data file).
// False, with nothing written, when the file cannot be created; false too when the
// page did not reach the disk whole.
PageWrite createCalendar(const PageSources& sources, double dt, const std::string& picture, WeekStart start,
                         const std::filesystem::path& path);

}  // namespace quillory
