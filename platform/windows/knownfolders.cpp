#include "platform/windows/knownfolders.h"

#include <shlobj.h>
#include <windows.h>

namespace quillory {

namespace {

// A failing query gives an empty path.
std::filesystem::path knownfolder(const KNOWNFOLDERID& id, DWORD flags) {
    PWSTR found = nullptr;
    std::filesystem::path folder;
    if (SHGetKnownFolderPath(id, flags, nullptr, &found) == S_OK && found) folder = found;
    CoTaskMemFree(found);
    return folder;
}

}  // namespace

std::filesystem::path KnownFolders::userappdata() const {
    return knownfolder(FOLDERID_RoamingAppData, KF_FLAG_CREATE);
}

std::filesystem::path KnownFolders::commonappdata() const {
    return knownfolder(FOLDERID_ProgramData, 0);
}

std::filesystem::path KnownFolders::userconfig() const {
    return userappdata();
}

}  // namespace quillory
