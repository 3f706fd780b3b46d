#include "engine/settings/registry.h"

#include <algorithm>
#include <limits>

namespace quillory {

namespace {

// Booleans read by their first character: a missing value keeps the default.
void readfirstcharacter(const SettingsStore& store, std::string_view name, bool& value) {
    if (const auto text = store.readtext(name)) value = !text->empty() && (*text)[0] == '1';
}

// Booleans read as exactly "1": a missing value keeps the default.
void readexactlyone(const SettingsStore& store, std::string_view name, bool& value) {
    if (const auto text = store.readtext(name)) value = *text == "1";
}

// An integer value; false when it is present but not an integer, which ends the reading.
bool readinteger(const SettingsStore& store, std::string_view name, int& value, bool* present = nullptr) {
    const auto text = store.readtext(name);
    if (!text) return true;
    const auto number = parseinteger(*text);
    if (!number) return false;
    value = *number;
    if (present) *present = true;
    return true;
}

// Window coordinates as the window systems keep them (16 bits on X11). A stored value
// outside them, or a size beyond the screen, was not written by a window of this program.
constexpr int mincoordinate = -32768;
constexpr int maxcoordinate = 32767;

// A placement value: like readinteger, but a value outside low to high is not applied and
// the placement keeps what it had (the centred window).
bool readplacement(const SettingsStore& store, std::string_view name, int& value, bool& present, int low,
                   int high) {
    int read = value;
    bool found = false;
    if (!readinteger(store, name, read, &found)) return false;
    if (found && read >= low && read <= high) {
        value = read;
        present = true;
    }
    return true;
}

const char* flag(bool value) {
    return value ? "1" : "0";
}

}  // namespace

std::optional<std::int32_t> parseinteger(std::string_view text) {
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

void readregistry(const SettingsStore& store, Settings& s, WindowPlacement& p, int screenwidth,
                  int screenheight) {
    if (!store.keyexists()) return;

    if (store.readtext("MAX") == std::optional<std::string>("1")) {
        p.MAX = true;
    } else {
        if (!readplacement(store, "Left", p.Left, p.hasLeft, mincoordinate, maxcoordinate)) return;
        if (!readplacement(store, "Top", p.Top, p.hasTop, mincoordinate, maxcoordinate)) return;
        int width = 0;
        bool haswidth = false;
        if (!readinteger(store, "Width", width, &haswidth)) return;
        if (haswidth) {
            if (width == screenwidth) {
                p.MAX = true;
            } else if (width >= 1 && width <= std::min(screenwidth, maxcoordinate)) {
                p.Width = width;
                p.hasWidth = true;
            }
        }
        if (!readplacement(store, "Height", p.Height, p.hasHeight, 1, std::min(screenheight, maxcoordinate)))
            return;
    }

    readfirstcharacter(store, "StartWeekWithSunday", s.StartWeekWithSunday);
    readfirstcharacter(store, "BottomRight", s.BottomRight);
    readfirstcharacter(store, "DoNotDisplayOverFullscreen", s.DoNotDisplayOverFullscreen);
    readexactlyone(store, "LargerList", s.LargerList);
    readfirstcharacter(store, "UseList", s.UseList);
    const int defaultremformwidth = s.RemFormWidth;
    if (!readinteger(store, "RemFormWidth", s.RemFormWidth)) return;
    if (s.RemFormWidth < 1) s.RemFormWidth = defaultremformwidth;  // no window is that narrow
    if (s.RemFormWidth > screenwidth) s.RemFormWidth = screenwidth;
    readfirstcharacter(store, "SeparateUsers", s.SeparateUsers);
    readfirstcharacter(store, "SpecifyLocation", s.SpecifyLocation);
    s.SpecifiedLocation = store.readtext("SpecifiedLocation").value_or(std::string());

    // Stored as a 32-bit integer; anything unreadable counts as 0. The value may
    // have been written unsigned, so the whole 32-bit range is taken.
    s.LastNumReminders = 0;
    if (const auto text = store.readtext("LastNumReminders")) {
        if (const auto number = parseinteger(*text)) {
            s.LastNumReminders = *number;
        } else if (text->size() == 10 && text->find_first_not_of("0123456789") == std::string::npos &&
                   *text <= "4294967295") {
            s.LastNumReminders = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::stoull(*text)));
        }
    }
}

void writeregistry(SettingsStore& store, const Settings& s, int numreminders, const WindowPlacement& current,
                   const ExitFlags& flags) {
    if (flags.removabledrive) return;
    if (!store.createkey()) return;
    if (!flags.checkmode) {
        store.writetext("Left", std::to_string(current.Left));
        store.writetext("Top", std::to_string(current.Top));
        store.writetext("Width", std::to_string(current.Width));
        store.writetext("Height", std::to_string(current.Height));
        store.writetext("StartWeekWithSunday", flag(s.StartWeekWithSunday));
        store.writetext("UseList", flag(s.UseList));
        store.writetext("MAX", flag(current.MAX));
        store.writetext("BottomRight", flag(s.BottomRight));
        store.writetext("DoNotDisplayOverFullscreen", flag(s.DoNotDisplayOverFullscreen));
    }
    store.writetext("RemFormWidth", std::to_string(s.RemFormWidth));
    store.writetext("SeparateUsers", flag(s.SeparateUsers));
    store.writetext("SpecifyLocation", flag(s.SpecifyLocation));
    store.writetext("SpecifiedLocation", s.SpecifiedLocation);
    store.writeinteger("LastNumReminders", numreminders);
    store.writetext("LargerList", flag(s.LargerList));
}

void readcalendarsettings(const SettingsStore& store, Settings& s) {
    if (!store.keyexists()) return;
    s.CalendarAddress = store.readtext("CalendarAddress").value_or(std::string());
    s.CalendarUser = store.readtext("CalendarUser").value_or(std::string());
    readexactlyone(store, "PublishToCalendar", s.PublishToCalendar);
}

void writecalendarsettings(SettingsStore& store, const Settings& s, const ExitFlags& flags) {
    if (flags.removabledrive || flags.secondinstance || !store.createkey()) return;
    store.writetext("CalendarAddress", s.CalendarAddress);
    store.writetext("CalendarUser", s.CalendarUser);
    store.writetext("PublishToCalendar", flag(s.PublishToCalendar));
}

}  // namespace quillory
