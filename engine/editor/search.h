// Finding the next reminder whose name or links contain a text.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/record/reminder.h"

namespace quillory {

// The search box's text as searched for: every letter upper-cased, blanks trimmed.
std::string searchText(std::string_view boxText);

// True when text (already a searchText) occurs in the entry's text (the name it
// is listed under) or in the reminder's url, file name or e-mail address.
bool searchMatches(std::string_view text, std::string_view entryText, const Reminder& r);

struct SearchOutcome {
    int found = -1;                // the position of the matching entry, or -1
    bool selectedMatches = false;  // with no match elsewhere: whether the selected entry matches
};

// Tries every position of a list of n entries once, starting after the selected
// one and wrapping around; the selected entry itself only decides whether a miss
// is worth reporting. With no selection (selected = -1) every entry is tried,
// from the first.
SearchOutcome searchList(int n, int selected, const std::function<bool(int)>& matches);

}  // namespace quillory
