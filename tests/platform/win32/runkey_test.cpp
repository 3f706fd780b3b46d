// The log-on entry under the Run keys, in the tests' own Wine prefix. Each test uses a value
// name of its own, as the tests run side by side.
#include "platform/win32/runkey.h"

#include <gtest/gtest.h>

#include "platform/win32/widetext.h"

namespace quillory {
namespace {

constexpr const wchar_t* runKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// A fresh prefix may not have the key yet; the program never creates it.
void ensureRunKey(HKEY root) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root, runKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr), ERROR_SUCCESS);
    RegCloseKey(key);
}

std::optional<std::string> valueData(HKEY root, std::string_view name) {
    wchar_t data[1024];
    DWORD size = sizeof data;
    if (RegGetValueW(root, runKey, widen(name).c_str(), RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return narrow(data);
}

void removeValue(HKEY root, std::string_view name) {
    RegDeleteKeyValueW(root, runKey, widen(name).c_str());
}

TEST(RunKey, TheCommandIsTheQuotedProgramAndCheckMode) {
    EXPECT_EQ(runCommand(std::filesystem::path(L"C:\\Program Files\\Quillory\\quillory.exe")),
              "\"C:\\Program Files\\Quillory\\quillory.exe\" -c");
    EXPECT_EQ(runCommand(std::filesystem::path(L"C:\\J\u00fcrgen\\\u03a9.exe")),
              "\"C:\\J\u00fcrgen\\\u03a9.exe\" -c");
}

TEST(RunKey, AMachineEntryOfA32BitProgramIsUnderWow6432Node) {
    EXPECT_EQ(runKeyPath(HKEY_CURRENT_USER, false), runKey);
    EXPECT_EQ(runKeyPath(HKEY_CURRENT_USER, true), runKey);
    EXPECT_EQ(runKeyPath(HKEY_LOCAL_MACHINE, false), runKey);
    EXPECT_EQ(runKeyPath(HKEY_LOCAL_MACHINE, true),
              L"software\\wow6432node\\microsoft\\windows\\currentversion\\run\\");
    // This test program is 64-bit.
    EXPECT_FALSE(isWow64());
}

TEST(RunKey, AddingWritesTheEntryOnceAndRemovingDeletesIt) {
    ensureRunKey(HKEY_CURRENT_USER);
    const std::string name = "Quillory test add";
    removeValue(HKEY_CURRENT_USER, name);
    EXPECT_FALSE(runEntryExists(name, HKEY_CURRENT_USER, false));

    EXPECT_TRUE(
        setRunEntry(RunEntryAction::Add, name, "\"C:\\new\\quillory.exe\" -c", false, HKEY_CURRENT_USER));
    EXPECT_TRUE(runEntryExists(name, HKEY_CURRENT_USER, false));
    EXPECT_EQ(valueData(HKEY_CURRENT_USER, name), "\"C:\\new\\quillory.exe\" -c");

    // An entry already there keeps whatever it holds, an older program path included.
    EXPECT_TRUE(setRunEntry(RunEntryAction::Add, name, "\"D:\\other.exe\" -c", false, HKEY_CURRENT_USER));
    EXPECT_EQ(valueData(HKEY_CURRENT_USER, name), "\"C:\\new\\quillory.exe\" -c");

    EXPECT_TRUE(setRunEntry(RunEntryAction::Remove, name, {}, false, HKEY_CURRENT_USER));
    EXPECT_FALSE(runEntryExists(name, HKEY_CURRENT_USER, false));
    // Removing what is not there succeeds.
    EXPECT_TRUE(setRunEntry(RunEntryAction::Remove, name, {}, false, HKEY_CURRENT_USER));
}

TEST(RunKey, ThePortWritesTheUsersEntryAndRemovesTheMachineOne) {
    ensureRunKey(HKEY_CURRENT_USER);
    ensureRunKey(HKEY_LOCAL_MACHINE);
    const std::string name = "Quillory test port";
    const std::filesystem::path program(L"C:\\Quillory \u00e9\\quillory.exe");
    RunKeyAutostart entries;
    EXPECT_TRUE(entries.set(RunEntryAction::Add, name, program, AutostartScope::User));
    EXPECT_EQ(valueData(HKEY_CURRENT_USER, name), "\"C:\\Quillory \u00e9\\quillory.exe\" -c");
    EXPECT_EQ(valueData(HKEY_LOCAL_MACHINE, name), std::nullopt);

    ASSERT_TRUE(setRunEntry(RunEntryAction::Add, name, "old", false, HKEY_LOCAL_MACHINE));
    EXPECT_TRUE(entries.set(RunEntryAction::Remove, name, program, AutostartScope::Machine));
    EXPECT_EQ(valueData(HKEY_LOCAL_MACHINE, name), std::nullopt);
    EXPECT_TRUE(runEntryExists(name, HKEY_CURRENT_USER, false));
    EXPECT_TRUE(entries.set(RunEntryAction::Remove, name, program, AutostartScope::User));
    EXPECT_FALSE(runEntryExists(name, HKEY_CURRENT_USER, false));
}

TEST(RunKey, AMissingRunKeyIsAFailureAndIsNotCreated) {
    // A root of the test's own that has no Run key below it.
    HKEY root = nullptr;
    const std::wstring path =
        L"Software\\Quillory tests\\no run key " + std::to_wstring(GetCurrentProcessId());
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root,
                              nullptr),
              ERROR_SUCCESS);
    EXPECT_FALSE(setRunEntry(RunEntryAction::Add, "Quillory", "\"x.exe\" -c", false, root));
    EXPECT_FALSE(runEntryExists("Quillory", root, false));
    HKEY run = nullptr;
    EXPECT_EQ(RegOpenKeyExW(root, runKey, 0, KEY_READ, &run), ERROR_FILE_NOT_FOUND);
    RegCloseKey(root);
    RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
}

}  // namespace
}  // namespace quillory
