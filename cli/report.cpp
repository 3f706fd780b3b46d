#include "cli/cli.h"
#include "engine/pages/report.h"

namespace quillory::cli {

// report --out FILE: report.html as the Report command writes it.
int runreport(Context& context, const std::vector<std::string>& args) {
    const std::string out = optionvalue(args, "--out");
    if (out.empty()) {
        context.err << "quillory-cli: report needs --out FILE\n";
        return 1;
    }
    if (!loadtable(context)) return 2;
    if (context.table.numreminders == 0) {
        context.err << "No reminders to report on\n";
        return 1;
    }
    if (!writereport(context.pages(), alphabeticalorder(context.table), out)) {
        context.err << "quillory-cli: cannot create " << out << "\n";
        return 1;
    }
    return 0;
}

}  // namespace quillory::cli
