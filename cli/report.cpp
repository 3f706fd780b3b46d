#include <system_error>

#include "cli/cli.h"
#include "reports/report.h"

namespace quillory::cli {

void ensureexefolder(Context& context) {
    if (!context.state.flags.exefolder.empty()) return;
    // The pictures and link files are looked up where the programs are installed.
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) context.state.flags.exefolder = self.parent_path();
}

// report --out FILE: report.html as the Report command writes it.
int runreport(Context& context, const std::vector<std::string>& args) {
    const std::string out = optionvalue(args, "--out");
    if (out.empty()) {
        context.err << "quillory-cli: report needs --out FILE\n";
        return 1;
    }
    if (!loadtable(context)) return 2;
    ensureexefolder(context);
    if (context.state.table.numreminders == 0) {
        context.err << "No reminders to report on\n";
        return 1;
    }
    if (!writereport(context.state, alphabeticalorder(context.state.table), out)) {
        context.err << "quillory-cli: cannot create " << out << "\n";
        return 1;
    }
    return 0;
}

}  // namespace quillory::cli
