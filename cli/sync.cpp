#include "engine/publish/sync.h"

#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>

#include "cli/cli.h"
#include "engine/language/translation.h"
#include "engine/ports/caldavmodule.h"
#include "engine/ports/icalmodule.h"
#include "platform/durablefile.h"

namespace quillory::cli {

namespace {

struct SyncCommandOptions {
    ServerOptions calendar;
    bool allowDeletions = false;
};

// sync [--url URL] [--user NAME] [--password-file FILE] [--allow-deletions]: brings the list and the
// calendar collection in step both ways. Removals from the list that need asking are refused
// without --allow-deletions (exit status refusedRemovalStatus; nothing removed).
int runSync(Context& context, const SyncCommandOptions& options) {
    const IcalModule* ical = icalModule(context);
    if (ical == nullptr) return noModuleStatus;
    const CalDavModule* client = calDavModule(context);
    if (client == nullptr) return noModuleStatus;
    int status = 0;
    const std::optional<ServerLogin> login = serverLogin(context, options.calendar, *client, "sync", status);
    if (!login) return status;

    const bool terminal = isatty(STDERR_FILENO) == 1;
    bool counted = false;
    SyncOptions sync;
    sync.allowRemovals = [&](int) { return options.allowDeletions; };
    // Refused here, the removals wait for --allow-deletions: the events are not put again.
    sync.repairRefused = false;
    DurableFileReplacer files;
    sync.apply = [&](const SyncChanges& changes) {
        return ical->applySyncChanges(context.table, context.dataFile, files, context.dialogs, changes);
    };
    if (terminal)
        sync.progress = [&](int done, int total) {
            counted = true;
            context.err << "\r"
                        << fillText(translate("quillory-cli", "Syncing with the calendar: %1 of %2"),
                                    {std::to_string(done), std::to_string(total)})
                        << std::flush;
        };
    ReminderTable table = context.table;
    const std::unique_ptr<CalendarServer> server =
        client->newServer(login->url, login->user, login->password);
    const SyncOutcome outcome =
        ical->sync(*server, table, context.dataFile, login->url, wholeDay(context.clock.now()), sync);
    if (counted) context.err << "\n";
    for (const std::string& line : outcome.notKept) context.out << line << "\n";
    if (!outcome.failure.empty()) {
        context.err << syncSummary(outcome, translate("quillory-cli", "sync again to do the rest")) << "\n";
        return 4;
    }
    context.out << syncSummary(outcome) << "\n";
    if (outcome.refusedRemovals > 0) {
        // Translators: %2 is how many the program removes without asking.
        context.err
            << "quillory-cli: "
            << countText("quillory-cli",
                         "%1 reminder is no longer on the calendar; that is too many to remove at once (more "
                         "than %2 or a fifth of the list). Nothing was removed; sync --allow-deletions "
                         "removes them",
                         "%1 reminders are no longer on the calendar; that is too many to remove at once "
                         "(more than %2 or a fifth of the list). Nothing was removed; sync --allow-deletions "
                         "removes them",
                         static_cast<unsigned long>(outcome.refusedRemovals),
                         {std::to_string(removalsWithoutAsking)})
            << "\n";
        return refusedRemovalStatus;
    }
    return 0;
}

}  // namespace

Run addSync(CLI::App& command) {
    auto options = std::make_shared<SyncCommandOptions>();
    addServerOptions(command, options->calendar);
    command.add_flag("--allow-deletions", options->allowDeletions,
                     translate("quillory-cli", "remove the reminders whose events are gone, however many"));
    return [options](Context& context) { return runSync(context, *options); };
}

}  // namespace quillory::cli
