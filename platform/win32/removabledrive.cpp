#include "platform/win32/removabledrive.h"

#include <windows.h>

namespace quillory {

bool isRemovableDrive(const std::filesystem::path& folder) {
    std::wstring root = folder.root_name().native();
    if (root.empty()) return false;  // a relative path names no drive
    root += L'\\';
    return GetDriveTypeW(root.c_str()) == DRIVE_REMOVABLE;
}

}  // namespace quillory
