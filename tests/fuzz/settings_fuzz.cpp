// The settings reading over arbitrary values: a settings file as text through the INI reader of
// quillory-cli, or a store in memory holding any text under the names the program reads. Whatever
// is read, writing it and reading it back gives the same options.
#include <string>
#include <string_view>
#include <vector>

#include "engine/settings/storedsettings.h"
#include "fuzz/fuzzinput.h"
#include "platform/inifile.h"
#include "support/memory_settings_store.h"

using namespace quillory;

namespace {

// The window's placement and every value the program stores.
std::vector<std::string_view> storedNames() {
    std::vector<std::string_view> names = {"Left", "Top", "Width", "Height"};
    for (const StoredValue& value : storedValues) names.push_back(value.key);
    return names;
}

std::string fuzzValue(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return std::to_string(in.ConsumeIntegral<std::int64_t>());
        case 1:
            return std::to_string(in.ConsumeIntegral<std::int32_t>());
        case 2:
            return in.ConsumeBool() ? "1" : "0";
        default:
            return in.ConsumeRandomLengthString(64);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int screenWidth = in.ConsumeBool() ? in.ConsumeIntegralInRange(0, 8000) : in.ConsumeIntegral<int>();
    Settings settings;
    WindowPlacement placement;
    static const std::vector<std::string_view> names = storedNames();
    if (in.ConsumeBool()) {
        const std::filesystem::path file = fuzzing::scratchFolder() / "Quillory.ini";
        fuzzing::writeBytes(file, in.ConsumeRemainingBytesAsString());
        const IniFileReader ini(file);
        readStoredSettings(ini, settings, placement, screenWidth);
        readCalendarSettings(ini, settings);
    } else {
        testing::MemorySettingsStore store;
        store.exists = in.ConsumeIntegralInRange(0, 15) != 0;  // now and then no key at all
        const int count = in.ConsumeIntegralInRange(0, 20);
        for (int k = 0; k < count; ++k) {
            const std::string name =
                in.ConsumeIntegralInRange(0, 7) == 0
                    ? in.ConsumeRandomLengthString(16)
                    : std::string(names[in.ConsumeIntegralInRange<std::size_t>(0, names.size() - 1)]);
            store.values[name] = fuzzValue(in);
        }
        readStoredSettings(store, settings, placement, screenWidth);
        readCalendarSettings(store, settings);
    }
    fuzzing::expect(settings.remFormWidth <= screenWidth || settings.remFormWidth == Settings{}.remFormWidth,
                    "the list window's width is bounded by the screen once read");
    fuzzing::expect(!placement.hasWidth || placement.width != screenWidth,
                    "a screen-wide window is maximised");

    testing::MemorySettingsStore written;
    writeStoredSettings(written, settings, settings.lastNumReminders, placement, ExitFlags{});
    writeCalendarSettings(written, settings, ExitFlags{});
    Settings again;
    WindowPlacement placedAgain;
    readStoredSettings(written, again, placedAgain, screenWidth);
    readCalendarSettings(written, again);
    // Only a width read from the store is fitted to the screen; the default is, once written.
    if (settings.remFormWidth > screenWidth) settings.remFormWidth = screenWidth;
    fuzzing::expect(settings == again, "the options read back as they were written");
    return 0;
}
