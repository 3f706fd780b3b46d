#include <charconv>
#include <cmath>

#include "cli/cli.h"
#include "engine/record/text.h"

namespace quillory::cli {

namespace {

// A UTF-8 text as a JSON string.
std::string jsonstring(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char code[8];
                    std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
                    out += code;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

// A record text (Windows-1252 bytes) as a JSON string.
template <std::size_t N>
std::string jsontext(const std::uint8_t (&field)[N]) {
    return jsonstring(cp1252_to_utf8(fieldtext(field)));
}

const char* jsonbool(std::uint8_t b) {
    return b ? "true" : "false";
}

// The shortest decimal that reads back as the same double; null where JSON has no number.
std::string jsonnumber(double value) {
    if (!std::isfinite(value)) return "null";
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

}  // namespace

// The table as a JSON array, one object per record in table order.
int rundump(Context& context, const std::vector<std::string>&) {
    if (!loadtable(context)) return 2;
    const ReminderTable& table = context.table;
    std::ostream& out = context.out;
    out << "[";
    for (int i = 1; i <= table.numreminders; ++i) {
        const treminder& r = table[i];
        out << (i == 1 ? "\n" : ",\n") << "{\"index\":" << i << ",\"id\":" << r.id
            << ",\"name\":" << jsontext(r.name) << ",\"date\":\"" << isodate(r.date)
            << "\",\"period\":" << static_cast<int>(r.period) << ",\"noticedays\":" << r.noticedays
            << ",\"enabled\":" << jsonbool(r.enabled) << ",\"alarm\":" << jsonbool(r.alarm)
            << ",\"expired\":" << jsonbool(r.expired) << ",\"nearestweekday\":" << jsonbool(r.nearestweekday)
            << ",\"dealtwithdate\":"
            << (r.dealtwithdate == blankdate ? std::string("null") : "\"" + isodate(r.dealtwithdate) + "\"")
            << ",\"fileversion\":" << jsonnumber(r.fileversion) << ",\"url\":" << jsontext(r.url)
            << ",\"filename\":" << jsontext(r.filename) << ",\"email\":" << jsontext(r.email)
            << ",\"forcedealwith\":" << jsonbool(r.forcedealwith)
            << ",\"pendingdealwith\":" << jsonbool(r.pendingdealwith) << ",\"hide\":" << jsonbool(r.hide)
            << "}";
    }
    out << (table.numreminders > 0 ? "\n]\n" : "]\n");
    return 0;
}

}  // namespace quillory::cli
