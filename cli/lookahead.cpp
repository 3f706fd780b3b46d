#include <cstdlib>

#include "cli/cli.h"
#include "engine/pages/lookahead.h"

namespace quillory::cli {

// lookahead --from YYYY-MM-DD --days N --out FILE: lookahead.html for N + 1 days from that day.
int runlookahead(Context& context, const std::vector<std::string>& args) {
    const std::string from = optionvalue(args, "--from"), days = optionvalue(args, "--days"),
                      out = optionvalue(args, "--out");
    int fromday = 0;
    if (!parsedate(from, fromday)) {
        context.err << "quillory-cli: lookahead needs --from YYYY-MM-DD\n";
        return 1;
    }
    char* end = nullptr;
    const long n = days.empty() ? -1 : std::strtol(days.c_str(), &end, 10);
    if (days.empty() || *end != '\0' || n < 0 || n > 1000000) {
        context.err << "quillory-cli: lookahead needs --days N (0 or more)\n";
        return 1;
    }
    if (out.empty()) {
        context.err << "quillory-cli: lookahead needs --out FILE\n";
        return 1;
    }
    if (!loadtable(context)) return 2;
    if (context.table.numreminders == 0) {
        context.err << "No reminders to report on\n";
        return 1;
    }
    QueryModeScope query(context.rule);
    if (!writelookahead(context.pages(), static_cast<int>(n), fromday, out)) {
        context.err << "Cannot create output file\n";
        return 1;
    }
    return 0;
}

}  // namespace quillory::cli
