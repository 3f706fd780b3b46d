// The folders the program keeps its data and settings in.
#pragma once

#include <filesystem>

#include "engine/ports/folders.h"

namespace quillory {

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
