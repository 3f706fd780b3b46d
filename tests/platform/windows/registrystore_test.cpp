// The settings in the registry: the values as the program reads and writes them, through the
// real registry (Wine's, in the tests' own prefix), under a key of each test's own.
#include "platform/windows/registrystore.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/windows/widetext.h"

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
        ASSERT_TRUE(store.createkey());
        store.writetext("UseList", "0");
    }
    wchar_t data[16];
    DWORD size = sizeof data;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"SOFTWARE\\Brenvolt\\Quillory", L"UseList", RRF_RT_REG_SZ,
                           nullptr, data, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(data), L"0");
    EXPECT_TRUE(RegistrySettingsStore().keyexists());
    RegDeleteTreeW(HKEY_CURRENT_USER, L"SOFTWARE\\Brenvolt");
}

TEST(RegistrySettingsStore, TextsAndTheCountKeepTheirTypesAndReadBack) {
    TestKey test;
    RegistrySettingsStore store(HKEY_CURRENT_USER, test.path());
    EXPECT_FALSE(store.keyexists());
    EXPECT_EQ(store.readtext("Left"), std::nullopt);
    ASSERT_TRUE(store.createkey());
    EXPECT_TRUE(store.keyexists());

    store.writetext("SpecifiedLocation",
                    "C:\\Users\\J\u00fcrgen\\\u0395\u03c1\u03b3\u03b1");  // not in cp1252
    store.writetext("Empty", "");
    store.writeinteger("LastNumReminders", 1234);
    store.writeinteger("Negative", -5);
    EXPECT_EQ(store.readtext("SpecifiedLocation"), "C:\\Users\\J\u00fcrgen\\\u0395\u03c1\u03b3\u03b1");
    EXPECT_EQ(store.readtext("Empty"), "");
    EXPECT_EQ(store.readtext("LastNumReminders"), "1234");
    EXPECT_EQ(store.readtext("Negative"), "-5");
    EXPECT_EQ(store.readtext("Missing"), std::nullopt);
    EXPECT_EQ(test.type("SpecifiedLocation"), static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(test.type("LastNumReminders"), static_cast<DWORD>(REG_DWORD));

    // A second store sees what the first wrote: it is in the registry, not in the object.
    const RegistrySettingsStore again(HKEY_CURRENT_USER, test.path());
    EXPECT_EQ(again.readtext("LastNumReminders"), "1234");
}

TEST(RegistrySettingsStore, ReadAndWriteRegistryRoundTripThroughTheKey) {
    TestKey test;
    Settings settings;
    settings.BottomRight = true;
    settings.UseList = false;
    settings.RemFormWidth = 640;
    settings.SeparateUsers = false;
    settings.SpecifyLocation = true;
    settings.SpecifiedLocation = "D:\\Erinnerungen \u00e4\u00f6\u00fc";
    WindowPlacement placement;
    placement.Left = 12;
    placement.Top = 34;
    placement.Width = 700;
    placement.Height = 500;
    {
        RegistrySettingsStore store(HKEY_CURRENT_USER, test.path());
        writeregistry(store, settings, 42, placement, ExitFlags{});
    }
    EXPECT_EQ(test.type("BottomRight"), static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(test.type("LastNumReminders"), static_cast<DWORD>(REG_DWORD));

    const RegistrySettingsStore store(HKEY_CURRENT_USER, test.path());
    Settings read;
    WindowPlacement readplacement;
    readregistry(store, read, readplacement, 1920);
    EXPECT_TRUE(read.BottomRight);
    EXPECT_FALSE(read.UseList);
    EXPECT_EQ(read.RemFormWidth, 640);
    EXPECT_FALSE(read.SeparateUsers);
    EXPECT_TRUE(read.SpecifyLocation);
    EXPECT_EQ(read.SpecifiedLocation, settings.SpecifiedLocation);
    EXPECT_EQ(read.LastNumReminders, 42);
    EXPECT_EQ(readplacement.Left, 12);
    EXPECT_EQ(readplacement.Height, 500);
}

TEST(RegistrySettingsStore, AValueOfAnotherTypeReadsAsMissing) {
    TestKey test;
    RegistrySettingsStore store(HKEY_CURRENT_USER, test.path());
    ASSERT_TRUE(store.createkey());
    const BYTE bytes[] = {1, 2, 3};
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, widen(test.path()).c_str(), 0, KEY_WRITE, &key),
              ERROR_SUCCESS);
    RegSetValueExW(key, L"Left", 0, REG_BINARY, bytes, sizeof bytes);
    RegCloseKey(key);
    EXPECT_EQ(store.readtext("Left"), std::nullopt);
}

}  // namespace
}  // namespace quillory
