// The main window's status bar text: today's weekday and date, a run of
// blanks, and the message about the selected reminder. A narrow bar gives up
// blanks of that run, never characters of the message.
#pragma once

#include <functional>
#include <string>

namespace quillory {

// "   " + weekday + "  ": the part before the date, whose width the bar keeps free.
std::string statusprefix(const std::string& dayname);

// prefix + short date + 28 blanks + message.
std::string statusline(const std::string& prefix, const std::string& shortdate, const std::string& message);

// Deletes blanks at the start of the first run of six blanks, one at a time,
// while fits answers false and a blank is left there to delete.
std::string shortenstatusline(std::string line, const std::function<bool(const std::string&)>& fits);

}  // namespace quillory
