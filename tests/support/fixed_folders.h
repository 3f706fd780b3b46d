// Special folders pointed at temporary folders for a test.
#pragma once

#include "engine/ports/folders.h"

namespace quillory::testing {

struct FixedFolders final : SpecialFolders {
    std::filesystem::path user, common, config;
    std::filesystem::path userappdata() const override { return user; }
    std::filesystem::path commonappdata() const override { return common; }
    std::filesystem::path userconfig() const override { return config; }
};

}  // namespace quillory::testing
