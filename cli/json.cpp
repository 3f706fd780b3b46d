#include "cli/json.h"

#include <charconv>
#include <ostream>

#include "cli/cli.h"
#include "engine/record/text.h"

namespace quillory::cli {

void writeJsonArray(std::ostream& out, const Json& array) {
    out << "[";
    bool first = true;
    for (const Json& object : array) {
        out << (first ? "\n" : ",\n") << object.dump();
        first = false;
    }
    out << (first ? "]\n" : "\n]\n");
}

Json jsonText(std::string_view cp1252) {
    return cp1252ToUtf8(cp1252);
}

Json jsonDate(double date) {
    return isoDate(date);
}

// The library writes a double that holds a whole number with ".0"; such a number is
// handed over as an integer, so 0 stays "0" as the records' unused fields have always shown.
Json jsonNumber(double value) {
    char text[32];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    std::int64_t whole = 0;
    if (const auto [last, error] = std::from_chars(text, end, whole); error == std::errc() && last == end)
        return whole;
    std::uint64_t big = 0;
    if (const auto [last, error] = std::from_chars(text, end, big); error == std::errc() && last == end)
        return big;
    return value;  // not finite: the library writes null
}

}  // namespace quillory::cli
