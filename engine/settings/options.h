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
class LocaleFormats;
struct DataFileAccess;

// The name of the log-on entry.
inline constexpr std::string_view runentryname = "Quillory";

// What the user confirmed in the dialog.
struct OptionsChoice {
    bool startwithwindows = false;
    bool UseList = true;
    bool LargerList = false;
    bool BottomRight = false;
    bool DoNotDisplayOverFullscreen = true;
    bool SeparateUsers = true;
    bool SpecifyLocation = false;
    std::string SpecifiedLocation;  // UTF-8 folder path
    std::string CalendarAddress;
    std::string CalendarUser;
    bool PublishToCalendar = false;
};

// What the Options command needs besides the settings and the data file.
struct OptionsServices {
    const SpecialFolders& folders;      // where choosedatafile looks for the data file
    AutostartEntries& autostart;        // the log-on entries
    ProgramLocation location;           // where the program runs from
    std::filesystem::path programfile;  // the log-on entry starts this file with -c
    // Refills the main list after the table was replaced by the file at the new location.
    std::function<void()> setupformdisplay;
};

// What a confirmation changed besides the settings and the data file.
struct OptionsApplied {
    bool startwithwindows = false;  // as ticked
    bool locationchanged = false;   // the folder of the data file changed: the exit asks before saving
};

// Stores a confirmed choice: the log-on entry, the options, and a change of data
// location (the reminders saved to the old file, then data.datafilepath moved and
// the file at the new place loaded, or the reminders written there). The locale
// dates a backup the load may restore.
OptionsApplied applyoptions(const OptionsChoice& choice, Settings& settings, const DataFileAccess& data,
                            const LocaleFormats& locale, const OptionsServices& services);

}  // namespace quillory
