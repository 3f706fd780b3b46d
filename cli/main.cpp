#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "platform/datafolders.h"
#include "platform/removabledrive.h"
#include "platform/systemclock.h"
#include "engine/store/datafile.h"
#include "engine/settings/datalocation.h"
#include "engine/record/dates.h"
#include "platform/inifile.h"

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
    {"csv", runcsv, "csv --out FILE            the reminders and their notes as the CSV export writes them"},
    {"ics", runics, "ics --out FILE [--from YYYY-MM-DD] [--days N]   the reminders as an iCalendar file"},
    {"import-ics", runimportics,
     "import-ics FILE [--dry-run]   adds the events of an iCalendar file that a kind of reminder repeats"},
    {"next", runnext, "next [--date YYYY-MM-DD]  per reminder: index, due (0/1), next date, due on the day"},
    {"due", rundue, "due                       what a check would show today: name, days, falls-due text"},
    {"report", runreport, "report --out FILE         the reminders report page"},
    {"lookahead", runlookahead, "lookahead --from YYYY-MM-DD --days N --out FILE   the look-ahead page"},
    {"calendar", runcalendar,
     "calendar --month YYYY-MM [--sunday] [--picture none|sky|marble] --out FILE   the calendar page"},
};

void printhelp(std::ostream& out) {
    out << "Usage: quillory-cli [--data PATH] [--today YYYY-MM-DD] [--locale NAME] COMMAND [ARGS]\n"
           "       quillory-cli --help | --version\n\n"
           "Global options:\n"
           "  --data PATH        the data file (default: the one Quillory itself would use)\n"
           "  --today YYYY-MM-DD the day taken as today (default: the clock)\n"
           "  --locale NAME      date and number formats: en-GB (default), en-US or de-DE\n\n"
           "Commands:\n";
    for (const auto& c : commands) out << "  " << c.usage << "\n";
}

// The folder of this executable, where the programs are installed with the
// pictures and the help page.
std::filesystem::path programfolder(const char* argv0) {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) program = std::filesystem::absolute(argv0, error);
    return program.parent_path();
}

// The data file Quillory itself would use: its settings decide the folder.
std::filesystem::path defaultdatafile(Context& context) {
    const EnvironmentFolders folders;
    const IniFileReader settings(settingsfilepath(folders));
    constexpr int noscreen = 1 << 30;  // no window here: nothing to fit to a screen
    readregistry(settings, context.settings, context.placement, noscreen);
    const ProgramLocation location{context.exefolder, isremovabledrive(context.exefolder)};
    return choosedatafile(context.settings, location, folders, context.dialogs);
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

Answer TerminalDialogs::questionyesnocancel(const std::string& text, const std::string& detail) {
    showinformation(text, detail);
    return Answer::cancel;
}

bool loadtable(Context& context) {
    const ReadOutcome outcome = readreminders(context.table, context.datafile);
    if (!outcome.accepted) {
        std::error_code error;
        if (!std::filesystem::exists(context.datafile, error)) {
            context.err << "quillory-cli: " << context.datafile.string() << ": no such data file\n";
            return false;
        }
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
        if (a == "--version") {
            std::cout << "quillory-cli " QUILLORY_VERSION "\n";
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
    double now = SystemClock().now();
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
        context.exefolder = programfolder(argv[0]);
        context.datafile = data.empty() ? defaultdatafile(context) : std::filesystem::path(data);
        return c.run(context, rest);
    }
    std::cerr << "quillory-cli: unknown command " << name << "\n";
    printhelp(std::cerr);
    return 1;
}
