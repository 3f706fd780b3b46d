#include <filesystem>
#include <system_error>

#include "cli/cli.h"
#include "engine/ical/calendarfile.h"
#include "engine/ical/icalimport.h"
#include "engine/language/translation.h"
#include "engine/ports/icalmodule.h"
#include "engine/record/text.h"
#include "engine/store/datafile.h"
#include "engine/store/notes.h"
#include "engine/store/notesbatch.h"
#include "platform/durablefile.h"

namespace quillory::cli {

namespace {

struct ImportOptions {
    std::string file;
    bool dryRun = false;
};

// import-ics FILE [--dry-run]: lists what the file adds and what it leaves out, and unless
// --dry-run adds those reminders and writes the data file (making it when there is none yet).
int runImportIcs(Context& context, const ImportOptions& options) {
    const IcalModule* ical = icalModule(context);
    if (ical == nullptr) return noModuleStatus;
    // A data file not yet there (in a folder that is) or still empty starts a new list, as the
    // program's first start does; any other file must be one the program reads.
    std::error_code error;
    const std::filesystem::path folder =
        context.dataFile.has_parent_path() ? context.dataFile.parent_path() : std::filesystem::path(".");
    // Nothing at all: a link that leads nowhere is a data file that cannot be reached, not a new list.
    const bool nothingThere = std::filesystem::symlink_status(context.dataFile, error).type() ==
                              std::filesystem::file_type::not_found;
    const auto status = std::filesystem::status(context.dataFile, error);
    const bool newList = (nothingThere && std::filesystem::is_directory(folder, error)) ||
                         (std::filesystem::is_regular_file(status) &&
                          std::filesystem::file_size(context.dataFile, error) == 0 && !error);
    if (newList) {
        context.table.clear();
    } else if (!loadTable(context)) {
        return 2;
    }
    const CalendarFile file = readCalendarFile(options.file);
    if (!file.problem.empty()) {
        context.err << "quillory-cli: "
                    << fillText(translate("quillory-cli", "cannot read %1: %2"), {options.file, file.problem})
                    << "\n";
        return 2;
    }
    const IcalImport found = ical->readICalendar(file.text, context.table, wholeDay(context.clock.now()));
    if (!found.error.empty()) {
        // Translators: %2 is the iCalendar reader's account of what is wrong.
        context.err << "quillory-cli: "
                    << fillText(translate("quillory-cli", "%1 is not an iCalendar file. %2"),
                                {options.file, found.error})
                    << "\n";
        return 2;
    }
    for (const std::string& line : ical->importListing(found, context.locale)) context.out << line << "\n";
    if (options.dryRun || found.added.empty()) return 0;
    // Notes an earlier writer left half put in place are settled before new ones are added.
    DurableFileReplacer files;
    finishPendingNotes(context.table, context.dataFile, files);
    const ImportWrite written =
        ical->addImported(context.table, context.dataFile, files, context.dialogs, found.added);
    for (const std::string& name : written.notesNotWritten)
        context.err << "quillory-cli: "
                    << fillText(translate("quillory-cli", "cannot write the notes of \"%1\" in %2"),
                                {cp1252ToUtf8(name), pathText(notesFolder(context.dataFile))})
                    << "\n";
    return written.dataFileWritten && written.notesNotWritten.empty() ? 0 : 3;
}

}  // namespace

Run addImportIcs(CLI::App& command) {
    auto options = std::make_shared<ImportOptions>();
    command.add_option("FILE", options->file, translate("quillory-cli", "the iCalendar file to read"))
        ->type_name("FILE")
        ->required();
    command.add_flag("--dry-run", options->dryRun,
                     translate("quillory-cli", "only list what the file would add"));
    return [options](Context& context) { return runImportIcs(context, *options); };
}

}  // namespace quillory::cli
