// The desktop's "open" action: an address or a document with its default
// program, an executable started in its own process.
#pragma once

#include <filesystem>

#include "engine/ports/openaction.h"

namespace quillory {

class DesktopOpenAction final : public OpenAction {
public:
    void open(const OpenRequest& request) override;
};

// A regular file the user may execute.
bool isProgramFile(const std::filesystem::path& path);

}  // namespace quillory
