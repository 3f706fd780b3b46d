#include "cli/cli.h"
#include "engine/ical/icalimport.h"
#include "engine/store/datafile.h"
#include "engine/store/notes.h"
#include "platform/durablefile.h"
#include "platform/icalmodule.h"

namespace quillory::cli {

namespace {

struct ImportOptions {
    std::string file;
    bool dryrun = false;
};

// import-ics FILE [--dry-run]: lists what the file adds and what it leaves out, and unless
// --dry-run adds those reminders and writes the data file.
int runimportics(Context& context, const ImportOptions& options) {
    const IcalModule* ical = icalmodule(context);
    if (ical == nullptr) return nomodulestatus;
    if (!loadtable(context)) return 2;
    // The whole file, as the notes are read.
    const std::optional<std::string> text = readnotesfile(options.file);
    if (!text) {
        context.err << "quillory-cli: cannot read " << options.file << "\n";
        return 2;
    }
    const IcalImport found = ical->readicalendar(*text, context.table);
    if (!found.error.empty()) {
        context.err << "quillory-cli: " << options.file << " is not an iCalendar file. " << found.error
                    << "\n";
        return 2;
    }
    for (const std::string& line : ical->importlisting(found, context.locale)) context.out << line << "\n";
    if (options.dryrun || found.added.empty()) return 0;
    DurableFileReplacer files;
    ical->addimported(context.table, context.datafile, files, found.added);
    return writefile(context.table, context.datafile, files, context.dialogs) ? 0 : 3;
}

}  // namespace

Run addimportics(CLI::App& command) {
    auto options = std::make_shared<ImportOptions>();
    command.add_option("FILE", options->file, "the iCalendar file to read")->type_name("FILE")->required();
    command.add_flag("--dry-run", options->dryrun, "only list what the file would add");
    return [options](Context& context) { return runimportics(context, *options); };
}

}  // namespace quillory::cli
