// The modules: where the programs look for them, and what each module answers a program.
#include "platform/modules.h"

#include <gtest/gtest.h>

#include "support/tempfolder.h"

#ifdef QUILLORY_HAVE_ICAL
#include "platform/caldavmodule.h"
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
template <typename Entry, typename Load>
void expectVersionChecked(const char* file, const char* entryName, Load load) {
    SCOPED_TRACE(file);
    const std::filesystem::path module = modulePath(file);
    const auto entry = reinterpret_cast<Entry>(moduleSymbol(module, entryName));
    ASSERT_NE(entry, nullptr) << module;
    EXPECT_NE(entry(QUILLORY_VERSION), nullptr);
    EXPECT_EQ(entry("3.35"), nullptr);
    EXPECT_EQ(load(module), entry(QUILLORY_VERSION));

    TempFolder temp;
    testing::writeBytes(temp / file, "not a shared object");
    for (const std::filesystem::path& other : {temp / file, temp / "missing.so"})
        EXPECT_EQ(load(other), nullptr) << other;
}

TEST(Modules, RefuseAProgramOfAnotherVersionAndSomethingElseIsNoModule) {
    expectVersionChecked<IcalModuleEntry>(icalModuleFile, icalModuleEntry, loadIcalModule);
    expectVersionChecked<CalDavModuleEntry>(calDavModuleFile, calDavModuleEntry, loadCalDavModule);
    // Each module answers for itself only.
    EXPECT_EQ(moduleSymbol(modulePath(icalModuleFile), calDavModuleEntry), nullptr);
    EXPECT_EQ(moduleSymbol(modulePath(calDavModuleFile), icalModuleEntry), nullptr);
}
#endif

}  // namespace
}  // namespace quillory
