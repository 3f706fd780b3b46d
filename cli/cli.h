// quillory-cli: the engine's data file, rule and pages for scripts and terminals.
// It never writes the data file unless a command says so.
#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "engine/pages/page.h"
#include "engine/pages/sources.h"
#include "engine/ports/clock.h"
#include "engine/ports/dialogs.h"
#include "engine/record/reminder.h"
#include "engine/record/simplelocale.h"
#include "engine/schedule/duerule.h"
#include "engine/settings/settings.h"
#include "platform/terminaldialogs.h"

namespace quillory {
class CalDavModule;
class IcalModule;
struct ReadOutcome;
class SettingsStore;
class SpecialFolders;
}  // namespace quillory

namespace quillory::cli {

// What a command works with: the streams, the table and its rule, the settings
// Quillory stored, the day taken as today and where the program and the data file are.
// main() makes the folders and the settings store.
struct Context {
    Context(std::ostream& o, std::ostream& e, SimpleLocale l, double today, const SpecialFolders& f,
            const SettingsStore& s)
        : out(o), err(e), folders(f), settingsStore(s), dialogs(e), locale(std::move(l)), clock(today) {}

    std::ostream& out;
    std::ostream& err;
    const SpecialFolders& folders;       // the data folders of the desktop program
    const SettingsStore& settingsStore;  // what the desktop program stored, read only
    TerminalDialogs dialogs;
    SimpleLocale locale;
    FixedClock clock;
    ReminderTable table;
    DueRule rule{table};
    Settings settings;
    WindowPlacement placement;
    std::filesystem::path exeFolder;
    std::filesystem::path dataFile;
    std::filesystem::path settingsFile;  // where the desktop program keeps its settings

    PageSources pages() { return {table, rule, locale, clock, exeFolder}; }
};

// Loads the data file into the table; false (after a one-line message on
// stderr) when its version is rejected. The reader's outcome goes to outcome when given.
bool loadTable(Context& context, ReadOutcome* outcome = nullptr);

// The iCalendar module's functions for ics, import-ics, publish and sync, and the calendar server's
// client for publish and sync, loaded when one of them runs (beside quillory-cli, else where it is
// installed); null after one line on stderr when it cannot be loaded. Those commands then end with
// this exit status, before they read or write anything.
const IcalModule* icalModule(Context& context);
const CalDavModule* calDavModule(Context& context);
constexpr int noModuleStatus = 5;

// A wrong command line: stderr gets "quillory-cli: " and the message, the exit status is 1.
class UsageError : public CLI::ParseError {
public:
    explicit UsageError(const std::string& message) : CLI::ParseError("UsageError", message, 1) {}
};

// What runs a command once its command line is parsed; it returns the exit status.
using Run = std::function<int(Context& context)>;

// Each command adds its options to its subcommand and returns what runs it with their values.
Run addDump(CLI::App& command);
Run addNext(CLI::App& command);
Run addDue(CLI::App& command);
Run addCsv(CLI::App& command);
Run addIcs(CLI::App& command);
Run addImportIcs(CLI::App& command);
Run addReport(CLI::App& command);
Run addLookAhead(CLI::App& command);
Run addCalendar(CLI::App& command);
Run addPublish(CLI::App& command);
Run addDailyCheck(CLI::App& command);
Run addCheck(CLI::App& command);
Run addDealtWith(CLI::App& command);
Run addSync(CLI::App& command);

// What publish and sync share: the calendar's address, user and password file, the address and user
// from Options by default.
struct ServerOptions {
    std::string url, user, passwordFile;
};
void addServerOptions(CLI::App& command, ServerOptions& options);
struct ServerLogin {
    std::string url, user, password;
};
// The login of options, checked, and the table loaded; nothing after a line on stderr, with status
// set to the exit status (1 a wrong address or password file, 2 the data file).
std::optional<ServerLogin> serverLogin(Context& context, const ServerOptions& options,
                                       const CalDavModule& client, const char* command, int& status);

// The exit status of sync when it held back removals that need --allow-deletions.
constexpr int refusedRemovalStatus = 7;

// The exit status of daily-check when the service manager is missing or refuses the timer.
constexpr int dailyCheckStatus = 6;

// Parses "YYYY-MM-DD" into a day number.
bool parseDate(const std::string& text, int& dayNum);
// A day number as "YYYY-MM-DD".
std::string isoDate(double date);

// Option values: "YYYY-MM-DD" and "YYYY-MM" (its first day) turned into day numbers, so
// that such an option fills an int.
CLI::Validator dayOfDate();
CLI::Validator dayOfMonth();
// The check of a value, refused with the command's own words; refusal gets the value given.
CLI::Validator refusedWith(CLI::Validator check, std::function<std::string(const std::string&)> refusal);
CLI::Validator refusedWith(CLI::Validator check, const std::string& refusal);

// The line after "quillory-cli: " for a command line the parser refused.
std::string usageMessage(const CLI::App& tool, const CLI::ParseError& error);

// "cannot create FILE" in the user's language, for a file a command could not make.
std::string cannotCreateText(const std::string& out);

// The exit status of a page command: 0 when written, else 3 after one line on stderr:
// cannotCreate when the file could not be made, "error writing" when the page did not
// reach the disk whole (a full disk), as for the CSV.
int pageStatus(Context& context, const PageWrite& written, const std::string& out,
               const std::string& cannotCreate);

// Writes bytes to the file out: 0, else 3 after one line on stderr, "cannot create" or
// "error writing".
int writeOutFile(Context& context, const std::string& out, std::string_view bytes);

}  // namespace quillory::cli
