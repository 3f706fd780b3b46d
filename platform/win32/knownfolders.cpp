#include "platform/win32/knownfolders.h"

#include <shlobj.h>
#include <windows.h>

namespace quillory {

namespace {

// A failing query gives an empty path.
std::filesystem::path knownFolder(const KNOWNFOLDERID& id, DWORD flags) {
    PWSTR found = nullptr;
    std::filesystem::path folder;
    if (SHGetKnownFolderPath(id, flags, nullptr, &found) == S_OK && found) folder = found;
    CoTaskMemFree(found);
    return folder;
}

}  // namespace

std::filesystem::path KnownFolders::userAppData() const {
    return knownFolder(FOLDERID_RoamingAppData, KF_FLAG_CREATE);
}

std::filesystem::path KnownFolders::commonAppData() const {
    return knownFolder(FOLDERID_ProgramData, 0);
}

std::filesystem::path KnownFolders::userConfig() const {
    return userAppData();
}

}  // namespace quillory
