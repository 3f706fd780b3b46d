#include "engine/pages/page.h"

#include <cassert>

#include "engine/record/text.h"

namespace quillory {

std::filesystem::path pagepath(const std::filesystem::path& datafilepath, std::string_view pagename) {
    return joinpath(datafilepath.parent_path(), pagename);
}

std::optional<std::ofstream> createpage(const std::filesystem::path& path) {
    // Binary mode: the line ends are CR LF exactly as written.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return std::nullopt;
    return file;
}

PageWrite finishpage(std::ofstream& file, std::string_view text) {
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    return {file ? PageStatus::written : PageStatus::writeerror};
}

PageWrite HtmlPage::finish() {
    assert(file_ != nullptr);
    const PageWrite result = finishpage(*file_, text_);
    text_.clear();
    return result;
}

std::string htmltext(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

FileExists linkfileexists(const std::filesystem::path& exefolder) {
    return [exefolder](const std::string& name) {
        std::error_code error;
        const std::filesystem::path path(name);
        return std::filesystem::exists(path.is_absolute() ? path : exefolder / path, error);
    };
}

}  // namespace quillory
