// The JSON outputs of quillory-cli, all written the way dump has always written them.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string_view>

namespace quillory::cli {

using Json = nlohmann::ordered_json;

// An array of objects: "[", each object on a line of its own, "]".
void writeJsonArray(std::ostream& out, const Json& array);

// A Windows-1252 text as a JSON string (UTF-8).
Json jsonText(std::string_view cp1252);
// A day number as "YYYY-MM-DD".
Json jsonDate(double date);
// A double as its shortest decimal that reads back the same; null where JSON has no number.
Json jsonNumber(double value);

}  // namespace quillory::cli
