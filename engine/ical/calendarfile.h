// Reading an iCalendar file whole, with a limit of its own: calendars are far larger than notes.
// Without libical, so that the programs read the file before they hand it to the iCalendar module.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace quillory {

// An iCalendar file's text, read whole up to maxCalendarFileSize; problem says why not (one sentence).
constexpr std::size_t maxCalendarFileSize = 16 * 1024 * 1024;
struct CalendarFile {
    std::string text;
    std::string problem;  // empty when text holds the file
};
CalendarFile readCalendarFile(const std::filesystem::path& path);

}  // namespace quillory
