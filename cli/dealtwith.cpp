// dealt-with: ticks a reminder's entry as the box of the list window does, for the occurrence a
// check lists that day, and saves the data file.
#include <string>
#include <vector>

#include "cli/checkaccess.h"
#include "engine/check/duelist.h"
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
        const std::string what =
            options.name.empty()
                ? (found.empty() ? "no reminder has the id " : "several reminders have the id ") + id
                : (found.empty() ? "no reminder is named " : "several reminders are named ") + options.name +
                      (found.empty() ? "" : "; use --id");
        context.err << "quillory-cli: " << what << " (nothing was written)\n";
        return nothingToTickStatus;
    }
    // The reminder as the day's check lists it: only a listed entry has a box to tick.
    const int item = found.front();
    DueList dueList;
    const DueAnswer answer = dueList.checkReminder(context.rule, item, context.clock.now());
    if (dueList.count() == 0) {
        context.err << "quillory-cli: "
                    << (options.name.empty() ? "the reminder with the id " + id : options.name)
                    << " is not listed today: nothing to tick (nothing was written)\n";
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
    CLI::Option* id = command.add_option("--id", options->id, "the reminder with this id")->type_name("N");
    CLI::Option* name =
        command.add_option("--name", options->name, "the one reminder with this name")->type_name("NAME");
    id->excludes(name);
    command.require_option(1);
    return [options](Context& context) { return runDealtWith(context, *options); };
}

}  // namespace quillory::cli
