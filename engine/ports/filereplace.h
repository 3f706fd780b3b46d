// Replacing a file as a whole, so that a crash or a full disk never leaves it
// half written: the old contents stay until the new ones are safely stored.
#pragma once

#include <filesystem>
#include <string_view>

namespace quillory {

class FileReplacer {
public:
    virtual ~FileReplacer() = default;
    // Writes bytes to a temporary file beside path (path + ".saving", a name the
    // backup search skips) and puts it in place of path. False, with path as it
    // was and no temporary file left, when any step fails.
    virtual bool replace(const std::filesystem::path& path, std::string_view bytes) = 0;
};

}  // namespace quillory
