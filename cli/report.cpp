#include "engine/pages/report.h"

#include "cli/cli.h"
#include "engine/record/text.h"

namespace quillory::cli {

namespace {

// report --out FILE: report.html as the Report command writes it.
int runreport(Context& context, const std::string& out) {
    if (!loadtable(context)) return 2;
    if (context.table.numreminders == 0) {
        context.err << "No reminders to report on\n";
        return 1;
    }
    return pagestatus(context, writereport(context.pages(), alphabeticalorder(context.table), utf8path(out)),
                      out, "quillory-cli: cannot create " + out);
}

}  // namespace

Run addreport(CLI::App& command) {
    auto out = std::make_shared<std::string>();
    command.add_option("--out", *out, "the page to write")->type_name("FILE")->required();
    return [out](Context& context) { return runreport(context, *out); };
}

}  // namespace quillory::cli
