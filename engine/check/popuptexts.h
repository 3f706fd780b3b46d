// The texts the pop-ups show of a due entry: when it falls due, the single
// window's caption, a name as a label shows it.
#pragma once

#include <string>
#include <string_view>

#include "engine/check/duelist.h"

namespace quillory {

class LocaleFormats;

// "(Today: 24/12/2026)", "(in 3 days: Sunday 27/12/2026)", "(OVERDUE by 1 day: ...)" and so on,
// in the user's language and in Windows-1252 like the locale's names.
std::string fallsDueText(const DueEntry& entry, const LocaleFormats& locale);

// "Reminder (2 of 5)", in the user's language (UTF-8).
std::string reminderCaption(int n, int m);

// Every "&" doubled, so that a label shows it instead of underlining the next letter.
std::string doubleAmpersands(std::string_view s);

}  // namespace quillory
