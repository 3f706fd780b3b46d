// Birthdays and anniversaries are recognised by the reminder's name alone; the
// pop-ups and pages add the age or the count to the reminder's text.
#pragma once

#include <string>
#include <string_view>

#include "engine/record/reminder.h"
#include "engine/record/text.h"

namespace quillory {

// ageText(n) (its bytes) for a reminder whose name is a birthday's (isBirthdayName), n being the age
// reached in the year of the occurrence shown; empty when the name does not qualify or the age is below
// 0 or 150 or more.
std::string checkBirthday(const Reminder& r, double timeOfTheBirthday);

// anniversaryText(n) (its bytes) for an anniversary's name (isAnniversaryName), n counted to the year of the
// occurrence shown (an anniversary on 3 January shown in late December is next year's);
// empty above 150. Callers ask for the birthday text first and for this one only when
// that is empty.
std::string checkAnniversary(const Reminder& r, double occurrence);

// Whether a name (the code page's text) marks a birthday or an anniversary: it holds "BIRTHDAY" or
// "ANNIVERSARY" in any case, also inside a longer word, or the word the user's language uses for it
// ("GEBURTSTAG", "JAHRESTAG").
bool isBirthdayName(std::string_view name);
bool isAnniversaryName(std::string_view name);

// "(Age 21)", "(21 Jahre)", "(21 ans)": the note of a birthday in the user's language.
Cp1252Text ageText(int age);

// "(21st anniversary)", "(21. Jahrestag)", "(21e anniversaire)": the note of the n-th
// anniversary in the user's language.
Cp1252Text anniversaryText(int n);

// The note the pop-ups show with a due reminder: the birthday text, else the
// anniversary text, both for the occurrence due; empty for other names.
std::string occasionNote(const Reminder& r, double dueDate);

// English's "st", "nd", "rd" or "th"; only 11, 12 and 13 are corrected to "th" (111 is "st").
// Other languages' ordinals come with their whole texts (anniversaryText).
std::string ordinalSuffix(int value);

// True when s is empty or holds nothing but blanks (code 32); a tab is not blank.
bool isBlank(std::string_view s);

}  // namespace quillory
