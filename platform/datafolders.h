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
    std::filesystem::path userAppData() const override;
    std::filesystem::path commonAppData() const override;
    std::filesystem::path userConfig() const override;
};

// An environment variable's value when it is an absolute path, else empty: the freedesktop base
// directory rules count only absolute folders.
std::filesystem::path absoluteVariable(const char* name);
// The user's configuration folder for other programs' files (autostart entries, systemd units):
// $XDG_CONFIG_HOME, else ~/.config; empty when neither is known.
std::filesystem::path configHome();

// The settings file inside the configuration folder: Brenvolt/Quillory.ini.
std::filesystem::path settingsFilePath(const SpecialFolders& folders);

}  // namespace quillory
