// The Links column of the pop-ups: one letter per link of a due entry, which
// letter the pointer is over, its hint and the link it stands for.
#pragma once

#include <string>
#include <string_view>

#include "engine/check/duelist.h"

namespace quillory {

// A link is present when its text is not blank.
bool linkPresent(std::string_view text);

// "", " u ", " u  e ", " u  f  e " ...: one letter per link that is present, for the Links column.
std::string linkLetters(const DueEntry& entry);

// The letter of a links label under the pointer, x pixels from the label's left edge of width labelWidth;
// 0 when the label shows no letter.
char chooseLinkLetter(std::string_view labelText, int x, int labelWidth);

// The hint for a letter: "URL", "File" or "Email", in the user's language and in Windows-1252.
std::string linkHint(char letter);

// The entry's link for a letter, or empty.
std::string linkOfLetter(const DueEntry& entry, char letter);

}  // namespace quillory
