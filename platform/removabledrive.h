// Whether a folder lies on a removable drive (a USB stick, a memory card).
#pragma once

#include <filesystem>

namespace quillory {

// True when the block device holding folder is marked removable by the kernel
// (sysfs "removable" of the disk, or of the disk a partition belongs to).
// sysfs is where the kernel's device tree is mounted; tests pass a tree of their own.
bool isRemovableDrive(const std::filesystem::path& folder, const std::filesystem::path& sysfs = "/sys");

}  // namespace quillory
