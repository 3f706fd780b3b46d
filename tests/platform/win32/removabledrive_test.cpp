// The removable-drive test against the drives of the tests' own Wine prefix.
#include "platform/win32/removabledrive.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <cwctype>

namespace quillory {
namespace {

TEST(RemovableDrive, TheSystemDriveAndFoldersWithoutADriveAreNotRemovable) {
    wchar_t windows[MAX_PATH];
    ASSERT_GT(GetWindowsDirectoryW(windows, MAX_PATH), 0u);
    EXPECT_FALSE(isRemovableDrive(windows));
    EXPECT_FALSE(isRemovableDrive(std::filesystem::path(windows).root_path()));
    EXPECT_FALSE(isRemovableDrive("relative\\folder"));
    EXPECT_FALSE(isRemovableDrive(""));
}

// ctest's Wine prefix has a drive R: of the type "floppy", which Wine reports as removable, and
// says so through QUILLORY_TEST_REMOVABLE_DRIVE; elsewhere the test needs such a drive.
TEST(RemovableDrive, ADriveTheSystemCallsRemovableIs) {
    wchar_t letter[8];
    if (GetEnvironmentVariableW(L"QUILLORY_TEST_REMOVABLE_DRIVE", letter, 8) == 0)
        GTEST_SKIP() << "set QUILLORY_TEST_REMOVABLE_DRIVE to the letter of a removable drive, e.g. R:";
    const std::filesystem::path drive = std::wstring(letter) + L"\\";
    ASSERT_EQ(GetDriveTypeW(drive.c_str()), static_cast<DWORD>(DRIVE_REMOVABLE));
    EXPECT_TRUE(isRemovableDrive(drive / "Quillory" / "reminders"));
    EXPECT_TRUE(isRemovableDrive(drive));
    wchar_t lower[8];
    wcscpy(lower, letter);
    lower[0] = static_cast<wchar_t>(towlower(lower[0]));
    EXPECT_TRUE(isRemovableDrive(std::wstring(lower) + L"\\"));
}

}  // namespace
}  // namespace quillory
