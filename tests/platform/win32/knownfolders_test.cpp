// The data folders as the shell names them, in the tests' own Wine prefix.
#include "platform/win32/knownfolders.h"

#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

namespace quillory {
namespace {

std::filesystem::path csidl(int folder) {
    wchar_t path[MAX_PATH];
    if (SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return {};
    return path;
}

TEST(KnownFolders, TheUsersAndTheMachinesApplicationDataFolders) {
    const KnownFolders folders;
    const std::filesystem::path user = folders.userAppData();
    const std::filesystem::path common = folders.commonAppData();
    ASSERT_FALSE(user.empty());
    ASSERT_FALSE(common.empty());
    EXPECT_TRUE(user.is_absolute());
    EXPECT_TRUE(std::filesystem::is_directory(user));
    // The folders the older shell call names CSIDL_APPDATA and CSIDL_COMMON_APPDATA.
    EXPECT_EQ(user, csidl(CSIDL_APPDATA));
    EXPECT_EQ(common, csidl(CSIDL_COMMON_APPDATA));
    EXPECT_NE(user, common);
    EXPECT_EQ(folders.userConfig(), user);
}

}  // namespace
}  // namespace quillory
