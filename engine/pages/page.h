// The three HTML pages share their file handling: each page is written anew
// beside the data file, one fragment per line, every line ended by CR LF, in
// the Windows-1252 bytes the record texts already are. Nothing is escaped and
// no character set is declared.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "engine/check/links.h"

namespace quillory {

// The page name in the folder of the data file.
std::filesystem::path pagepath(const std::filesystem::path& datafilepath, std::string_view pagename);

// Lines of a page under construction.
class HtmlPage {
public:
    void line(std::string_view fragment) {
        text_ += fragment;
        text_ += "\r\n";
    }
    const std::string& text() const { return text_; }
    // The page's text, moved out: the page is empty afterwards.
    std::string take() { return std::move(text_); }
    void reserve(std::size_t size) { text_.reserve(size); }

private:
    std::string text_;
};

enum class PageStatus { written, cannotcreate, writeerror };

// How writing a page went; true only when the whole page is in the file.
struct PageWrite {
    PageStatus status = PageStatus::written;
    explicit operator bool() const { return status == PageStatus::written; }
};

// Creates the file, replacing an old one; nothing when it cannot be created.
std::optional<std::ofstream> createpage(const std::filesystem::path& path);

// Writes the page into a file made by createpage and closes it. A full disk shows
// only when the buffered bytes reach it, so the stream is checked after the close.
PageWrite finishpage(std::ofstream& file, std::string_view text);

// Whether a link's file exists (links followed); relative names are looked up in
// the program's folder, where opening a link looks for them too.
FileExists linkfileexists(const std::filesystem::path& exefolder);

// A whole number in plain decimal digits.
inline std::string decimal(long long n) {
    return std::to_string(n);
}

}  // namespace quillory
