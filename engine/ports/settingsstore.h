// The per-user settings store: one key of named text and 32-bit integer values,
// the registry on Windows and an INI file on Linux.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillory {

// The key path, the namespace of every value in the store.
inline constexpr std::string_view settingsKeyPath = "SOFTWARE\\Brenvolt\\Quillory";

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
    // Why the store cannot be read ("PATH: it is a folder, not a file"), so that nothing is written
    // over it; empty when it can be read, or holds nothing yet.
    virtual std::string unreadable() const { return {}; }
};

}  // namespace quillory
