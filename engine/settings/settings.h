// The options and the window placement kept in the per-user settings store
// under the key path SOFTWARE\Brenvolt\Quillory, one member per stored value.
// A new option is a member of Settings (with its default), its line in
// storedValues (engine/settings/storedsettings.h) and its control in the Options dialog.
#pragma once

#include <cstdint>
#include <string>

namespace quillory {

struct WindowPlacement {
    bool max = false;  // open maximised
    bool hasLeft = false, hasTop = false, hasWidth = false, hasHeight = false;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Settings {
    bool startWeekWithSunday = false;
    bool bottomRight = false;
    bool doNotDisplayOverFullScreen = true;
    bool largerList = false;
    bool useList = true;
    int remFormWidth = 800;
    bool separateUsers = true;
    bool specifyLocation = false;
    std::string specifiedLocation;  // UTF-8 folder path
    std::int32_t lastNumReminders = 0;
    // The day of the last check as a day number; 0 when none was recorded.
    std::int32_t lastCheckDay = 0;
    // The calendar server the reminders are published to; its password is in the desktop's secret store.
    std::string calendarAddress;
    std::string calendarUser;
    bool publishToCalendar = false;
    // The check again every day at this time ("HH:MM"); empty when off. The timer itself lives
    // with the system's service manager (the DailyCheckTimer port).
    std::string dailyCheck;
    // A check that finds reminders due also tells the desktop's notification service.
    bool desktopNotifications = false;
    // The check at log-on: kept as the user's log-on entry (the autostart entries), not in the store.
    bool startWithWindows = false;
    // The language of the program's texts from its next start: a catalogue's name ("de", "fr"), "en" for
    // English; empty to follow the desktop's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
    std::string language;

    bool operator==(const Settings&) const = default;
};

}  // namespace quillory
