#include "ui/statustext.h"

namespace quillory {

std::string statusprefix(const std::string& dayname) { return "   " + dayname + "  "; }

std::string statusline(const std::string& prefix, const std::string& shortdate, const std::string& message) {
    return prefix + shortdate + std::string(28, ' ') + message;
}

std::string shortenstatusline(std::string line, const std::function<bool(const std::string&)>& fits) {
    const std::size_t p = line.find("      ");
    if (p == std::string::npos) return line;
    while (!fits(line) && p < line.size() && line[p] == ' ') line.erase(p, 1);
    return line;
}

}  // namespace quillory
