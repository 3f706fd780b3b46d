#include "engine/store/lifecycle.h"

#include <filesystem>
#include <system_error>

#include "engine/ports/clock.h"
#include "engine/ports/dialogs.h"
#include "engine/record/text.h"
#include "engine/settings/registry.h"
#include "engine/store/backups.h"
#include "engine/store/datafile.h"
#include "engine/store/exportimport.h"

namespace quillory {

CommandLine parsecommandline(const std::vector<std::string>& arguments) {
    CommandLine line;
    line.checkmode = !arguments.empty() && uppercaseascii(arguments[0]) == "-C";
    line.reportnothingdue = arguments.size() >= 2 && uppercaseascii(arguments[1]) == "-M";
    return line;
}

namespace {

// Copies the data file aside and says where, or that it could not be kept.
std::string keptas(const std::filesystem::path& datafile, const std::filesystem::path& copy) {
    return keepcopy(datafile, copy) ? "The file as it was is kept as " + copy.string() + "."
                                    : "The file as it was could not be copied to " + copy.string() + ".";
}

}  // namespace

void loadreminders(const DataFileAccess& data, const LocaleFormats& locale, int lastnumreminders) {
    const std::filesystem::path& datafile = data.datafilepath;
    // The backup the user picks replaces the table; start-up fills the list afterwards.
    const auto importbackup = [&data] { importremindersdat(data, ImportSource::autobackup, {}); };
    // A data file the reader refuses counts as damaged: not only one whose version
    // cannot be found at all (an empty file, say), but also one whose bytes give a
    // version no data file has; either way its reminders cannot be loaded.
    std::error_code error;
    bool offered = false;
    const DataFileRead read = readdatafileinto(data.table, datafile);
    if (std::filesystem::exists(datafile, error) && !isacceptedversion(read.version)) {
        offerrecovery(data, locale, importbackup);
        offered = true;
    }
    // A recovery may have put a restored file in place: only then is the file read again.
    const ReadOutcome outcome = offered ? readreminders(data.table, datafile) : read.outcome;
    const int loaded = data.table.numreminders;
    // The exit writes the table over the file: what it could not load is copied aside first.
    if (outcome.truncated) {
        const std::filesystem::path copy = wholecopypath(datafile);
        data.dialogs.informationbox("The data file holds " + std::to_string(outcome.filerecords) +
                                        " reminders. " + keptas(datafile, copy),
                                    "Only the first 2000 reminders were loaded.");
    } else if (!offered && outcome.accepted && loaded > 0 && (outcome.torn || loaded < lastnumreminders)) {
        const std::filesystem::path copy = damagedcopypath(datafile);
        const std::string found =
            outcome.torn ? "The Quillory data file ends inside a record: " + std::to_string(loaded) +
                               (loaded == 1 ? " whole reminder was loaded." : " whole reminders were loaded.")
                         : "The Quillory data file holds " + std::to_string(loaded) + " reminders, but " +
                               std::to_string(lastnumreminders) + " when Quillory last ended.";
        data.dialogs.informationbox(found, keptas(datafile, copy));
    }
    // A table that held more than four reminders at the last exit and is empty now
    // was lost; the user is asked once, not again after the damaged-file offer.
    if (!offered && lastnumreminders > 4 && data.table.numreminders == 0)
        offerrecovery(data, locale, importbackup);
    if (data.table.numreminders < 1) {
        data.table.clear();
        data.table.append(samplereminder());
    }
}

bool decidesaveonexit(bool locationchanged, const Settings& settings, Dialogs& dialogs) {
    if (!locationchanged) return true;
    const char* where = settings.SeparateUsers ? "your personal user folder" : "the shared user folder";
    return dialogs.askyesno(std::string("Warning: Current reminders will be saved to ") + where +
                            " location.\r\rAre you sure you want to proceed with the save?");
}

void writeatexit(const DataFileAccess& data, const Settings& settings, const ExitFlags& flags,
                 SettingsStore& store, const WindowPlacement& current) {
    if (flags.secondinstance) return;
    if (flags.saveonexit)
        writereminders(data.table, data.datafilepath, data.clock.now(), data.files, data.dialogs);
    writeregistry(store, settings, data.table.numreminders, current, flags);
}

}  // namespace quillory
