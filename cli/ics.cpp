#include <chrono>
#include <cstdlib>

#include "cli/cli.h"
#include "engine/ical/icalexport.h"
#include "engine/store/csvexport.h"

namespace quillory::cli {

// ics --out FILE [--from YYYY-MM-DD] [--days N]: the reminders as an iCalendar file; kinds that
// need a list of dates list those of N days from that day (today and two years by default).
int runics(Context& context, const std::vector<std::string>& args) {
    const std::string out = optionvalue(args, "--out"), from = optionvalue(args, "--from"),
                      days = optionvalue(args, "--days");
    if (out.empty()) {
        context.err << "quillory-cli: ics wants --out FILE\n";
        return 1;
    }
    int fromday = wholeday(context.clock.now());
    if (!from.empty() && !parsedate(from, fromday)) {
        context.err << "quillory-cli: ics wants --from YYYY-MM-DD, not " << from << "\n";
        return 1;
    }
    long n = icalexportdays;
    if (!days.empty()) {
        char* end = nullptr;
        n = std::strtol(days.c_str(), &end, 10);
        if (*end != '\0' || n < 1 || n > 100000) {
            context.err << "quillory-cli: ics wants --days N (1 to 100000)\n";
            return 1;
        }
    }
    if (!loadtable(context)) return 2;
    const auto stamp = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::string text =
        icalendar(context.table, context.datafile, fromday, static_cast<int>(n), stamp);
    switch (writecsvfile(out, text)) {
        case CsvWrite::cannotcreate:
            context.err << "quillory-cli: cannot create " << out << "\n";
            return 3;
        case CsvWrite::writeerror:
            context.err << "quillory-cli: error writing " << out << "\n";
            return 3;
        case CsvWrite::written:
            break;
    }
    return 0;
}

}  // namespace quillory::cli
