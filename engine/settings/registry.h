// The settings store: the window placement and the options kept per user under
// the key path SOFTWARE\Brenvolt\Quillory, and the rules for reading them at
// start-up and writing them at exit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/settings/settings.h"

namespace quillory {

// The key path, the namespace of every value in the store.
inline constexpr std::string_view settingsKeyPath = "SOFTWARE\\Brenvolt\\Quillory";

// One key of named text and 32-bit integer values.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Opens the key for reading without creating it: false when it does not exist.
    virtual bool keyExists() const = 0;
    // The value as stored (an integer value reads as its decimal text); nothing when missing.
    virtual std::optional<std::string> readText(std::string_view name) const = 0;
    // Opens the key for writing, creating it when needed; false when that fails.
    virtual bool createKey() = 0;
    virtual void writeText(std::string_view name, std::string_view value) = 0;
    virtual void writeInteger(std::string_view name, std::int32_t value) = 0;
};

// A decimal integer as stored text: optional blanks before it, an optional sign
// and digits, nothing else, within the range of a 32-bit integer.
std::optional<std::int32_t> parseInteger(std::string_view text);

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
// A missing key leaves the defaults; a value that is not an integer ends the
// reading there. screenWidth bounds remFormWidth and a Width equal to it means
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
