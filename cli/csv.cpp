#include "cli/cli.h"
#include "engine/store/csvexport.h"

namespace quillory::cli {

// The CSV export without its dialogs: the same bytes, with the notes from the
// notes folder beside the data file, written to the file named by --out.
int runcsv(Context& context, const std::vector<std::string>& args) {
    const std::string out = optionvalue(args, "--out");
    if (out.empty()) {
        context.err << "quillory-cli: csv wants --out FILE\n";
        return 1;
    }
    if (!loadtable(context)) return 2;
    switch (writecsvfile(out, remindercsv(context.table, context.locale, context.datafile))) {
        case CsvWrite::cannotcreate:
            context.err << "quillory-cli: cannot create " << out << "\n";
            return 3;
        case CsvWrite::writeerror:
            context.err << "quillory-cli: error writing " << out << "\n";
            return 3;
        case CsvWrite::written:
            break;
    }
    return 0;
}

}  // namespace quillory::cli
