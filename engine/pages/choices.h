// What the look-ahead and calendar dialogs remember between openings. Kept in
// memory only: a new run of the program starts from these values again.
#pragma once

#include <string>

#include "engine/record/reminder.h"

namespace quillory {

struct LookaheadChoices {
    double fromdate = blankdate;  // blankdate: none yet, the dialog starts from now
    int days = -1;                // -1: none yet, the days box shows 7
    bool tillmode = false;        // the till-date radio button was chosen
    double tilldate = blankdate;  // the till date of the last run in till mode; blankdate: none yet
};

struct CalendarChoices {
    int picture = 3;                          // 1 none, 2 sky, 3 marble
    std::string picturefile = "gmarble.jpg";  // the file that goes with the last choice
    double month = blankdate;                 // blankdate: none yet, the dialog starts from now
};

struct PageChoices {
    LookaheadChoices lookahead;
    CalendarChoices calendar;
};

}  // namespace quillory
