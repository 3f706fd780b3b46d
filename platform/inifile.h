// The settings file read without Qt, for quillory-cli: the INI form QSettings
// writes, with the key path SOFTWARE\Brenvolt\Quillory as its group.
#pragma once

#include <filesystem>
#include <map>

#include "engine/ports/settingsstore.h"

namespace quillory {

// A read-only view of the settings file; writing is refused (createKey gives false).
class IniFileReader final : public SettingsStore {
public:
    // A missing or unreadable file reads as a store without the key.
    explicit IniFileReader(const std::filesystem::path& file);

    bool keyExists() const override { return !values_.empty(); }
    std::optional<std::string> readText(std::string_view name) const override;
    bool createKey() override { return false; }
    void writeText(std::string_view, std::string_view) override {}
    void writeInteger(std::string_view, std::int32_t) override {}

private:
    std::map<std::string, std::string, std::less<>> values_;  // the key path's values by name
};

// One value as QSettings writes it: quoted or not, with its backslash escapes.
std::string iniunescape(std::string_view raw);

}  // namespace quillory
