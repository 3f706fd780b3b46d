#include "engine/pages/report.h"

#include "cli/cli.h"
#include "engine/language/translation.h"
#include "engine/record/text.h"

namespace quillory::cli {

namespace {

// report --out FILE: report.html as the Report command writes it.
int runReport(Context& context, const std::string& out) {
    if (!loadTable(context)) return 2;
    if (context.table.numReminders() == 0) {
        context.err << translate("quillory-cli", "No reminders to report on") << "\n";
        return 1;
    }
    return pageStatus(context, writeReport(context.pages(), alphabeticalOrder(context.table), utf8Path(out)),
                      out, "quillory-cli: " + cannotCreateText(out));
}

}  // namespace

Run addReport(CLI::App& command) {
    auto out = std::make_shared<std::string>();
    command.add_option("--out", *out, translate("quillory-cli", "the page to write"))
        ->type_name("FILE")
        ->required();
    return [out](Context& context) { return runReport(context, *out); };
}

}  // namespace quillory::cli
