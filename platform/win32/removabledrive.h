// Whether a folder lies on a removable drive (a USB stick, a memory card).
#pragma once

#include <filesystem>

namespace quillory {

// True when the drive named by the folder's root (its letter, or the share of a UNC path)
// is a removable drive to the system.
bool isRemovableDrive(const std::filesystem::path& folder);

}  // namespace quillory
