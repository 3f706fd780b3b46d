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
constexpr int nameLimit = 200;
constexpr int linkLimit = 254;
constexpr int emailLimit = 99;
// The notice box takes up to 9999 days, which it shows whole.
constexpr int noticeLimit = 9999;

// What the editor says when a paste or a picked file went past linkLimit.
std::string linkCutText(int leftOut);

// The notice box's drop-down items.
inline const std::vector<std::string>& noticeItems() {
    static const std::vector<std::string> items{"0", "1", "2", "3", "4", "5", "6", "7", "14", "21"};
    return items;
}

struct EditorForm {
    std::string name;  // UTF-8, as typed
    int date = 0;      // a day number
    int period = 0;    // the selected entry of the period list, -1 for none
    std::string notice = "0";
    bool nearestWeekday = false;
    bool enabled = true;
    bool hide = false;
    bool forceDealWith = false;
    bool dealtWith = false;
    std::string url;  // UTF-8, like the other texts
    std::string fileName;
    std::string email;
};

// The form of a new reminder: dated today, once only, no notice, enabled.
EditorForm newReminderForm(double now);

// The form for record r. Showing a reminder whose dealt-with mark belongs to an
// earlier occurrence clears the mark in the record.
EditorForm fillForm(Reminder& r, double now);

// The notice box's text as a number of days; nothing when it is not a decimal integer of 0 or more.
std::optional<std::int32_t> parseNotice(const std::string& text);

struct StoreOutcome {
    std::vector<std::string> messages;  // information boxes to show, in order (UTF-8)
    bool untickdealtwith = false;       // the form's Dealt with box is to be unticked
};

// Writes the form into record r (texts in Windows-1252, characters it lacks becoming
// "?", then cut to the record's capacity), keeping
// the old notice when the box holds no number, deciding the dealt-with mark
// anew and warning about days after the 28th that some months lack.
StoreOutcome storeForm(const EditorForm& form, Reminder& r, double now);

// The warnings a finished save gives: a clock set before the program existed,
// and a new reminder that was saved disabled.
std::vector<std::string> afterSaveWarnings(double now, bool wasNew, bool enabled);

}  // namespace quillory
