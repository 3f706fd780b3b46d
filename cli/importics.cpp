#include "cli/cli.h"
#include "engine/ical/icalimport.h"
#include "engine/store/datafile.h"
#include "engine/store/notes.h"
#include "platform/durablefile.h"

namespace quillory::cli {

// import-ics FILE [--dry-run]: lists what the file adds and what it leaves out, and unless
// --dry-run adds those reminders and writes the data file.
int runimportics(Context& context, const std::vector<std::string>& args) {
    std::string file;
    for (const std::string& a : args)
        if (a != "--dry-run") file = a;
    if (file.empty()) {
        context.err << "quillory-cli: import-ics wants FILE\n";
        return 1;
    }
    if (!loadtable(context)) return 2;
    // The whole file, as the notes are read.
    const std::optional<std::string> text = readnotesfile(file);
    if (!text) {
        context.err << "quillory-cli: cannot read " << file << "\n";
        return 2;
    }
    const IcalImport found = readicalendar(*text, context.table);
    if (!found.error.empty()) {
        context.err << "quillory-cli: " << file << " is not an iCalendar file. " << found.error << "\n";
        return 2;
    }
    for (const std::string& line : importlisting(found, context.locale)) context.out << line << "\n";
    if (hasflag(args, "--dry-run") || found.added.empty()) return 0;
    DurableFileReplacer files;
    addimported(context.table, context.datafile, files, found.added);
    return writefile(context.table, context.datafile, files, context.dialogs) ? 0 : 3;
}

}  // namespace quillory::cli
