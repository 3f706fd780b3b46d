// Replacing a file as a whole, so that a crash or a full disk never leaves it
// half written: the old contents stay until the new ones are safely stored.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillory {

class FileReplacer {
public:
    virtual ~FileReplacer() = default;
    // Writes bytes to a temporary file beside path (path + ".saving", a name the
    // backup search skips) and puts it in place of path. False, with path as it
    // was and no temporary file left, when any step fails.
    // A link is written through to its target, in the target's folder; a read-only file, a
    // folder, a pipe or a link that leads nowhere is refused as it stands.
    virtual bool replace(const std::filesystem::path& path, std::string_view bytes) = 0;
    // Why the last replace failed, in words that follow "Cannot save PATH: " ("no space left on
    // device", "the file is read-only"); empty when it did not fail or the reason is unknown.
    virtual std::string lastFailure() const { return {}; }
};

}  // namespace quillory
