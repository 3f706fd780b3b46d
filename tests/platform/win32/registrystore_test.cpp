// The settings in the registry: the values as the program reads and writes them, through the
// real registry (Wine's, in the tests' own prefix), under a key of each test's own.
#include "platform/win32/registrystore.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/settings/storedsettings.h"
#include "platform/win32/widetext.h"

namespace quillory {
namespace {

// A key below HKEY_CURRENT_USER\Software\Quillory tests, deleted with its values afterwards.
class TestKey {
public:
    TestKey() : path_("Software\\Quillory tests\\" + std::to_string(std::random_device()())) {}
    ~TestKey() { RegDeleteTreeW(HKEY_CURRENT_USER, widen(path_).c_str()); }
    const std::string& path() const { return path_; }

    DWORD type(std::string_view name) const {
        DWORD type = REG_NONE;
        RegGetValueW(HKEY_CURRENT_USER, widen(path_).c_str(), widen(name).c_str(), RRF_RT_ANY, &type, nullptr,
                     nullptr);
        return type;
    }

private:
    std::string path_;
};

TEST(RegistrySettingsStore, TheProgramsStoreIsTheUsersQuilloryKey) {
    // The tests' Wine prefix is their own, so the real key may be written here.
    {
        RegistrySettingsStore store;
        ASSERT_TRUE(store.createKey());
        store.writeText("UseList", "0");
    }
    wchar_t data[16];
    DWORD size = sizeof data;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"SOFTWARE\\Brenvolt\\Quillory", L"UseList", RRF_RT_REG_SZ,
                           nullptr, data, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(data), L"0");
    EXPECT_TRUE(RegistrySettingsStore().keyExists());
    RegDeleteTreeW(HKEY_CURRENT_USER, L"SOFTWARE\\Brenvolt");
}

TEST(RegistrySettingsStore, TextsAndTheCountKeepTheirTypesAndReadBack) {
    TestKey test;
    RegistrySettingsStore store(HKEY_CURRENT_USER, test.path());
    EXPECT_FALSE(store.keyExists());
    EXPECT_EQ(store.readText("Left"), std::nullopt);
    ASSERT_TRUE(store.createKey());
    EXPECT_TRUE(store.keyExists());

    store.writeText("SpecifiedLocation",
                    "C:\\Users\\J\u00fcrgen\\\u0395\u03c1\u03b3\u03b1");  // not in cp1252
    store.writeText("Empty", "");
    store.writeInteger("LastNumReminders", 1234);
    store.writeInteger("Negative", -5);
    EXPECT_EQ(store.readText("SpecifiedLocation"), "C:\\Users\\J\u00fcrgen\\\u0395\u03c1\u03b3\u03b1");
    EXPECT_EQ(store.readText("Empty"), "");
    EXPECT_EQ(store.readText("LastNumReminders"), "1234");
    EXPECT_EQ(store.readText("Negative"), "-5");
    EXPECT_EQ(store.readText("Missing"), std::nullopt);
    EXPECT_EQ(test.type("SpecifiedLocation"), static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(test.type("LastNumReminders"), static_cast<DWORD>(REG_DWORD));

    // A second store sees what the first wrote: it is in the registry, not in the object.
    const RegistrySettingsStore again(HKEY_CURRENT_USER, test.path());
    EXPECT_EQ(again.readText("LastNumReminders"), "1234");
}

TEST(RegistrySettingsStore, ReadAndWriteRegistryRoundTripThroughTheKey) {
    TestKey test;
    Settings settings;
    settings.bottomRight = true;
    settings.useList = false;
    settings.remFormWidth = 640;
    settings.separateUsers = false;
    settings.specifyLocation = true;
    settings.specifiedLocation = "D:\\Erinnerungen \u00e4\u00f6\u00fc";
    WindowPlacement placement;
    placement.left = 12;
    placement.top = 34;
    placement.width = 700;
    placement.height = 500;
    {
        RegistrySettingsStore store(HKEY_CURRENT_USER, test.path());
        writeStoredSettings(store, settings, 42, placement, ExitFlags{});
    }
    EXPECT_EQ(test.type("BottomRight"), static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(test.type("LastNumReminders"), static_cast<DWORD>(REG_DWORD));

    const RegistrySettingsStore store(HKEY_CURRENT_USER, test.path());
    Settings read;
    WindowPlacement readPlacement;
    readStoredSettings(store, read, readPlacement, 1920);
    EXPECT_TRUE(read.bottomRight);
    EXPECT_FALSE(read.useList);
    EXPECT_EQ(read.remFormWidth, 640);
    EXPECT_FALSE(read.separateUsers);
    EXPECT_TRUE(read.specifyLocation);
    EXPECT_EQ(read.specifiedLocation, settings.specifiedLocation);
    EXPECT_EQ(read.lastNumReminders, 42);
    EXPECT_EQ(readPlacement.left, 12);
    EXPECT_EQ(readPlacement.height, 500);
}

TEST(RegistrySettingsStore, AValueOfAnotherTypeReadsAsMissing) {
    TestKey test;
    RegistrySettingsStore store(HKEY_CURRENT_USER, test.path());
    ASSERT_TRUE(store.createKey());
    const BYTE bytes[] = {1, 2, 3};
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, widen(test.path()).c_str(), 0, KEY_WRITE, &key),
              ERROR_SUCCESS);
    RegSetValueExW(key, L"Left", 0, REG_BINARY, bytes, sizeof bytes);
    RegCloseKey(key);
    EXPECT_EQ(store.readText("Left"), std::nullopt);
}

}  // namespace
}  // namespace quillory
