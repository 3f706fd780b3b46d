// Replacing a file on a POSIX file system so that it survives a crash or a
// power cut: the new contents are on the disk before the name points at them.
#pragma once

#include "engine/ports/filereplace.h"

namespace quillory {

// Writes the temporary file, fsyncs it, renames it over the target and fsyncs
// the folder, so that the rename itself is stored too.
class DurableFileReplacer final : public FileReplacer {
public:
    bool replace(const std::filesystem::path& path, std::string_view bytes) override;
};

}  // namespace quillory
