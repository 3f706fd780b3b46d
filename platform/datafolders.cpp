#include "platform/datafolders.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace quillory {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// An XDG base folder: the variable when it holds an absolute path, else the
// fallback below the home folder; empty when neither is known.
std::filesystem::path xdgFolder(const char* variable, const char* belowHome) {
    const std::filesystem::path set = environment(variable);
    if (set.is_absolute()) return set;
    const std::string home = environment("HOME");
    if (home.empty()) return {};
    return std::filesystem::path(home) / belowHome;
}

// The user's data folder ready for use, as the data location expects of it (it
// only adds Brenvolt/Quillory): a new account may not have ~/.local/share yet.
// Made private to the user, as the base-directory convention asks; empty when
// it cannot be made.
std::filesystem::path existingFolder(const std::filesystem::path& folder) {
    if (folder.empty()) return {};
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return folder;
    if (!std::filesystem::create_directories(folder, error) || error) return {};
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    return folder;
}

}  // namespace

std::filesystem::path EnvironmentFolders::userAppData() const {
    const std::string chosen = environment("QUILLORY_USER_DATA_DIR");
    return existingFolder(!chosen.empty() ? std::filesystem::path(chosen)
                                          : xdgFolder("XDG_DATA_HOME", ".local/share"));
}

std::filesystem::path EnvironmentFolders::commonAppData() const {
    const std::string chosen = environment("QUILLORY_COMMON_DATA_DIR");
    if (!chosen.empty()) return chosen;
    return "/var/lib";
}

std::filesystem::path EnvironmentFolders::userConfig() const {
    return xdgFolder("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path absoluteVariable(const char* name) {
    const std::filesystem::path path = environment(name);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path configHome() {
    const std::filesystem::path config = absoluteVariable("XDG_CONFIG_HOME");
    if (!config.empty()) return config;
    const std::filesystem::path home = absoluteVariable("HOME");
    return home.empty() ? home : home / ".config";
}

std::filesystem::path settingsFilePath(const SpecialFolders& folders) {
    const std::filesystem::path config = folders.userConfig();
    if (config.empty()) return {};
    return config / "Brenvolt" / "Quillory.ini";
}

}  // namespace quillory
