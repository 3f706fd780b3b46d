#include "engine/publish/publish.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>

#include "cli/cli.h"
#include "engine/ical/icalexport.h"
#include "engine/language/translation.h"
#include "engine/ports/caldavmodule.h"
#include "engine/ports/icalmodule.h"
#include "engine/settings/storedsettings.h"
#include "platform/durablefile.h"

namespace quillory::cli {

namespace {

// publish [--url URL] [--user NAME] [--password-file FILE]: brings the calendar collection in step
// with the table (the address and user name from Options by default, the password from the file's
// first line) and checks afterwards that the collection holds every event. Exit status 0 only then.
int runPublish(Context& context, const ServerOptions& options) {
    const IcalModule* ical = icalModule(context);
    if (ical == nullptr) return noModuleStatus;
    const CalDavModule* client = calDavModule(context);
    if (client == nullptr) return noModuleStatus;
    int status = 0;
    const std::optional<ServerLogin> login = serverLogin(context, options, *client, "publish", status);
    if (!login) return status;
    const std::string& url = login->url;
    const std::string& user = login->user;
    const std::string& password = login->password;

    const std::unique_ptr<CalendarServer> server = client->newServer(url, user, password);
    // A progress line on a terminal only: scripts read stderr for the summary.
    const bool terminal = isatty(STDERR_FILENO) == 1;
    bool counted = false;
    const auto progress = [&](int done, int total) {
        counted = true;
        context.err << "\r"
                    << fillText(translate("quillory-cli", "Publishing to the calendar: %1 of %2"),
                                {std::to_string(done), std::to_string(total)})
                    << std::flush;
    };
    const auto eventsOf = [&](int from, int days, std::chrono::sys_seconds stamp) {
        return ical->calendarResources(context.table, context.dataFile, from, days, stamp);
    };
    DurableFileReplacer files;
    const TablePublish run = publishTable(*server, eventsOf, context.dataFile, url,
                                          wholeDay(context.clock.now()), context.clock.stamp(), files, {},
                                          terminal ? std::function<void(int, int)>(progress) : nullptr);
    const PublishOutcome& outcome = run.outcome;
    if (counted) context.err << "\n";
    if (!run.stateWritten)
        context.err << "quillory-cli: "
                    << fillText(translate("quillory-cli", "cannot write %1"), {run.stateFile.string()})
                    << "\n";
    context.err << publishSummary(outcome, translate("quillory-cli", "publish again to send the rest"))
                << "\n";
    if (!outcome.failure.empty()) return 4;

    std::string failure;
    const auto listed = listCollection(*server, false, &failure);
    if (!listed) {
        context.err << "quillory-cli: "
                    << fillText(translate("quillory-cli", "the calendar could not be read back: %1"),
                                {failure})
                    << "\n";
        return 4;
    }
    if (run.state.events.size() != run.events || !collectionHolds(*listed, run.state)) {
        context.err << "quillory-cli: "
                    << translate("quillory-cli", "the calendar does not hold every event; publish again")
                    << "\n";
        return 4;
    }
    // Translators: %2 is "N requests sent".
    context.out << countText("quillory-cli", "%1 event in the calendar, %2", "%1 events in the calendar, %2",
                             run.events,
                             {countText("quillory-cli", "%1 request sent", "%1 requests sent",
                                        static_cast<unsigned long>(outcome.requests))})
                << "\n";
    return 0;
}

}  // namespace

void addServerOptions(CLI::App& command, ServerOptions& options) {
    command
        .add_option("--url", options.url,
                    translate("quillory-cli", "the calendar collection's address (default: as in Options)"))
        ->type_name("URL");
    command
        .add_option("--user", options.user,
                    translate("quillory-cli", "the user name (default: as in Options)"))
        ->type_name("NAME");
    command
        .add_option("--password-file", options.passwordFile,
                    translate("quillory-cli", "a file whose first line is the password"))
        ->type_name("FILE");
}

std::optional<ServerLogin> serverLogin(Context& context, const ServerOptions& options,
                                       const CalDavModule& client, const char* command, int& status) {
    status = 1;
    ServerLogin login{options.url, options.user, {}};
    if (login.url.empty() || login.user.empty()) {
        Settings stored;
        readCalendarSettings(context.settingsStore, stored);
        if (login.url.empty()) login.url = stored.calendarAddress;
        if (login.user.empty()) login.user = stored.calendarUser;
    }
    if (login.url.empty()) {
        context.err << "quillory-cli: "
                    << fillText(translate("quillory-cli",
                                          "%1 wants --url URL (no calendar server is set in Options)"),
                                {command})
                    << "\n";
        return std::nullopt;
    }
    if (const std::string problem = client.addressProblem(login.url); !problem.empty()) {
        context.err << "quillory-cli: " << problem << "\n";
        return std::nullopt;
    }
    // The secret store is the desktop's (through Qt); from a terminal the password comes from a file.
    if (!options.passwordFile.empty()) {
        std::ifstream in(options.passwordFile, std::ios::binary);
        if (!in) {
            context.err << "quillory-cli: "
                        << fillText(translate("quillory-cli", "cannot read %1"), {options.passwordFile})
                        << "\n";
            return std::nullopt;
        }
        std::getline(in, login.password);
        if (!login.password.empty() && login.password.back() == '\r') login.password.pop_back();
    }
    status = 2;
    if (!loadTable(context)) return std::nullopt;
    status = 0;
    return login;
}

Run addPublish(CLI::App& command) {
    auto options = std::make_shared<ServerOptions>();
    addServerOptions(command, *options);
    return [options](Context& context) { return runPublish(context, *options); };
}

}  // namespace quillory::cli
