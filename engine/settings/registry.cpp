#include "engine/settings/registry.h"

#include <algorithm>
#include <limits>

namespace quillory {

namespace {

// Booleans read by their first character: a missing value keeps the default.
void readFirstCharacter(const SettingsStore& store, std::string_view name, bool& value) {
    if (const auto text = store.readText(name)) value = !text->empty() && (*text)[0] == '1';
}

// Booleans read as exactly "1": a missing value keeps the default.
void readExactlyOne(const SettingsStore& store, std::string_view name, bool& value) {
    if (const auto text = store.readText(name)) value = *text == "1";
}

// An integer value. One that is missing or not an integer (a damaged or hand-edited file) keeps
// the default, and the values after it are still read: the data folder must never be lost to a
// bad window size.
void readInteger(const SettingsStore& store, std::string_view name, int& value, bool* present = nullptr) {
    const auto text = store.readText(name);
    if (!text) return;
    const auto number = parseInteger(*text);
    if (!number) return;
    value = *number;
    if (present) *present = true;
}

// Window coordinates as the window systems keep them (16 bits on X11). A stored value
// outside them, or a size beyond the screen, was not written by a window of this program.
constexpr int minCoordinate = -32768;
constexpr int maxCoordinate = 32767;

// A placement value: like readInteger, but a value outside low to high is not applied and
// the placement keeps what it had (the centred window).
void readPlacement(const SettingsStore& store, std::string_view name, int& value, bool& present, int low,
                   int high) {
    int read = value;
    bool found = false;
    readInteger(store, name, read, &found);
    if (found && read >= low && read <= high) {
        value = read;
        present = true;
    }
}

const char* flag(bool value) {
    return value ? "1" : "0";
}

}  // namespace

bool isDailyCheckTime(std::string_view t) {
    const auto digit = [&](std::size_t k) { return t[k] >= '0' && t[k] <= '9'; };
    if (t.size() != 5 || t[2] != ':' || !digit(0) || !digit(1) || !digit(3) || !digit(4)) return false;
    return (t[0] - '0') * 10 + (t[1] - '0') < 24 && t[3] < '6';
}

std::optional<std::int32_t> parseInteger(std::string_view text) {
    std::size_t k = 0;
    while (k < text.size() && text[k] == ' ') ++k;
    bool negative = false;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) negative = text[k++] == '-';
    if (k == text.size()) return std::nullopt;
    std::int64_t magnitude = 0;
    for (; k < text.size(); ++k) {
        const char c = text[k];
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

void readRegistry(const SettingsStore& store, Settings& s, WindowPlacement& p, int screenWidth,
                  int screenHeight) {
    if (!store.keyExists()) return;

    if (store.readText("MAX") == std::optional<std::string>("1")) {
        p.max = true;
    } else {
        readPlacement(store, "Left", p.left, p.hasLeft, minCoordinate, maxCoordinate);
        readPlacement(store, "Top", p.top, p.hasTop, minCoordinate, maxCoordinate);
        int width = 0;
        bool hasWidth = false;
        readInteger(store, "Width", width, &hasWidth);
        if (hasWidth) {
            if (width == screenWidth) {
                p.max = true;
            } else if (width >= 1 && width <= std::min(screenWidth, maxCoordinate)) {
                p.width = width;
                p.hasWidth = true;
            }
        }
        readPlacement(store, "Height", p.height, p.hasHeight, 1, std::min(screenHeight, maxCoordinate));
    }

    readFirstCharacter(store, "StartWeekWithSunday", s.startWeekWithSunday);
    readFirstCharacter(store, "BottomRight", s.bottomRight);
    readFirstCharacter(store, "DoNotDisplayOverFullscreen", s.doNotDisplayOverFullScreen);
    readExactlyOne(store, "LargerList", s.largerList);
    readFirstCharacter(store, "UseList", s.useList);
    const int defaultremformwidth = s.remFormWidth;
    readInteger(store, "RemFormWidth", s.remFormWidth);
    if (s.remFormWidth < 1) s.remFormWidth = defaultremformwidth;  // no window is that narrow
    if (s.remFormWidth > screenWidth) s.remFormWidth = screenWidth;
    readFirstCharacter(store, "SeparateUsers", s.separateUsers);
    // A time that is not HH:MM was not written by this program: the check stays off.
    if (const auto time = store.readText("DailyCheck")) s.dailyCheck = isDailyCheckTime(*time) ? *time : "";
    readExactlyOne(store, "DesktopNotifications", s.desktopNotifications);
    readFirstCharacter(store, "SpecifyLocation", s.specifyLocation);
    s.specifiedLocation = store.readText("SpecifiedLocation").value_or(std::string());

    // Stored as a 32-bit integer; anything unreadable counts as 0. The value may
    // have been written unsigned, so the whole 32-bit range is taken.
    s.lastNumReminders = 0;
    if (const auto text = store.readText("LastNumReminders")) {
        if (const auto number = parseInteger(*text)) {
            s.lastNumReminders = *number;
        } else if (text->size() == 10 && text->find_first_not_of("0123456789") == std::string::npos &&
                   *text <= "4294967295") {
            s.lastNumReminders = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::stoull(*text)));
        }
    }
    // A day number; anything unreadable or before the first day counts as no check recorded.
    s.lastCheckDay = 0;
    if (const auto text = store.readText("LastCheckDay"))
        if (const auto number = parseInteger(*text); number && *number > 0) s.lastCheckDay = *number;
}

void writeRegistry(SettingsStore& store, const Settings& s, int numReminders, const WindowPlacement& current,
                   const ExitFlags& flags) {
    if (flags.removableDrive) return;
    if (!store.createKey()) return;
    if (!flags.checkMode) {
        store.writeText("Left", std::to_string(current.left));
        store.writeText("Top", std::to_string(current.top));
        store.writeText("Width", std::to_string(current.width));
        store.writeText("Height", std::to_string(current.height));
        store.writeText("StartWeekWithSunday", flag(s.startWeekWithSunday));
        store.writeText("UseList", flag(s.useList));
        store.writeText("MAX", flag(current.max));
        store.writeText("BottomRight", flag(s.bottomRight));
        store.writeText("DoNotDisplayOverFullscreen", flag(s.doNotDisplayOverFullScreen));
    }
    store.writeText("RemFormWidth", std::to_string(s.remFormWidth));
    store.writeText("SeparateUsers", flag(s.separateUsers));
    store.writeText("SpecifyLocation", flag(s.specifyLocation));
    store.writeText("SpecifiedLocation", s.specifiedLocation);
    store.writeInteger("LastNumReminders", numReminders);
    if (s.lastCheckDay > 0) store.writeInteger("LastCheckDay", s.lastCheckDay);
    store.writeText("LargerList", flag(s.largerList));
    // Only the Options dialog changes these, so a check leaves them to quillory-cli, which may have
    // changed the daily check while the check ran.
    if (!flags.checkMode) {
        store.writeText("DailyCheck", s.dailyCheck);
        store.writeText("DesktopNotifications", flag(s.desktopNotifications));
    }
}

void readCalendarSettings(const SettingsStore& store, Settings& s) {
    if (!store.keyExists()) return;
    s.calendarAddress = store.readText("CalendarAddress").value_or(std::string());
    s.calendarUser = store.readText("CalendarUser").value_or(std::string());
    readExactlyOne(store, "PublishToCalendar", s.publishToCalendar);
}

void writeCalendarSettings(SettingsStore& store, const Settings& s, const ExitFlags& flags) {
    if (flags.removableDrive || flags.secondInstance || !store.createKey()) return;
    store.writeText("CalendarAddress", s.calendarAddress);
    store.writeText("CalendarUser", s.calendarUser);
    store.writeText("PublishToCalendar", flag(s.publishToCalendar));
}

}  // namespace quillory
