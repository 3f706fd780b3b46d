// The window placement and the options in the settings store: the rules for
// reading them at start-up and writing them at exit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/ports/settingsstore.h"
#include "engine/settings/settings.h"

namespace quillory {

// A decimal integer as stored text: optional blanks before it, an optional sign
// and digits, nothing else, within the range of a 32-bit integer.
std::optional<std::int32_t> parseInteger(std::string_view text);

// Whether text is a time of day as the daily check stores it: "HH:MM", 00:00 to 23:59.
bool isDailyCheckTime(std::string_view text);

// How a stored value's text is read, and written back.
enum class ValueKind {
    Flag,        // "1" or "0"; on when the text begins with "1"
    ExactFlag,   // "1" or "0"; on only when the text is exactly "1"
    ListWidth,   // decimal; below 1 keeps the default, beyond the screen is the screen's width
    Text,        // as it stands; a missing value reads as empty
    DailyCheck,  // "HH:MM" or empty; any other text reads as off, a missing value keeps the default
    Count,       // the number of reminders, a 32-bit integer (perhaps written unsigned); else 0
    DayNumber,   // a 32-bit integer written only when positive; anything else reads as 0
    Maximised,   // the main window's MAX, a flag kept in the placement (read with it)
    Language,    // one of programLanguages' codes; anything else reads as empty (the desktop's), and
                 // empty is written only over a stored choice, so an untouched file never gets the key
};

// The languages the Options dialog offers, each named in its own language.
struct ProgramLanguage {
    std::string_view code;  // as stored, and as gettext knows the catalogue
    std::string_view name;  // UTF-8
};
inline constexpr ProgramLanguage programLanguages[] = {
    {"en", "English"},
    {"de", "Deutsch"},
    {"fr",
     "Fran\xC3\xA7"
     "ais"},
};

// Which writes a value belongs to.
enum class ValueGroup {
    Window,    // the main window's: a check, which shows no window, keeps what is stored
    Always,    // every run that writes the settings
    Dialog,    // only the Options dialog changes these, so a check leaves them to quillory-cli,
               // which may have changed them while the check ran
    Calendar,  // readCalendarSettings and writeCalendarSettings
};

using SettingsMember =
    std::variant<std::monostate, bool Settings::*, std::int32_t Settings::*, std::string Settings::*>;

// One value in the store: its name there, the member it is read into, how, and when it is written.
struct StoredValue {
    std::string_view key;
    SettingsMember member;
    ValueKind kind;
    ValueGroup group;
};

// Every option in the store (the defaults are Settings' own), in the order the exit writes them,
// after the main window's Left, Top, Width and Height. A new option is one line here.
inline const StoredValue storedValues[] = {
    {"StartWeekWithSunday", &Settings::startWeekWithSunday, ValueKind::Flag, ValueGroup::Window},
    {"UseList", &Settings::useList, ValueKind::Flag, ValueGroup::Window},
    {"MAX", std::monostate{}, ValueKind::Maximised, ValueGroup::Window},
    {"BottomRight", &Settings::bottomRight, ValueKind::Flag, ValueGroup::Window},
    {"DoNotDisplayOverFullscreen", &Settings::doNotDisplayOverFullScreen, ValueKind::Flag,
     ValueGroup::Window},
    {"RemFormWidth", &Settings::remFormWidth, ValueKind::ListWidth, ValueGroup::Always},
    {"SeparateUsers", &Settings::separateUsers, ValueKind::Flag, ValueGroup::Always},
    {"SpecifyLocation", &Settings::specifyLocation, ValueKind::Flag, ValueGroup::Always},
    {"SpecifiedLocation", &Settings::specifiedLocation, ValueKind::Text, ValueGroup::Always},
    {"LastNumReminders", &Settings::lastNumReminders, ValueKind::Count, ValueGroup::Always},
    {"LastCheckDay", &Settings::lastCheckDay, ValueKind::DayNumber, ValueGroup::Always},
    {"LargerList", &Settings::largerList, ValueKind::ExactFlag, ValueGroup::Always},
    {"DailyCheck", &Settings::dailyCheck, ValueKind::DailyCheck, ValueGroup::Dialog},
    {"DesktopNotifications", &Settings::desktopNotifications, ValueKind::ExactFlag, ValueGroup::Dialog},
    {"Language", &Settings::language, ValueKind::Language, ValueGroup::Dialog},
    {"CalendarAddress", &Settings::calendarAddress, ValueKind::Text, ValueGroup::Calendar},
    {"CalendarUser", &Settings::calendarUser, ValueKind::Text, ValueGroup::Calendar},
    {"PublishToCalendar", &Settings::publishToCalendar, ValueKind::ExactFlag, ValueGroup::Calendar},
};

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
void readStoredSettings(const SettingsStore& store, Settings& settings, WindowPlacement& placement,
                        int screenWidth, int screenHeight = noScreen);

// The language the user chose in Options, as readStoredSettings reads it: empty for the desktop's.
// The start reads it before the first text is translated.
std::string storedLanguage(const SettingsStore& store);

// Writes the options, the number of reminders and, unless in check mode, the
// placement of the main window as it is now. Writes nothing when the program runs
// from a removable drive.
void writeStoredSettings(SettingsStore& store, const Settings& settings, int numReminders,
                         const WindowPlacement& current, const ExitFlags& flags);

// The calendar server's address and user name and whether to publish, which only this version
// stores: read after readStoredSettings, written after writeStoredSettings (and, like it, not from a
// removable drive or by a refused second start).
void readCalendarSettings(const SettingsStore& store, Settings& settings);
void writeCalendarSettings(SettingsStore& store, const Settings& settings, const ExitFlags& flags);

}  // namespace quillory
