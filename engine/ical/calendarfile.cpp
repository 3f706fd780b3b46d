#include "engine/ical/calendarfile.h"

#include <fstream>
#include <system_error>

#include "engine/language/translation.h"

namespace quillory {

namespace {

std::string tooLargeText() {
    return translate("import", "It is larger than 16 MiB, the most an iCalendar file may be.");
}

}  // namespace

CalendarFile readCalendarFile(const std::filesystem::path& path) {
    CalendarFile file;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::is_regular_file(status)) {
        file.problem = error || !std::filesystem::exists(status) ? translate("import", "It does not exist.")
                                                                 : translate("import", "It is not a file.");
        return file;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > maxCalendarFileSize) {
        file.problem = tooLargeText();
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
        file.problem = translate("import", "It cannot be read.");
    } else if (text.size() > maxCalendarFileSize) {
        file.problem = tooLargeText();
    } else {
        file.text = std::move(text);
    }
    return file;
}

}  // namespace quillory
