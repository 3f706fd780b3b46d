// Special folders pointed at temporary folders for a test.
#pragma once

#include "engine/ports/folders.h"

namespace quillory::testing {

struct FixedFolders final : SpecialFolders {
    std::filesystem::path user, common, config;
    std::filesystem::path userAppData() const override { return user; }
    std::filesystem::path commonAppData() const override { return common; }
    std::filesystem::path userConfig() const override { return config; }
};

}  // namespace quillory::testing
