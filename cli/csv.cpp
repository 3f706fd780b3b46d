#include "cli/cli.h"
#include "engine/language/translation.h"
#include "engine/store/csvexport.h"

namespace quillory::cli {

namespace {

// The CSV export without its dialogs: the same bytes, with the notes from the
// notes folder beside the data file, written to the file named by --out.
int runCsv(Context& context, const std::string& out) {
    if (!loadTable(context)) return 2;
    return writeOutFile(context, out, reminderCsv(context.table, context.locale, context.dataFile));
}

}  // namespace

Run addCsv(CLI::App& command) {
    auto out = std::make_shared<std::string>();
    command.add_option("--out", *out, translate("quillory-cli", "the CSV file to write"))
        ->type_name("FILE")
        ->required();
    return [out](Context& context) { return runCsv(context, *out); };
}

}  // namespace quillory::cli
