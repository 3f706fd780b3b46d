#include "engine/ical/calendarfile.h"

#include <fstream>
#include <system_error>

namespace quillory {

CalendarFile readCalendarFile(const std::filesystem::path& path) {
    CalendarFile file;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::is_regular_file(status)) {
        file.problem = error || !std::filesystem::exists(status) ? "It does not exist." : "It is not a file.";
        return file;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > maxCalendarFileSize) {
        file.problem = "It is larger than 16 MiB, the most an iCalendar file may be.";
        return file;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in) {
        // Read up to one byte past the limit: a file that grew meanwhile is refused as well.
        text.resize(maxCalendarFileSize + 1);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (!in && !in.eof()) {
        file.problem = "It cannot be read.";
    } else if (text.size() > maxCalendarFileSize) {
        file.problem = "It is larger than 16 MiB, the most an iCalendar file may be.";
    } else {
        file.text = std::move(text);
    }
    return file;
}

}  // namespace quillory
