// report.html: a printable list of every reminder with its links, period,
// start date and the date of its next reminder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/pages/page.h"
#include "engine/pages/sources.h"

namespace quillory {

// The table indices in the order of the main window's list, for a table loaded
// as it stands (the command-line tool has no window to ask).
std::vector<int> alphabeticalOrder(const ReminderTable& table);

// The page, one row per entry of listOrder (table indices). The rule settles each reminder
// as a check made today would.
std::string reportPage(const PageSources& sources, const std::vector<int>& listOrder);

// Writes the page to path. False, with nothing written or asked, when the file cannot be
// created; false too when the page did not reach the disk whole.
PageWrite writeReport(const PageSources& sources, const std::vector<int>& listOrder,
                      const std::filesystem::path& path);

}  // namespace quillory
