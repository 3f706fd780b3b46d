#include "engine/settings/storedsettings.h"

#include <algorithm>
#include <limits>

namespace quillory {

namespace {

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

namespace {

void readValue(const SettingsStore& store, const StoredValue& value, Settings& s, int screenWidth) {
    if (value.kind == ValueKind::Maximised) return;  // read with the placement
    const std::optional<std::string> text = store.readText(value.key);
    switch (value.kind) {
        case ValueKind::Flag:
            if (text) s.*std::get<bool Settings::*>(value.member) = !text->empty() && (*text)[0] == '1';
            return;
        case ValueKind::ExactFlag:
            if (text) s.*std::get<bool Settings::*>(value.member) = *text == "1";
            return;
        case ValueKind::ListWidth: {
            std::int32_t& width = s.*std::get<std::int32_t Settings::*>(value.member);
            if (const auto number = text ? parseInteger(*text) : std::nullopt; number && *number >= 1)
                width = *number;  // no window is narrower
            if (width > screenWidth) width = screenWidth;
            return;
        }
        case ValueKind::Text:
            s.*std::get<std::string Settings::*>(value.member) = text.value_or(std::string());
            return;
        case ValueKind::DailyCheck:
            // A time that is not HH:MM was not written by this program: the check stays off.
            if (text)
                s.*std::get<std::string Settings::*>(value.member) = isDailyCheckTime(*text) ? *text : "";
            return;
        case ValueKind::Count: {
            // The value may have been written unsigned, so the whole 32-bit range is taken.
            std::int32_t& count = s.*std::get<std::int32_t Settings::*>(value.member);
            count = 0;
            if (!text) return;
            if (const auto number = parseInteger(*text)) {
                count = *number;
            } else if (text->size() == 10 && text->find_first_not_of("0123456789") == std::string::npos &&
                       *text <= "4294967295") {
                count = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::stoull(*text)));
            }
            return;
        }
        case ValueKind::DayNumber: {
            // Anything unreadable or before the first day counts as none recorded.
            std::int32_t& day = s.*std::get<std::int32_t Settings::*>(value.member);
            day = 0;
            if (text)
                if (const auto number = parseInteger(*text); number && *number > 0) day = *number;
            return;
        }
        case ValueKind::Language: {
            // A language this version does not offer (a hand-edited file, a later version's) is the
            // desktop's.
            std::string& language = s.*std::get<std::string Settings::*>(value.member);
            language.clear();
            for (const ProgramLanguage& offered : programLanguages)
                if (text && *text == offered.code) language = *text;
            return;
        }
        case ValueKind::Maximised:
            return;
    }
}

void writeValue(SettingsStore& store, const StoredValue& value, const Settings& s, int numReminders,
                const WindowPlacement& current) {
    switch (value.kind) {
        case ValueKind::Flag:
        case ValueKind::ExactFlag:
            store.writeText(value.key, flag(s.*std::get<bool Settings::*>(value.member)));
            return;
        case ValueKind::ListWidth:
            store.writeText(value.key, std::to_string(s.*std::get<std::int32_t Settings::*>(value.member)));
            return;
        case ValueKind::Text:
        case ValueKind::DailyCheck:
            store.writeText(value.key, s.*std::get<std::string Settings::*>(value.member));
            return;
        case ValueKind::Count:
            store.writeInteger(value.key, numReminders);  // the reminders as the run leaves them
            return;
        case ValueKind::DayNumber:
            if (const std::int32_t day = s.*std::get<std::int32_t Settings::*>(value.member); day > 0)
                store.writeInteger(value.key, day);
            return;
        case ValueKind::Maximised:
            store.writeText(value.key, flag(current.max));
            return;
        case ValueKind::Language:
            // Only a user who chose a language gets the key; going back to the desktop's empties it.
            if (const std::string& language = s.*std::get<std::string Settings::*>(value.member);
                !language.empty() || store.readText(value.key))
                store.writeText(value.key, language);
            return;
    }
}

}  // namespace

void readStoredSettings(const SettingsStore& store, Settings& s, WindowPlacement& p, int screenWidth,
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

    for (const StoredValue& value : storedValues)
        if (value.group != ValueGroup::Calendar) readValue(store, value, s, screenWidth);
}

std::string storedLanguage(const SettingsStore& store) {
    Settings settings;
    WindowPlacement placement;
    readStoredSettings(store, settings, placement, noScreen);
    return settings.language;
}

void writeStoredSettings(SettingsStore& store, const Settings& s, int numReminders,
                         const WindowPlacement& current, const ExitFlags& flags) {
    if (flags.removableDrive) return;
    if (!store.createKey()) return;
    if (!flags.checkMode) {
        store.writeText("Left", std::to_string(current.left));
        store.writeText("Top", std::to_string(current.top));
        store.writeText("Width", std::to_string(current.width));
        store.writeText("Height", std::to_string(current.height));
    }
    for (const StoredValue& value : storedValues) {
        const bool byWindow = value.group == ValueGroup::Window || value.group == ValueGroup::Dialog;
        if (value.group == ValueGroup::Calendar || (byWindow && flags.checkMode)) continue;
        writeValue(store, value, s, numReminders, current);
    }
}

void readCalendarSettings(const SettingsStore& store, Settings& s) {
    if (!store.keyExists()) return;
    for (const StoredValue& value : storedValues)
        if (value.group == ValueGroup::Calendar) readValue(store, value, s, noScreen);
}

void writeCalendarSettings(SettingsStore& store, const Settings& s, const ExitFlags& flags) {
    if (flags.removableDrive || flags.secondInstance || !store.createKey()) return;
    for (const StoredValue& value : storedValues)
        if (value.group == ValueGroup::Calendar) writeValue(store, value, s, 0, {});
}

}  // namespace quillory
