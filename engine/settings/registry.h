// The window placement and the options in the settings store: the rules for
// reading them at start-up and writing them at exit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ports/settingsstore.h"
#include "engine/settings/settings.h"

namespace quillory {

// A decimal integer as stored text: optional blanks before it, an optional sign
// and digits, nothing else, within the range of a 32-bit integer.
std::optional<std::int32_t> parseInteger(std::string_view text);

// Whether text is a time of day as the daily check stores it: "HH:MM", 00:00 to 23:59.
bool isDailyCheckTime(std::string_view text);

// How the run went, for the writes at its end.
struct ExitFlags {
    bool checkMode = false;       // no window was shown: its placement and options stay as stored
    bool removableDrive = false;  // nothing is stored on the machine
    bool secondInstance = false;  // a refused second start writes nothing at all
    bool saveOnExit = true;       // the data file is written
};

// No screen to bound the stored sizes by (a program without windows).
inline constexpr int noScreen = 1 << 30;

// Reads the placement and every option into settings and placement.
// A missing key leaves the defaults; a value that is not an integer keeps its
// default and the reading goes on. screenWidth bounds remFormWidth and a Width equal to it means
// "open maximised". A position beyond what a window system takes, or a size of
// less than 1 or larger than the screen, is not applied: the placement keeps the
// value it had. A remFormWidth below 1 keeps the default.
void readRegistry(const SettingsStore& store, Settings& settings, WindowPlacement& placement, int screenWidth,
                  int screenHeight = noScreen);

// Writes the options, the number of reminders and, unless in check mode, the
// placement of the main window as it is now. Writes nothing when the program runs
// from a removable drive.
void writeRegistry(SettingsStore& store, const Settings& settings, int numReminders,
                   const WindowPlacement& current, const ExitFlags& flags);

// The calendar server's address and user name and whether to publish, which only this version
// stores: read after readRegistry, written after writeRegistry (and, like it, not from a removable
// drive or by a refused second start).
void readCalendarSettings(const SettingsStore& store, Settings& settings);
void writeCalendarSettings(SettingsStore& store, const Settings& settings, const ExitFlags& flags);

}  // namespace quillory
