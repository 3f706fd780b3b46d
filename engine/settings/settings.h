// The options and the window placement kept in the per-user settings store
// under the key path SOFTWARE\Brenvolt\Quillory, one member per stored value.
#pragma once

#include <cstdint>
#include <string>

namespace quillory {

struct WindowPlacement {
    bool MAX = false;  // open maximised
    bool hasLeft = false, hasTop = false, hasWidth = false, hasHeight = false;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

struct Settings {
    bool StartWeekWithSunday = false;
    bool BottomRight = false;
    bool DoNotDisplayOverFullscreen = true;
    bool LargerList = false;
    bool UseList = true;
    int RemFormWidth = 800;
    bool SeparateUsers = true;
    bool SpecifyLocation = false;
    std::string SpecifiedLocation;  // UTF-8 folder path
    std::int32_t LastNumReminders = 0;
    // The calendar server the reminders are published to; its password is in the desktop's secret store.
    std::string CalendarAddress;
    std::string CalendarUser;
    bool PublishToCalendar = false;
};

}  // namespace quillory
