// The three HTML pages share their file handling: each page is written anew
// beside the data file, one fragment per line, every line ended by CR LF, in
// the Windows-1252 bytes the record texts already are, which the head of each
// page declares. Texts from reminders go through htmlText; the markup the pages
// add themselves is written as it is, their words in the user's language.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/check/links.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"

namespace quillory {

// The days the look-ahead and the calendar are made for: from the first day of 1900, the
// data file's first year, to the last day a four-digit year can name.
constexpr int firstPageDay = dayNumber(1900, 1, 1);
constexpr int lastPageDay = dayNumber(9999, 12, 31);

// The page name in the folder of the data file.
std::filesystem::path pagePath(const std::filesystem::path& dataFilePath, std::string_view pageName);

struct PageWrite;

// What every page's head starts with: the pages are Windows-1252, like the record texts.
constexpr std::string_view pageHead = "<HEAD><meta charset=\"windows-1252\">";

// Lines of a page under construction: kept, or written to the page's file a piece at a time.
class HtmlPage {
public:
    HtmlPage() = default;
    // Lines go to file (made by createPage) as they come; finish writes the rest. A long page is then
    // never held whole.
    explicit HtmlPage(std::ofstream& file) : file_(&file) { text_.reserve(piece + 4096); }

    void line(std::string_view fragment) {
        text_ += fragment;
        text_ += "\r\n";
        spill();
    }
    // A line made of several fragments, written straight into the page.
    void line(std::initializer_list<std::string_view> fragments) {
        for (const std::string_view fragment : fragments) text_ += fragment;
        text_ += "\r\n";
        spill();
    }
    // The lines not yet written to a file: the whole page when there is none.
    const std::string& text() const { return text_; }
    // The page's text, moved out: the page is empty afterwards.
    std::string take() { return std::move(text_); }
    void reserve(std::size_t size) { text_.reserve(size); }
    // Writes the lines still held to the file and closes it, as finishPage does: a write that failed
    // on the way is reported too, as the stream keeps its error.
    PageWrite finish();

private:
    static constexpr std::size_t piece = 1 << 16;
    void spill() {
        if (file_ != nullptr && text_.size() >= piece) {
            file_->write(text_.data(), static_cast<std::streamsize>(text_.size()));
            text_.clear();
        }
    }

    std::ofstream* file_ = nullptr;
    std::string text_;
};

enum class PageStatus { Written, CannotCreate, WriteError };

// How writing a page went; true only when the whole page is in the file.
struct PageWrite {
    PageStatus status = PageStatus::Written;
    explicit operator bool() const { return status == PageStatus::Written; }
};

// Creates the file, replacing an old one; nothing when it cannot be created.
std::optional<std::ofstream> createPage(const std::filesystem::path& path);

// Writes the page into a file made by createPage and closes it. A full disk shows
// only when the buffered bytes reach it, so the stream is checked after the close.
PageWrite finishPage(std::ofstream& file, std::string_view text);

// Whether a link's file exists (links followed); relative names are looked up in
// the program's folder, where opening a link looks for them too.
FileExists linkFileExists(const std::filesystem::path& exeFolder);

// A whole number in plain decimal digits.
inline std::string decimal(long long n) {
    return std::to_string(n);
}

// A text in the user's language (UTF-8, from translate or countText) as the page's Windows-1252
// bytes. A template is converted before fillText puts the page's own texts (dates, names) in.
inline std::string pageText(std::string_view utf8) {
    return Cp1252Text::fromUtf8(utf8).bytes();
}

// What a link of a reminder leads to, the letter it shows and the title that names it.
enum class LinkKind { Url, File, Email };
// The link to href (not yet escaped) as a page shows it: its letter, titled with what it leads to.
std::string pageLink(LinkKind kind, std::string_view href);

}  // namespace quillory
