// quillory-cli: the engine's data file, rule and pages for scripts and terminals.
// It never writes the data file unless a command says so.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/pages/sources.h"
#include "engine/ports/clock.h"
#include "engine/ports/dialogs.h"
#include "engine/record/reminder.h"
#include "engine/record/simplelocale.h"
#include "engine/schedule/duerule.h"
#include "engine/settings/settings.h"

namespace quillory::cli {

// Messages go to stderr; questions are answered No, pickers are cancelled.
class TerminalDialogs final : public Dialogs {
public:
    explicit TerminalDialogs(std::ostream& err) : err_(err) {}
    bool promptforfile(FilePrompt&) override { return false; }
    std::string pickfolder(const std::string&, const std::string&) override { return {}; }
    std::string browseforfolder(const std::string&, const std::string&, bool) override { return {}; }

protected:
    void showinformation(const std::string& text, const std::string& detail) override;
    bool questionyesno(const std::string& text, const std::string& detail) override;
    Answer questionyesnocancel(const std::string& text, const std::string& detail) override;

private:
    std::ostream& err_;
};

// What a command works with: the streams, the table and its rule, the settings
// Quillory stored, the day taken as today and where the program and the data file are.
struct Context {
    Context(std::ostream& o, std::ostream& e, SimpleLocale l, double today)
        : out(o), err(e), dialogs(e), locale(std::move(l)), clock(today) {}

    std::ostream& out;
    std::ostream& err;
    TerminalDialogs dialogs;
    SimpleLocale locale;
    FixedClock clock;
    ReminderTable table;
    DueRule rule{table};
    Settings settings;
    WindowPlacement placement;
    std::filesystem::path exefolder;
    std::filesystem::path datafile;

    PageSources pages() { return {table, rule, locale, clock, exefolder}; }
};

// Loads the data file into the table; false (after a one-line message on
// stderr) when its version is rejected.
bool loadtable(Context& context);

// A command gets the words after its name; it returns the exit status.
using Command = int (*)(Context& context, const std::vector<std::string>& args);

// Parses "YYYY-MM-DD" into a day number.
bool parsedate(const std::string& text, int& daynum);
// A day number as "YYYY-MM-DD".
std::string isodate(double date);
// The value after option name in args, or empty.
std::string optionvalue(const std::vector<std::string>& args, const std::string& name);
bool hasflag(const std::vector<std::string>& args, const std::string& name);

int rundump(Context& context, const std::vector<std::string>& args);
int runnext(Context& context, const std::vector<std::string>& args);
int rundue(Context& context, const std::vector<std::string>& args);
int runcsv(Context& context, const std::vector<std::string>& args);
int runics(Context& context, const std::vector<std::string>& args);
int runimportics(Context& context, const std::vector<std::string>& args);
int runreport(Context& context, const std::vector<std::string>& args);
int runlookahead(Context& context, const std::vector<std::string>& args);
int runcalendar(Context& context, const std::vector<std::string>& args);

}  // namespace quillory::cli
