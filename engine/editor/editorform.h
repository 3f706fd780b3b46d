// What the reminder editor shows, as its boxes hold it, and the rules that move a
// reminder into the form and the form back into the reminder. The form's texts are
// UTF-8; the record keeps Windows-1252, so the conversion happens here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/record/reminder.h"

namespace quillory {

// Limits of the editor's boxes (what can be typed; the record fields hold one more).
constexpr int namelimit = 200;
constexpr int linklimit = 254;
constexpr int emaillimit = 99;

// The notice box's drop-down items.
inline const std::vector<std::string>& noticeitems() {
    static const std::vector<std::string> items{"0", "1", "2", "3", "4", "5", "6", "7", "14", "21"};
    return items;
}

struct EditorForm {
    std::string name;  // UTF-8, as typed
    int date = 0;      // a day number
    int period = 0;    // the selected entry of the period list, -1 for none
    std::string notice = "0";
    bool nearestweekday = false;
    bool enabled = true;
    bool hide = false;
    bool forcedealwith = false;
    bool dealtwith = false;
    std::string url;  // UTF-8, like the other texts
    std::string filename;
    std::string email;
};

// The form of a new reminder: dated today, once only, no notice, enabled.
EditorForm newreminderform(double now);

// The form for record r. Showing a reminder whose dealt-with mark belongs to an
// earlier occurrence clears the mark in the record.
EditorForm fillform(treminder& r, double now);

// The notice box's text as a number of days; nothing when it is not a decimal integer.
std::optional<std::int32_t> parsenotice(const std::string& text);

struct StoreOutcome {
    std::vector<std::string> messages;  // information boxes to show, in order (UTF-8)
    bool untickdealtwith = false;       // the form's Dealt with box is to be unticked
};

// Writes the form into record r (texts in Windows-1252, characters it lacks becoming
// "?", then cut to the record's capacity), keeping
// the old notice when the box holds no number, deciding the dealt-with mark
// anew and warning about days after the 28th that some months lack.
StoreOutcome storeform(const EditorForm& form, treminder& r, double now);

// The warnings a finished save gives: a clock set before the program existed,
// and a new reminder that was saved disabled.
std::vector<std::string> aftersavewarnings(double now, bool wasnew, bool enabled);

}  // namespace quillory
