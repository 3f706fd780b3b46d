// The folders the program keeps its data in, as the shell knows them.
#pragma once

#include <filesystem>

#include "engine/ports/folders.h"

namespace quillory {

// The user's roaming application-data folder (CSIDL_APPDATA) and the all-users one
// (CSIDL_COMMON_APPDATA). The settings live in the registry; userConfig is the user's
// application-data folder, so that nothing expects a folder that is not there.
class KnownFolders final : public SpecialFolders {
public:
    std::filesystem::path userAppData() const override;
    std::filesystem::path commonAppData() const override;
    std::filesystem::path userConfig() const override;
};

}  // namespace quillory
