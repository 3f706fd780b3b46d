// Text helpers shared by the engine. Engine texts are Windows-1252 bytes, like
// the record fields; they become UTF-8 only where a window or a terminal shows them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillory {

std::string cp1252ToUtf8(std::string_view bytes);
// Characters the code page cannot hold become "?"; a letter followed by a combining accent that
// the code page holds as one letter ("e" + U+0301) becomes that letter ("é").
std::string utf8ToCp1252(std::string_view utf8);

// A text in Windows-1252, the code page of the data file, its records and the pages, as a type of its
// own, so that it is never taken for UTF-8 (the catalogues', a window's and a terminal's text) or the
// other way round. It converts where the two meet: fromUtf8 on the way in (what the code page lacks
// becomes "?"), utf8() on the way out.
class Cp1252Text {
public:
    Cp1252Text() = default;
    static Cp1252Text fromBytes(std::string bytes) { return Cp1252Text(std::move(bytes)); }
    static Cp1252Text fromUtf8(std::string_view utf8) { return Cp1252Text(utf8ToCp1252(utf8)); }

    const std::string& bytes() const { return bytes_; }
    std::string utf8() const { return cp1252ToUtf8(bytes_); }
    bool empty() const { return bytes_.empty(); }

    Cp1252Text& operator+=(const Cp1252Text& more) {
        bytes_ += more.bytes_;
        return *this;
    }
    friend Cp1252Text operator+(Cp1252Text text, const Cp1252Text& more) { return text += more; }
    friend bool operator==(const Cp1252Text&, const Cp1252Text&) = default;

private:
    explicit Cp1252Text(std::string bytes) : bytes_(std::move(bytes)) {}
    std::string bytes_;
};

// A translation (UTF-8, as translate() and translatePlural() give it) in the code page, its "%1" to
// "%9" filled with values that are the code page's text already (the locale's day and month names).
Cp1252Text fillCp1252(const char* translation, std::initializer_list<std::string_view> values = {});

// A text as markup's text or attribute value (the pages, a desktop notification's body): & < > "
// written as entities, so that a name or address can neither end an attribute nor start markup.
std::string htmlText(std::string_view text);
// Appends one Unicode code point, encoded as UTF-8.
void appendUtf8(std::string& out, char32_t c);
// The text with each broken or overlong UTF-8 sequence made one "?": what is left decodes strictly.
std::string validUtf8(std::string_view utf8);
// The characters of a UTF-8 text that Windows-1252 cannot hold (UTF-8, each once, in the
// order they first appear): what utf8ToCp1252 would turn into "?". Empty when nothing is lost.
std::vector<std::string> charactersOutsideCp1252(std::string_view utf8);
// The sentence that names them (UTF-8, in the user's language), for the text what, in English as the
// caller marks it for the catalogue: catalogueText("characters", "the name").text.
std::string lostCharactersText(std::string_view what, const std::vector<std::string>& lost);

// Removes blanks (code 32) from both ends.
std::string trimSpaces(std::string_view s);

// Upper-cases the letters a to z only, as the recognised words and switches need.
std::string upperCaseAscii(std::string_view s);

// Upper-cases every Windows-1252 letter that has an upper-case form in the code page:
// a to z, the accented letters, and the letters s, z, oe with caron or joined and y with
// diaeresis. The sharp s and the micro sign have none and stay as they are.
std::string upperCaseCp1252(std::string_view s);

// The value of a hexadecimal digit (either case), or -1 for any other character.
int hexDigitValue(char c);
// Each "%" followed by two hexadecimal digits replaced by the byte they give; the rest as it is.
std::string percentDecoded(std::string_view text);

// FNV-1a of the bytes, continuing from hash: the same on every machine and in every build,
// unlike std::hash.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = 14695981039346656037ull);
// A 64-bit number as 16 lower-case hexadecimal digits.
std::string hexDigits16(std::uint64_t value);

// folder and name joined by exactly one of the system's separators (a backslash on Windows,
// where a slash ending folder also counts as one).
std::filesystem::path joinPath(const std::filesystem::path& folder, std::string_view name);

// Paths and UTF-8 text, the form of paths in settings, messages and on the command line.
// Every path is opened through std::filesystem::path, so that on Windows it is opened by its
// wide name and letters outside the system's code page survive.
std::filesystem::path utf8Path(std::string_view utf8);
std::string pathText(const std::filesystem::path& path);

}  // namespace quillory
