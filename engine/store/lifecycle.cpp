#include "engine/store/lifecycle.h"

#include <filesystem>
#include <system_error>

#include "engine/language/translation.h"
#include "engine/ports/clock.h"
#include "engine/ports/dialogs.h"
#include "engine/record/text.h"
#include "engine/settings/storedsettings.h"
#include "engine/store/backups.h"
#include "engine/store/datafile.h"
#include "engine/store/exportimport.h"
#include "engine/store/fileplace.h"
#include "engine/store/notesbatch.h"

namespace quillory {

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    line.checkMode = !arguments.empty() && upperCaseAscii(arguments[0]) == "-C";
    line.reportNothingDue = arguments.size() >= 2 && upperCaseAscii(arguments[1]) == "-M";
    return line;
}

namespace {

// Copies the data file aside, beside any copy kept before, and says where, or that it could not be kept.
std::string keptAs(const std::filesystem::path& dataFile, const std::filesystem::path& wanted) {
    if (const auto copy = keepCopy(dataFile, wanted))
        return fillText(translate("message", "The file as it was is kept as %1."), {copy->string()});
    return fillText(translate("message", "The file as it was could not be copied to %1."), {wanted.string()});
}

bool emptyFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) == 0 &&
           !error;
}

}  // namespace

bool loadReminders(const DataFileAccess& data, const LocaleFormats& locale, int lastNumReminders) {
    const std::filesystem::path& dataFile = data.dataFilePath;
    // The backup the user picks replaces the table; start-up fills the list afterwards.
    const auto importBackup = [&data] { importRemindersDat(data, ImportSource::AutoBackup, {}); };
    // A link to a drive not mounted, a folder or a pipe is no missing file: a list written in
    // its place would hide the real one, so nothing is written to it.
    if (const std::string problem = unreadablePlace(dataFile); !problem.empty()) {
        // Translators: %1 is the data file, %2 why it cannot be reached ("it is a folder, not a file").
        const char* cannotReach = translate("message", "Quillory cannot reach its data file %1: %2.");
        data.dialogs.informationBox(fillText(cannotReach, {pathText(dataFile), problem}),
                                    translate("message", "Nothing is written to it in this run."));
        data.table.clear();
        data.table.append(sampleReminder());
        return false;
    }
    // A list the user emptied is written as an empty file: it is no damage, but the backups may
    // still hold what was deleted.
    if (emptyFile(dataFile)) {
        if (!listBackups(dataFile).empty() &&
            data.dialogs.askYesNo(
                fillText(translate("message", "The Quillory data file %1 holds no reminders."),
                         {pathText(dataFile)}),
                translate("message", "Do you want to restore reminders from an automatic backup?")))
            importBackup();
        if (data.table.numReminders() < 1) data.table.append(sampleReminder());
        return true;
    }
    // A data file the reader refuses counts as damaged: not only one whose version
    // cannot be found at all (an empty file, say), but also one whose bytes give a
    // version no data file has; either way its reminders cannot be loaded.
    std::error_code error;
    bool offered = false;
    ReadOutcome outcome = readReminders(data.table, dataFile);
    if (std::filesystem::exists(dataFile, error) && !isAcceptedVersion(outcome.version)) {
        offerRecovery(data, locale, importBackup);
        offered = true;
        // A recovery may have put a restored file in place: only then is the file read again.
        outcome = readReminders(data.table, dataFile);
    }
    const int loaded = data.table.numReminders();
    // Notes a crash left half put in place are settled against a data file read whole; with
    // reminders missing from the table, their notes stay for the user to find.
    if (!offered && outcome.accepted && !outcome.torn && !outcome.truncated)
        finishPendingNotes(data.table, dataFile, data.files);
    // The exit writes the table over the file: what it could not load is copied aside first.
    if (outcome.truncated) {
        const std::filesystem::path copy = wholeCopyPath(dataFile);
        data.dialogs.informationBox(
            // Translators: %2 says where the file as it was is kept.
            countText("message", "The data file holds %1 reminder. %2",
                      "The data file holds %1 reminders. %2", static_cast<unsigned long>(outcome.fileRecords),
                      {keptAs(dataFile, copy)}),
            countText("message", "Only the first %1 reminder was loaded.",
                      "Only the first %1 reminders were loaded.", static_cast<unsigned long>(maxReminders)));
    } else if (!offered && outcome.accepted && loaded > 0 && (outcome.torn || loaded < lastNumReminders)) {
        const std::filesystem::path copy = damagedCopyPath(dataFile);
        const auto count = static_cast<unsigned long>(loaded);
        std::string found;
        if (outcome.torn) {
            found = countText(
                "message", "The Quillory data file ends inside a record: %1 whole reminder was loaded.",
                "The Quillory data file ends inside a record: %1 whole reminders were loaded.", count);
        } else {
            // Translators: %2 is the number of reminders the data file held when the program last ended.
            found = countText("message",
                              "The Quillory data file holds %1 reminders, but %2 when Quillory last ended.",
                              "The Quillory data file holds %1 reminders, but %2 when Quillory last ended.",
                              count, {std::to_string(lastNumReminders)});
        }
        data.dialogs.informationBox(found, keptAs(dataFile, copy));
    }
    // A table that held more than four reminders at the last exit and is empty now
    // was lost; the user is asked once, not again after the damaged-file offer.
    if (!offered && lastNumReminders > 4 && data.table.numReminders() == 0)
        offerRecovery(data, locale, importBackup);
    if (data.table.numReminders() < 1) {
        data.table.clear();
        data.table.append(sampleReminder());
    }
    return true;
}

bool decideSaveOnExit(bool locationChanged, const Settings& settings, Dialogs& dialogs) {
    if (!locationChanged) return true;
    return dialogs.askYesNo(
        settings.separateUsers
            ? translate("message",
                        "Warning: Current reminders will be saved to your personal user folder "
                        "location.\r\rAre you sure you want to proceed with the save?")
            : translate("message",
                        "Warning: Current reminders will be saved to the shared user folder "
                        "location.\r\rAre you sure you want to proceed with the save?"));
}

void writeAtExit(const DataFileAccess& data, const Settings& settings, const ExitFlags& flags,
                 SettingsStore& store, const WindowPlacement& current) {
    if (flags.secondInstance) return;
    if (flags.saveOnExit)
        writeReminders(data.table, data.dataFilePath, data.clock.now(), data.files, data.dialogs);
    writeStoredSettings(store, settings, data.table.numReminders(), current, flags);
}

}  // namespace quillory
