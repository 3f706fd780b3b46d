#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "store/dates.h"
#include "store/datafile.h"

namespace quillory::cli {

namespace {

struct CommandEntry {
    const char* name;
    Command run;
    const char* usage;
};

// One line per command.
constexpr CommandEntry commands[] = {
    {"dump", rundump, "dump                      the records as a JSON array"},
    {"next", runnext, "next [--date YYYY-MM-DD]  per reminder: index, due (0/1), next date, due on the day"},
};

void printhelp(std::ostream& out) {
    out << "Usage: quillory-cli [--data PATH] [--today YYYY-MM-DD] [--locale NAME] COMMAND [ARGS]\n\n"
           "Global options:\n"
           "  --data PATH        the data file (default: the one Quillory itself would use)\n"
           "  --today YYYY-MM-DD the day taken as today (default: the clock)\n"
           "  --locale NAME      date and number formats: en-GB (default), en-US or de-DE\n\n"
           "Commands:\n";
    for (const auto& c : commands) out << "  " << c.usage << "\n";
}

double clocknow() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    return daynumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) + seconds / 86400.0;
}

}  // namespace

void TerminalDialogs::showinformation(const std::string& text, const std::string& detail) {
    std::string line = combinedtext(text, detail);
    for (char& ch : line)
        if (ch == '\r') ch = ' ';
    err_ << line << "\n";
}

bool TerminalDialogs::questionyesno(const std::string& text, const std::string& detail) {
    showinformation(text, detail);
    return false;
}

int TerminalDialogs::questionyesnocancel(const std::string& text, const std::string& detail) {
    showinformation(text, detail);
    return answercancel;
}

bool loadtable(Context& context) {
    const ReadOutcome outcome = readreminders(context.state.table, context.datafile);
    if (!outcome.accepted) {
        context.err << "quillory-cli: " << context.datafile.string()
                    << ": not a Quillory data file (its version is missing or not supported)\n";
        return false;
    }
    if (outcome.truncated) context.err << "quillory-cli: only the first 2000 reminders were loaded\n";
    return true;
}

bool parsedate(const std::string& text, int& daynum) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return false;
    if (m < 1 || m > 12 || d < 1 || d > daysinmonth(y, m)) return false;
    daynum = daynumber(y, m, d);
    return true;
}

std::string isodate(double date) {
    const civildate c = civilofday(wholeday(date));
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", c.year, c.month, c.day);
    return buffer;
}

std::string optionvalue(const std::vector<std::string>& args, const std::string& name) {
    for (std::size_t k = 0; k + 1 < args.size(); ++k)
        if (args[k] == name) return args[k + 1];
    return {};
}

bool hasflag(const std::vector<std::string>& args, const std::string& name) {
    for (const auto& a : args)
        if (a == name) return true;
    return false;
}

}  // namespace quillory::cli

int main(int argc, char** argv) {
    using namespace quillory;
    using namespace quillory::cli;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string data, today, localename = "en-GB";
    std::size_t k = 0;
    for (; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (a == "--help" || a == "-h") {
            printhelp(std::cout);
            return 0;
        }
        const bool takesvalue = a == "--data" || a == "--today" || a == "--locale";
        if (!takesvalue) break;
        if (k + 1 >= args.size()) {
            std::cerr << "quillory-cli: " << a << " needs a value\n";
            return 1;
        }
        (a == "--data" ? data : a == "--today" ? today : localename) = args[++k];
    }
    if (k >= args.size()) {
        printhelp(std::cerr);
        return 1;
    }
    const auto locale = namedlocale(localename);
    if (!locale) {
        std::cerr << "quillory-cli: unknown locale " << localename << " (en-GB, en-US or de-DE)\n";
        return 1;
    }
    double now = clocknow();
    if (!today.empty()) {
        int day = 0;
        if (!parsedate(today, day)) {
            std::cerr << "quillory-cli: --today wants YYYY-MM-DD, not " << today << "\n";
            return 1;
        }
        now = day + (now - wholeday(now));  // that day, at the current time of day
    }
    const std::string name = args[k];
    const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(k) + 1, args.end());
    for (const auto& c : commands) {
        if (name != c.name) continue;
        Context context(std::cout, std::cerr, *locale, now);
        context.datafile = data;  // TODO(start-up): default to the data file the program would choose
        return c.run(context, rest);
    }
    std::cerr << "quillory-cli: unknown command " << name << "\n";
    printhelp(std::cerr);
    return 1;
}
