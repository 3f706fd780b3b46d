// Replacing a file on a POSIX file system so that it survives a crash or a
// power cut: the new contents are on the disk before the name points at them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/ports/filereplace.h"

namespace quillory {

// Writes the temporary file, fsyncs it, renames it over the target and fsyncs
// the folder, so that the rename itself is stored too. Through a link, all of that
// happens beside the link's target, which stays the file the link names. A target that already holds
// exactly the bytes is left alone (its time of last change with it).
class DurableFileReplacer final : public FileReplacer {
public:
    bool replace(const std::filesystem::path& path, std::string_view bytes) override;
    std::string lastFailure() const override { return failure_; }
    // No flush per file: syncWritten syncs the folder's whole file system once (syncfs).
    bool writeUnsynced(const std::filesystem::path& path, std::string_view bytes) override;
    bool syncWritten(const std::filesystem::path& folder) override;
    bool moveFile(const std::filesystem::path& from, const std::filesystem::path& to) override;

private:
    std::string failure_;
};

// Whether path is a regular file holding exactly bytes. Reading a file back from the cache costs a
// fraction of writing it anew and flushing it to the disk.
bool fileHolds(const std::filesystem::path& path, std::string_view bytes);

}  // namespace quillory
