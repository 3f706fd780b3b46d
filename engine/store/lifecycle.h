// The rules of one run that need no window: the command line, loading the table
// at start-up, the save-location question before ending and the writes at exit.
#pragma once

#include <string>
#include <vector>

#include "engine/language/translation.h"
#include "engine/settings/settings.h"
#include "engine/settings/storedsettings.h"
#include "engine/store/datafileaccess.h"

namespace quillory {

class Dialogs;
class LocaleFormats;

struct CommandLine {
    bool checkMode = false;
    bool reportNothingDue = false;  // read whatever the first switch, but only a check uses it
};

// "-c" first: check mode; "-m" second: say so when nothing is due. Case does not matter.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The message a refused second instance shows, in English: translate("message", secondInstanceText).
inline constexpr const char* secondInstanceText =
    catalogueText("message", "Please close the other instance of Quillory\rbefore opening another instance.")
        .text;
// A second plain start while a check waits for a full-screen program to close (the same).
inline constexpr const char* waitingForFullScreenText =
    catalogueText("message",
                  "Quillory is waiting for the full-screen program to close before it shows your reminders.")
        .text;

// Loads the data file at data.dataFilePath into the table; an empty table gets
// the sample reminder. lastNumReminders, the count stored at the last exit, tells
// a lost table from a new one. False when the data file cannot be reached (a folder, a pipe, a
// link that leads nowhere): the user is told, and the run must write nothing to it.
bool loadReminders(const DataFileAccess& data, const LocaleFormats& locale, int lastNumReminders);

// The part of the close query after the editor has let go: whether to save at exit.
// When the data location changed in this run, the user is asked.
bool decideSaveOnExit(bool locationChanged, const Settings& settings, Dialogs& dialogs);

// The writes at exit: the data file (unless declined) and the settings.
// Nothing at all after a refused second instance.
void writeAtExit(const DataFileAccess& data, const Settings& settings, const ExitFlags& flags,
                 SettingsStore& store, const WindowPlacement& current);

}  // namespace quillory
