// The folders the program keeps its data and settings in.
#pragma once

#include <filesystem>

namespace quillory {

class SpecialFolders {
public:
    virtual ~SpecialFolders() = default;
    // The user's own application-data folder, made when it is missing; empty when it cannot be had.
    virtual std::filesystem::path userappdata() const = 0;
    // The application-data folder shared by every user of the machine; empty when unknown.
    virtual std::filesystem::path commonappdata() const = 0;
    // The user's configuration folder, which holds the settings store.
    virtual std::filesystem::path userconfig() const = 0;
};

// The freedesktop folders: $XDG_DATA_HOME (default ~/.local/share) for the user,
// /var/lib for all users and $XDG_CONFIG_HOME (default ~/.config) for settings.
// QUILLORY_USER_DATA_DIR and QUILLORY_COMMON_DATA_DIR replace the two data folders.
class EnvironmentFolders final : public SpecialFolders {
public:
    std::filesystem::path userappdata() const override;
    std::filesystem::path commonappdata() const override;
    std::filesystem::path userconfig() const override;
};

// The settings file inside the configuration folder: Brenvolt/Quillory.ini.
std::filesystem::path settingsfilepath(const SpecialFolders& folders);

}  // namespace quillory
