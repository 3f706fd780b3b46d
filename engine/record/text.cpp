#include "engine/record/text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>

#include "engine/language/translation.h"

namespace quillory {

namespace {

// Unicode code points of the bytes 0x80..0x9F; 0 marks the five unassigned bytes.
constexpr std::array<char32_t, 32> highControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t codePointOfByte(unsigned char b) {
    if (b >= 0x80 && b < 0xA0) {
        const char32_t c = highControls[b - 0x80];
        return c != 0 ? c : b;  // unassigned bytes map to the C1 control of the same value
    }
    return b;
}

char byteOfCodePoint(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t k = 0; k < highControls.size(); ++k)
        if (highControls[k] == c) return static_cast<char>(0x80 + k);
    return '?';
}

}  // namespace

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) appendUtf8(out, codePointOfByte(static_cast<unsigned char>(ch)));
    return out;
}

namespace {

// The code point that starts at utf8[k], k moved past it; nothing for a stray continuation
// byte or a sequence that is cut short or broken, k then moved past its first byte.
std::optional<char32_t> nextCodePoint(std::string_view utf8, std::size_t& k) {
    const auto lead = static_cast<unsigned char>(utf8[k]);
    const int extra = lead < 0x80           ? 0
                      : (lead >> 5) == 0x6  ? 1
                      : (lead >> 4) == 0xE  ? 2
                      : (lead >> 3) == 0x1E ? 3
                                            : -1;
    bool valid = extra >= 0 && k + static_cast<std::size_t>(extra) < utf8.size();
    char32_t c = extra <= 0 ? lead : lead & (0x3F >> extra);
    for (int n = 1; valid && n <= extra; ++n) {
        const auto next = static_cast<unsigned char>(utf8[k + static_cast<std::size_t>(n)]);
        valid = (next & 0xC0) == 0x80;
        c = (c << 6) | (next & 0x3F);
    }
    // An overlong form (C0 9B for ESC), a surrogate or a value past U+10FFFF is as broken as a cut one:
    // read leniently, they would smuggle control characters past every check of the decoded text.
    static constexpr char32_t shortest[] = {0, 0x80, 0x800, 0x10000};
    if (valid && extra > 0) valid = c >= shortest[extra] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    k += valid ? static_cast<std::size_t>(extra) + 1 : 1;
    if (!valid) return std::nullopt;
    return c;
}

}  // namespace

namespace {

// The letters of Windows-1252 that Unicode also writes as a base letter and a combining accent
// ("e" + U+0301 for "é", as some keyboards and macOS file names give them), sorted.
struct Composition {
    char32_t base, mark, composed;
};
constexpr Composition compositions[] = {
    {0x0041, 0x0300, 0x00C0}, {0x0041, 0x0301, 0x00C1}, {0x0041, 0x0302, 0x00C2}, {0x0041, 0x0303, 0x00C3},
    {0x0041, 0x0308, 0x00C4}, {0x0041, 0x030A, 0x00C5}, {0x0043, 0x0327, 0x00C7}, {0x0045, 0x0300, 0x00C8},
    {0x0045, 0x0301, 0x00C9}, {0x0045, 0x0302, 0x00CA}, {0x0045, 0x0308, 0x00CB}, {0x0049, 0x0300, 0x00CC},
    {0x0049, 0x0301, 0x00CD}, {0x0049, 0x0302, 0x00CE}, {0x0049, 0x0308, 0x00CF}, {0x004E, 0x0303, 0x00D1},
    {0x004F, 0x0300, 0x00D2}, {0x004F, 0x0301, 0x00D3}, {0x004F, 0x0302, 0x00D4}, {0x004F, 0x0303, 0x00D5},
    {0x004F, 0x0308, 0x00D6}, {0x0053, 0x030C, 0x0160}, {0x0055, 0x0300, 0x00D9}, {0x0055, 0x0301, 0x00DA},
    {0x0055, 0x0302, 0x00DB}, {0x0055, 0x0308, 0x00DC}, {0x0059, 0x0301, 0x00DD}, {0x0059, 0x0308, 0x0178},
    {0x005A, 0x030C, 0x017D}, {0x0061, 0x0300, 0x00E0}, {0x0061, 0x0301, 0x00E1}, {0x0061, 0x0302, 0x00E2},
    {0x0061, 0x0303, 0x00E3}, {0x0061, 0x0308, 0x00E4}, {0x0061, 0x030A, 0x00E5}, {0x0063, 0x0327, 0x00E7},
    {0x0065, 0x0300, 0x00E8}, {0x0065, 0x0301, 0x00E9}, {0x0065, 0x0302, 0x00EA}, {0x0065, 0x0308, 0x00EB},
    {0x0069, 0x0300, 0x00EC}, {0x0069, 0x0301, 0x00ED}, {0x0069, 0x0302, 0x00EE}, {0x0069, 0x0308, 0x00EF},
    {0x006E, 0x0303, 0x00F1}, {0x006F, 0x0300, 0x00F2}, {0x006F, 0x0301, 0x00F3}, {0x006F, 0x0302, 0x00F4},
    {0x006F, 0x0303, 0x00F5}, {0x006F, 0x0308, 0x00F6}, {0x0073, 0x030C, 0x0161}, {0x0075, 0x0300, 0x00F9},
    {0x0075, 0x0301, 0x00FA}, {0x0075, 0x0302, 0x00FB}, {0x0075, 0x0308, 0x00FC}, {0x0079, 0x0301, 0x00FD},
    {0x0079, 0x0308, 0x00FF}, {0x007A, 0x030C, 0x017E},
};

// The next character, a letter and a combining accent that Windows-1252 holds as one letter
// composed into it (the canonical composition, as far as the code page can tell).
std::optional<char32_t> nextComposed(std::string_view utf8, std::size_t& k) {
    const std::optional<char32_t> c = nextCodePoint(utf8, k);
    if (!c || *c > 0x7A || k >= utf8.size()) return c;
    std::size_t after = k;
    const std::optional<char32_t> mark = nextCodePoint(utf8, after);
    if (!mark || *mark < 0x0300 || *mark > 0x036F) return c;
    const auto found =
        std::lower_bound(std::begin(compositions), std::end(compositions), Composition{*c, *mark, 0},
                         [](const Composition& a, const Composition& b) {
                             return a.base != b.base ? a.base < b.base : a.mark < b.mark;
                         });
    if (found == std::end(compositions) || found->base != *c || found->mark != *mark) return c;
    k = after;
    return found->composed;
}

}  // namespace

std::string utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t k = 0; k < utf8.size();) {
        const std::optional<char32_t> c = nextComposed(utf8, k);
        out += c ? byteOfCodePoint(*c) : '?';  // a broken sequence gives one "?"
    }
    return out;
}

std::string validUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t k = 0; k < utf8.size();) {
        const std::size_t at = k;
        if (nextCodePoint(utf8, k))
            out.append(utf8.substr(at, k - at));
        else
            out += '?';
    }
    return out;
}

std::vector<std::string> charactersOutsideCp1252(std::string_view utf8) {
    std::vector<std::string> lost;
    for (std::size_t k = 0; k < utf8.size();) {
        const std::optional<char32_t> c = nextComposed(utf8, k);
        if (!c || *c == '?' || byteOfCodePoint(*c) != '?') continue;
        std::string character;
        appendUtf8(character, *c);
        if (std::find(lost.begin(), lost.end(), character) == lost.end())
            lost.push_back(std::move(character));
    }
    return lost;
}

Cp1252Text fillCp1252(const char* translation, std::initializer_list<std::string_view> values) {
    return Cp1252Text::fromBytes(fillText(utf8ToCp1252(translation), values));
}

std::string lostCharactersText(std::string_view what, const std::vector<std::string>& lost) {
    // A text in another script can hold dozens: the first ones tell enough.
    constexpr std::size_t listed = 20;
    std::string list;
    for (std::size_t k = 0; k < lost.size() && k < listed; ++k) list += (k == 0 ? "" : " ") + lost[k];
    if (lost.size() > listed)
        // Translators: %2 is the list of the first characters, %1 how many more there are.
        list = countText("characters", "%2 and %1 more", "%2 and %1 more",
                         static_cast<unsigned long>(lost.size() - listed), {list});
    // The text named as its callers mark it (catalogueText("characters", "the name")).
    const std::string key(what);
    const std::string named = translate("characters", key.c_str());
    // Translators: %1 is what holds the characters, as it follows "these characters of" ("the name",
    // "the notes"), %2 the characters.
    return fillText(translate("characters",
                              "Quillory keeps its texts in Western European letters and signs "
                              "(Windows-1252), so these characters of %1 cannot be kept: %2"),
                    {named, list});
}

std::string trimSpaces(std::string_view s) {
    std::size_t first = 0, last = s.size();
    while (first < last && s[first] == ' ') ++first;
    while (last > first && s[last - 1] == ' ') --last;
    return std::string(s.substr(first, last - first));
}

std::string upperCaseAscii(std::string_view s) {
    std::string out(s);
    for (char& ch : out)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return out;
}

std::string upperCaseCp1252(std::string_view s) {
    std::string out(s);
    for (char& ch : out) {
        const auto byte = static_cast<unsigned char>(ch);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7))
            ch = static_cast<char>(byte - 0x20);
        else if (byte == 0x9A || byte == 0x9C || byte == 0x9E)  // the small letters of 0x8A, 0x8C, 0x8E
            ch = static_cast<char>(byte - 0x10);
        else if (byte == 0xFF)
            ch = static_cast<char>(0x9F);
    }
    return out;
}

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const int high = text[k] == '%' && k + 2 < text.size() ? hexDigitValue(text[k + 1]) : -1;
        const int low = high >= 0 ? hexDigitValue(text[k + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            k += 2;
        } else {
            out += text[k];
        }
    }
    return out;
}

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash) {
    for (const char ch : bytes) {
        hash ^= static_cast<unsigned char>(ch);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string hexDigits16(std::uint64_t value) {
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
    return buffer;
}

std::filesystem::path joinPath(const std::filesystem::path& folder, std::string_view name) {
    constexpr auto separator = std::filesystem::path::preferred_separator;
    auto joined = folder.native();
    if (!joined.empty() && joined.back() != separator && joined.back() != '/') joined += separator;
    joined += utf8Path(name).native();
    return joined;
}

std::filesystem::path utf8Path(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string pathText(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

std::string htmlText(std::string_view text) {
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

}  // namespace quillory
