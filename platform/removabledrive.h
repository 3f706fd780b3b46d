// Whether a folder lies on a removable drive (a USB stick, a memory card).
#pragma once

#include <filesystem>

namespace quillory {

// True when the block device holding folder is marked removable by the kernel
// (sysfs "removable" of the disk, or of the disk a partition belongs to).
bool isremovabledrive(const std::filesystem::path& folder);

}  // namespace quillory
