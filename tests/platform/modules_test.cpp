// The modules: where the programs look for them, and what the iCalendar module answers a program.
#include "platform/modules.h"

#include <gtest/gtest.h>

#include "support/tempfolder.h"

#ifdef QUILLORY_HAVE_ICAL
#include "platform/icalmodule.h"
#endif

namespace quillory {
namespace {

using testing::TempFolder;

TEST(ModulePath, BesideTheProgramFirstThenTheInstalledOne) {
    TempFolder temp;
    const std::filesystem::path bin = temp / "bin";
    const std::filesystem::path beside = bin / "m.so";
    const std::filesystem::path installed = bin / QUILLORY_MODULES_FROM_BIN / "m.so";
    std::filesystem::create_directories(installed.parent_path());
    EXPECT_EQ(modulePath(bin, "m.so"), beside) << "neither there";
    testing::writeBytes(installed, "");
    EXPECT_EQ(modulePath(bin, "m.so"), installed);
    testing::writeBytes(beside, "");
    EXPECT_EQ(modulePath(bin, "m.so"), beside);
}

#ifdef QUILLORY_HAVE_ICAL
// The objects handed over must have the same layout on both sides, so a module of another version
// is refused, as is a file that is no module of ours.
TEST(IcalModule, RefusesAProgramOfAnotherVersionAndSomethingElseIsNoModule) {
    const std::filesystem::path module = modulePath(icalModuleFile);
    const auto entry = reinterpret_cast<IcalModuleEntry>(moduleSymbol(module, icalModuleEntry));
    ASSERT_NE(entry, nullptr) << module;
    EXPECT_NE(entry(QUILLORY_VERSION), nullptr);
    EXPECT_EQ(entry("3.35"), nullptr);
    EXPECT_EQ(loadIcalModule(module), entry(QUILLORY_VERSION));

    TempFolder temp;
    testing::writeBytes(temp / "quillory-ical.so", "not a shared object");
    for (const std::filesystem::path& other : {temp / "quillory-ical.so", temp / "missing.so"})
        EXPECT_EQ(loadIcalModule(other), nullptr) << other;
}
#endif

}  // namespace
}  // namespace quillory
