// The settings file read without Qt, for quillory-cli: the INI form QSettings
// writes, with the key path SOFTWARE\Brenvolt\Quillory as its group.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/ports/settingsstore.h"

namespace quillory {

// A read-only view of the settings file; writing is refused (createKey gives false).
class IniFileReader final : public SettingsStore {
public:
    // A missing or unreadable file reads as a store without the key; unreadable says why it could not be
    // read.
    explicit IniFileReader(const std::filesystem::path& file);

    bool keyExists() const override { return !values_.empty(); }
    std::optional<std::string> readText(std::string_view name) const override;
    bool createKey() override { return false; }
    void writeText(std::string_view, std::string_view) override {}
    void writeInteger(std::string_view, std::int32_t) override {}
    std::string unreadable() const override { return problem_; }

private:
    std::map<std::string, std::string, std::less<>> values_;  // the key path's values by name
    std::string problem_;
};

// One value as QSettings writes it: quoted or not, with its backslash escapes.
std::string iniunescape(std::string_view raw);

}  // namespace quillory

namespace quillory {

class FileReplacer;

// Sets one text value of the key path in the settings file as QSettings would write it (a plain
// value without blanks, quotes, commas, semicolons or backslashes), keeping every other line;
// a missing file or group is created. Holds the settings file's lock, the one QSettings takes, while it
// reads and replaces the file (waiting up to five seconds for it). False when the file cannot be
// replaced or the lock stays held.
bool writeIniText(const std::filesystem::path& file, std::string_view name, std::string_view value,
                  FileReplacer& files);

}  // namespace quillory
