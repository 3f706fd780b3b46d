// check: a check of the program from a terminal. It settles every reminder's marks, marks the ones
// it lists as pending, records the day of the check and saves the data file as the program does,
// then prints the due list as due does. It never talks to a calendar server.
#include "cli/checkaccess.h"
#include "cli/dueprint.h"
#include "engine/check/duelist.h"
#include "engine/record/dates.h"

namespace quillory::cli {

namespace {

int runCheck(Context& context, const DueOptions& options) {
    ProgramDataFile data(context);
    if (const int status = data.open()) return status;
    DueList dueList;
    dueList.collect(context.rule, context.clock);
    if (const int status = data.save(true)) return status;
    printDueList(context, dueList, options);
    return 0;
}

}  // namespace

Run addCheck(CLI::App& command) {
    auto options = addDueOptions(command);
    return [options](Context& context) { return runCheck(context, *options); };
}

}  // namespace quillory::cli
