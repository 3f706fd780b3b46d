#include "platform/datafolders.h"

#include <cstdlib>
#include <string>

namespace quillory {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// An XDG base folder: the variable when it holds an absolute path, else the
// fallback below the home folder; empty when neither is known.
std::filesystem::path xdgfolder(const char* variable, const char* belowhome) {
    const std::filesystem::path set = environment(variable);
    if (set.is_absolute()) return set;
    const std::string home = environment("HOME");
    if (home.empty()) return {};
    return std::filesystem::path(home) / belowhome;
}

}  // namespace

std::filesystem::path EnvironmentFolders::userappdata() const {
    const std::string chosen = environment("QUILLORY_USER_DATA_DIR");
    if (!chosen.empty()) return chosen;
    return xdgfolder("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path EnvironmentFolders::commonappdata() const {
    const std::string chosen = environment("QUILLORY_COMMON_DATA_DIR");
    if (!chosen.empty()) return chosen;
    return "/var/lib";
}

std::filesystem::path EnvironmentFolders::userconfig() const {
    return xdgfolder("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path settingsfilepath(const SpecialFolders& folders) {
    const std::filesystem::path config = folders.userconfig();
    if (config.empty()) return {};
    return config / "Brenvolt" / "Quillory.ini";
}

}  // namespace quillory
