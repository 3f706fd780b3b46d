#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"
#include "engine/settings/datalocation.h"
#include "engine/store/csvexport.h"
#include "engine/store/datafile.h"
#include "platform/systemclock.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/windows/knownfolders.h"
#include "platform/windows/registrystore.h"
#include "platform/windows/removabledrive.h"
#include "platform/windows/widetext.h"
#else
#include "platform/datafolders.h"
#include "platform/inifile.h"
#include "platform/removabledrive.h"
#endif

namespace quillory::cli {

namespace {

// One row per command: its name, what it does (for --help) and what adds its options.
struct CommandEntry {
    const char* name;
    const char* summary;
    Run (*add)(CLI::App& command);
};

constexpr CommandEntry commands[] = {
    {"dump", "the records as a JSON array", adddump},
    {"csv", "the reminders and their notes as the CSV export writes them", addcsv},
#ifdef QUILLORY_HAVE_ICAL
    {"ics", "the reminders as an iCalendar file", addics},
    {"import-ics", "adds the events of an iCalendar file that a kind of reminder repeats", addimportics},
    {"publish", "the reminders to a CalDAV calendar, only what changed", addpublish},
#endif
    {"next", "per reminder: index, due (0/1), next date, due on the day", addnext},
    {"due", "what a check would show today: name, days, falls-due text", adddue},
    {"report", "the reminders report page", addreport},
    {"lookahead", "the look-ahead page", addlookahead},
    {"calendar", "the calendar page", addcalendar},
};

// The folder of this executable, where the programs are installed with the
// pictures and the help page.
std::filesystem::path programfolder(const char* argv0) {
    std::error_code error;
#ifdef _WIN32
    std::wstring program(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
        if (length < program.size()) {
            program.resize(length);
            break;
        }
        program.resize(program.size() * 2);
    }
    if (!program.empty()) return std::filesystem::path(program).parent_path();
#else
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return program.parent_path();
#endif
    return std::filesystem::absolute(utf8path(argv0), error).parent_path();
}

// The data file Quillory itself would use: its settings decide the folder.
std::filesystem::path defaultdatafile(Context& context) {
#ifdef _WIN32
    const KnownFolders folders;
    const RegistrySettingsStore settings;
#else
    const EnvironmentFolders folders;
    const IniFileReader settings(settingsfilepath(folders));
#endif
    readregistry(settings, context.settings, context.placement, noscreen);  // no window here
    const ProgramLocation location{context.exefolder, isremovabledrive(context.exefolder)};
    return choosedatafile(context.settings, location, folders, context.dialogs);
}

}  // namespace

bool loadtable(Context& context) {
    const ReadOutcome outcome = readreminders(context.table, context.datafile);
    if (!outcome.accepted) {
        std::error_code error;
        if (!std::filesystem::exists(context.datafile, error)) {
            context.err << "quillory-cli: " << pathtext(context.datafile) << ": no such data file\n";
            return false;
        }
        context.err << "quillory-cli: " << pathtext(context.datafile)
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

int pagestatus(Context& context, const PageWrite& written, const std::string& out,
               const std::string& cannotcreate) {
    switch (written.status) {
        case PageStatus::written:
            return 0;
        case PageStatus::cannotcreate:
            context.err << cannotcreate << "\n";
            return 3;
        case PageStatus::writeerror:
            context.err << "quillory-cli: error writing " << out << "\n";
            return 3;
    }
    return 3;
}

int writeoutfile(Context& context, const std::string& out, std::string_view bytes) {
    switch (writecsvfile(utf8path(out), bytes)) {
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

namespace {

// The arguments are UTF-8 on every system.
int run(int argc, char** argv) {
    using namespace quillory;
    using namespace quillory::cli;
    CLI::App tool("The reminders of Quillory for scripts and terminals. It never writes the data file.",
                  "quillory-cli");
    tool.set_help_flag("-h,--help", "print this help (or a command's) and end");
    tool.set_version_flag("--version", "quillory-cli " QUILLORY_VERSION, "print the version and end");
    std::string data, localename = "en-GB";
    int today = 0;
    tool.add_option("--data", data, "the data file (default: the one Quillory itself would use)")
        ->type_name("PATH");
    const CLI::Option* todaygiven =
        tool.add_option("--today", today, "the day taken as today (default: the clock)")
            ->type_name("YYYY-MM-DD")
            ->transform(refusedwith(dayofdate(), [](const std::string& text) {
                return "--today wants YYYY-MM-DD, not " + text;
            }));
    const CLI::Validator knownlocale(
        [](std::string& name) { return namedlocale(name) ? std::string() : std::string("unknown locale"); },
        "");
    tool.add_option("--locale", localename, "date and number formats: en-GB (default), en-US or de-DE")
        ->type_name("NAME")
        ->check(refusedwith(knownlocale, [](const std::string& name) {
            return "unknown locale " + name + " (en-GB, en-US or de-DE)";
        }));
    // The options above may also follow the command's name.
    tool.fallthrough();
    tool.require_subcommand(0, 1);
    std::vector<std::pair<const CLI::App*, Run>> runs;
    for (const auto& c : commands) {
        CLI::App* command = tool.add_subcommand(c.name, c.summary);
        runs.emplace_back(command, c.add(*command));
    }

    try {
        tool.parse(argc, argv);
    } catch (const CLI::Success& done) {
        return tool.exit(done);  // --help or --version, printed on stdout
    } catch (const CLI::ParseError& error) {
        std::cerr << "quillory-cli: " << usagemessage(tool, error) << "\n";
        if (tool.get_subcommands().empty()) std::cerr << tool.help();
        return 1;
    }
    for (const auto& [command, run] : runs) {
        if (!command->parsed()) continue;
        double now = SystemClock().now();
        if (todaygiven->count() > 0) now = today + (now - wholeday(now));  // that day, at this time of day
        Context context(std::cout, std::cerr, *namedlocale(localename), now);
        context.exefolder = programfolder(argv[0]);
        context.datafile = data.empty() ? defaultdatafile(context) : utf8path(data);
        return run(context);
    }
    std::cerr << tool.help();
    return 1;
}

}  // namespace

#ifdef _WIN32
// The wide command line, so that arguments outside the system's code page arrive whole; and
// stdout and stderr in binary mode, so that the bytes written are the bytes the commands made.
int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::vector<std::string> utf8;
    for (int k = 0; k < argc; ++k) utf8.push_back(quillory::narrow(argv[k]));
    std::vector<char*> pointers;
    for (std::string& argument : utf8) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return run(argc, pointers.data());
}
#else
int main(int argc, char** argv) {
    return run(argc, argv);
}
#endif
