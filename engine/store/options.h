// The options the Options dialog confirms, and how they are applied: the log-on
// entry, the presentation settings and a move to another data location.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/settings/datalocation.h"
#include "engine/settings/settings.h"

namespace quillory {

class AutostartEntries;
class DailyCheckTimer;
class LocaleFormats;
struct DataFileAccess;

// The name of the log-on entry.
inline constexpr std::string_view runEntryName = "Quillory";

// What the Options command needs besides the settings and the data file.
struct OptionsServices {
    const SpecialFolders& folders;      // where chooseDataFile looks for the data file
    AutostartEntries& autostart;        // the log-on entries
    DailyCheckTimer& dailyCheck;        // the check again every day
    ProgramLocation location;           // where the program runs from
    std::filesystem::path programFile;  // the log-on entry starts this file with -c
    // Refills the main list after the table was replaced by the file at the new location.
    std::function<void()> setupFormDisplay;
};

// What a confirmation changed besides the settings and the data file.
struct OptionsApplied {
    bool locationChanged = false;  // the folder of the data file changed: the exit asks before saving
};

// Stores a confirmed choice (settings as they were, with the options the user chose):
// the log-on entry, the daily check (only when its time changed), the options, and a change of data location
// (the reminders saved to the old file, then data.dataFilePath moved and the file at the new place loaded, or
// the reminders written there). The locale dates a backup the load may restore.
OptionsApplied applyOptions(const Settings& chosen, Settings& settings, const DataFileAccess& data,
                            const LocaleFormats& locale, const OptionsServices& services);

}  // namespace quillory
