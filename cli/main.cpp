#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "engine/language/translation.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"
#include "engine/settings/datalocation.h"
#include "engine/settings/storedsettings.h"
#include "engine/store/csvexport.h"
#include "engine/store/datafile.h"
#include "engine/store/fileplace.h"
#include "platform/programfolder.h"
#include "platform/systemclock.h"
#include "platform/translations.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/win32/knownfolders.h"
#include "platform/win32/registrystore.h"
#include "platform/win32/removabledrive.h"
#include "platform/win32/widetext.h"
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
    CatalogueText summary;
    Run (*add)(CLI::App& command);
};

constexpr CommandEntry commands[] = {
    {"dump", catalogueText("quillory-cli", "the records as a JSON array"), addDump},
    {"csv", catalogueText("quillory-cli", "the reminders and their notes as the CSV export writes them"),
     addCsv},
#ifdef QUILLORY_HAVE_ICAL
    {"ics", catalogueText("quillory-cli", "the reminders as an iCalendar file"), addIcs},
    {"import-ics",
     catalogueText("quillory-cli", "adds the events of an iCalendar file that a kind of reminder repeats"),
     addImportIcs},
    {"publish", catalogueText("quillory-cli", "the reminders to a CalDAV calendar, only what changed"),
     addPublish},
    {"sync", catalogueText("quillory-cli", "the reminders and a CalDAV calendar in step both ways"), addSync},
#endif
    {"next", catalogueText("quillory-cli", "per reminder: index, due (0/1), next date, due on the day"),
     addNext},
    {"due", catalogueText("quillory-cli", "what a check would show today: name, days, falls-due text"),
     addDue},
    {"check",
     catalogueText("quillory-cli",
                   "a check of the program: marks and the last check written, the due list printed"),
     addCheck},
    {"dealt-with",
     catalogueText("quillory-cli", "ticks a reminder's entry of today's check: --id N or --name NAME"),
     addDealtWith},
    {"report", catalogueText("quillory-cli", "the reminders report page"), addReport},
    {"lookahead", catalogueText("quillory-cli", "the look-ahead page"), addLookAhead},
    {"calendar", catalogueText("quillory-cli", "the calendar page"), addCalendar},
#ifndef _WIN32
    {"daily-check",
     catalogueText("quillory-cli", "check the reminders every day at a time: --at HH:MM, --off or --show"),
     addDailyCheck},
#endif
};

// The words of the parser's help in the user's language; the options and commands added after
// this take its group names.
void translateHelp(CLI::App& tool) {
    // Translators: the headings and marks of quillory-cli --help, as in "Usage: quillory-cli [OPTIONS]
    // [SUBCOMMAND]" and "--out FILE REQUIRED".
    constexpr CatalogueText labels[] = {
        catalogueText("quillory-cli", "Usage"),      catalogueText("quillory-cli", "OPTIONS"),
        catalogueText("quillory-cli", "SUBCOMMAND"), catalogueText("quillory-cli", "SUBCOMMANDS"),
        catalogueText("quillory-cli", "REQUIRED"),   catalogueText("quillory-cli", "Positionals"),
        catalogueText("quillory-cli", "Needs"),      catalogueText("quillory-cli", "Excludes"),
    };
    for (const CatalogueText& label : labels) tool.get_formatter()->label(label.text, translate(label));
    tool.option_defaults()->group(translate("quillory-cli", "Options"));
}

// The data file Quillory itself would use: its settings decide the folder.
std::filesystem::path defaultDataFile(Context& context) {
    readStoredSettings(context.settingsStore, context.settings, context.placement,
                       noScreen);  // no window here
    // Quillory's own data file: its last check decides, as in a check of the program.
    context.rule.setLastCheckDay(context.settings.lastCheckDay);
    const ProgramLocation location{context.exeFolder, isRemovableDrive(context.exeFolder)};
    return chooseDataFile(context.settings, location, context.folders, context.dialogs);
}

}  // namespace

}  // namespace quillory::cli

namespace {

// The arguments are UTF-8 on every system.
int run(int argc, char** argv) {
    using namespace quillory;
    using namespace quillory::cli;
    startTranslations(programFolder(argv[0]));
    CLI::App tool(translate("quillory-cli",
                            "The reminders of Quillory for scripts and terminals. It writes the data file "
                            "only in import-ics, check and dealt-with."),
                  "quillory-cli");
    translateHelp(tool);
    tool.set_help_flag("-h,--help", translate("quillory-cli", "print this help (or a command's) and end"));
    tool.set_version_flag("--version", "quillory-cli " QUILLORY_VERSION,
                          translate("quillory-cli", "print the version and end"));
    std::string data, localeName = "en-GB";
    int today = 0;
    tool.add_option("--data", data,
                    translate("quillory-cli", "the data file (default: the one Quillory itself would use)"))
        ->type_name("PATH");
    const CLI::Option* todayGiven =
        tool.add_option("--today", today,
                        translate("quillory-cli", "the day taken as today (default: the clock)"))
            ->type_name("YYYY-MM-DD")
            ->transform(refusedWith(dayOfDate(), [](const std::string& text) {
                return fillText(translate("quillory-cli", "--today wants YYYY-MM-DD, not %1"), {text});
            }));
    const CLI::Validator knownLocale(
        [](std::string& name) {
            return namedLocale(name) ? std::string()
                                     : std::string(translate("quillory-cli", "unknown locale"));
        },
        "");
    tool.add_option(
            "--locale", localeName,
            translate("quillory-cli", "date and number formats: en-GB (default), en-US, de-DE or fr-FR"))
        ->type_name("NAME")
        ->check(refusedWith(knownLocale, [](const std::string& name) {
            return fillText(translate("quillory-cli", "unknown locale %1 (en-GB, en-US, de-DE or fr-FR)"),
                            {name});
        }));
    // The options above may also follow the command's name.
    tool.fallthrough();
    tool.require_subcommand(0, 1);
    std::vector<std::pair<const CLI::App*, Run>> runs;
    for (const auto& c : commands) {
        CLI::App* command = tool.add_subcommand(c.name, translate(c.summary));
        command->group(translate("quillory-cli", "Subcommands"));
        // A command's own --help was made before it took the options' group from quillory-cli.
        command->get_help_ptr()->group(tool.option_defaults()->get_group());
        runs.emplace_back(command, c.add(*command));
    }

    try {
        tool.parse(argc, argv);
    } catch (const CLI::Success& done) {
        return tool.exit(done);  // --help or --version, printed on stdout
    } catch (const CLI::ParseError& error) {
        std::cerr << "quillory-cli: " << usageMessage(tool, error) << "\n";
        if (tool.get_subcommands().empty()) std::cerr << tool.help();
        return 1;
    }
    for (const auto& [command, run] : runs) {
        if (!command->parsed()) continue;
        double now = SystemClock().now();
        if (todayGiven->count() > 0) now = today + (now - wholeDay(now));  // that day, at this time of day
#ifdef _WIN32
        const KnownFolders folders;
        const RegistrySettingsStore settingsStore;
#else
        const EnvironmentFolders folders;
        const IniFileReader settingsStore(settingsFilePath(folders));
#endif
        Context context(std::cout, std::cerr, *namedLocale(localeName), now, folders, settingsStore);
        context.exeFolder = programFolder(argv[0]);
#ifndef _WIN32
        context.settingsFile = settingsFilePath(folders);
#endif
        // Without its settings, which data file Quillory uses is not known: none is guessed.
        if (const std::string problem = settingsStore.unreadable(); data.empty() && !problem.empty()) {
            std::cerr << "quillory-cli: "
                      << fillText(translate("quillory-cli",
                                            "cannot read the settings file %1 (--data names the data file)"),
                                  {problem})
                      << "\n";
            return 2;
        }
        context.dataFile = data.empty() ? defaultDataFile(context) : utf8Path(data);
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
