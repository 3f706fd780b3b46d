// dealt-with: ticks a reminder's entry as the box of the list window does, for the occurrence a
// check lists that day, and saves the data file.
#include <string>
#include <vector>

#include "cli/checkaccess.h"
#include "engine/check/duelist.h"
#include "engine/language/translation.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"

namespace quillory::cli {

namespace {

// The exit status when there is no entry to tick: no such reminder, several of that name, or not
// listed today.
constexpr int nothingToTickStatus = 9;

struct DealtWithOptions {
    int id = 0;
    std::string name;
};

// The table indices of the reminders the options name.
std::vector<int> named(const ReminderTable& table, const DealtWithOptions& options) {
    std::vector<int> found;
    for (int i = 1; i <= table.numReminders(); ++i) {
        const bool match = options.name.empty() ? table[i].id == options.id
                                                : cp1252ToUtf8(fieldText(table[i].name)) == options.name;
        if (match) found.push_back(i);
    }
    return found;
}

int runDealtWith(Context& context, const DealtWithOptions& options) {
    ProgramDataFile data(context);
    if (const int status = data.open()) return status;
    const std::string id = std::to_string(options.id);
    const std::vector<int> found = named(context.table, options);
    if (found.size() != 1) {
        const char* what =
            options.name.empty()
                ? (found.empty()
                       ? translate("quillory-cli", "no reminder has the id %1 (nothing was written)")
                       : translate("quillory-cli", "several reminders have the id %1 (nothing was written)"))
            : found.empty()
                ? translate("quillory-cli", "no reminder is named %1 (nothing was written)")
                : translate("quillory-cli", "several reminders are named %1; use --id (nothing was written)");
        context.err << "quillory-cli: " << fillText(what, {options.name.empty() ? id : options.name}) << "\n";
        return nothingToTickStatus;
    }
    // The reminder as the day's check lists it: only a listed entry has a box to tick.
    const int item = found.front();
    DueList dueList;
    const DueAnswer answer = dueList.checkReminder(context.rule, item, context.clock.now());
    if (dueList.count() == 0) {
        const char* what =
            options.name.empty()
                ? translate("quillory-cli",
                            "the reminder with the id %1 is not listed today: nothing to tick (nothing was "
                            "written)")
                : translate("quillory-cli", "%1 is not listed today: nothing to tick (nothing was written)");
        context.err << "quillory-cli: " << fillText(what, {options.name.empty() ? id : options.name}) << "\n";
        return nothingToTickStatus;
    }
    markDealtWith(context.table, item, context.clock.now());
    if (const int status = data.save(false)) return status;
    const double occurrence = answer.days < 0 ? answer.prevDueDate : answer.nextDueDate;
    context.out << cp1252ToUtf8(fieldText(context.table[item].name)) << '\t' << isoDate(occurrence) << '\n';
    return 0;
}

}  // namespace

Run addDealtWith(CLI::App& command) {
    auto options = std::make_shared<DealtWithOptions>();
    CLI::Option* id =
        command.add_option("--id", options->id, translate("quillory-cli", "the reminder with this id"))
            ->type_name("N");
    CLI::Option* name =
        command
            .add_option("--name", options->name, translate("quillory-cli", "the one reminder with this name"))
            ->type_name("NAME");
    id->excludes(name);
    command.require_option(1);
    return [options](Context& context) { return runDealtWith(context, *options); };
}

}  // namespace quillory::cli
