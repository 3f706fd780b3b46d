#include "cli/cli.h"
#include "engine/store/csvexport.h"

namespace quillory::cli {

namespace {

// The CSV export without its dialogs: the same bytes, with the notes from the
// notes folder beside the data file, written to the file named by --out.
int runcsv(Context& context, const std::string& out) {
    if (!loadtable(context)) return 2;
    return writeoutfile(context, out, remindercsv(context.table, context.locale, context.datafile));
}

}  // namespace

Run addcsv(CLI::App& command) {
    auto out = std::make_shared<std::string>();
    command.add_option("--out", *out, "the CSV file to write")->type_name("FILE")->required();
    return [out](Context& context) { return runcsv(context, *out); };
}

}  // namespace quillory::cli
