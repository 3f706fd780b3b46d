// Replacing a file as a whole, so that a crash or a full disk never leaves it
// half written: the old contents stay until the new ones are safely stored.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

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

    // A batch of small files (the notes of an import) made durable together rather than one
    // flush each. writeUnsynced creates or truncates path with bytes; syncWritten then stores every
    // file written and renamed in folder, with their names, at once; moveFile renames, stored only
    // by the next syncWritten. Each false, with lastFailure saying why, when it fails. By default
    // each file is flushed as replace does, and syncWritten has nothing left to do.
    virtual bool writeUnsynced(const std::filesystem::path& path, std::string_view bytes) {
        return replace(path, bytes);
    }
    virtual bool syncWritten(const std::filesystem::path& folder) {
        static_cast<void>(folder);
        return true;
    }
    virtual bool moveFile(const std::filesystem::path& from, const std::filesystem::path& to) {
        std::error_code error;
        std::filesystem::rename(from, to, error);
        return !error;
    }
};

}  // namespace quillory
