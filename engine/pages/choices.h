// What the look-ahead and calendar dialogs remember between openings. Kept in
// memory only: a new run of the program starts from these values again.
#pragma once

#include <string>

#include "engine/record/reminder.h"

namespace quillory {

struct LookAheadChoices {
    double fromDate = blankDate;  // blankDate: none yet, the dialog starts from now
    int days = -1;                // -1: none yet, the days box shows 7
    bool tillMode = false;        // the till-date radio button was chosen
    double tillDate = blankDate;  // the till date of the last run in till mode; blankDate: none yet
};

struct CalendarChoices {
    int picture = 3;                          // 1 none, 2 sky, 3 marble
    std::string pictureFile = "gmarble.jpg";  // the file that goes with the last choice
    double month = blankDate;                 // blankDate: none yet, the dialog starts from now
};

struct PageChoices {
    LookAheadChoices lookAhead;
    CalendarChoices calendar;
};

}  // namespace quillory
