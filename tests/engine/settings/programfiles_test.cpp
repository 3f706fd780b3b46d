#include "engine/settings/programfiles.h"

#include <gtest/gtest.h>

#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::TempFolder;
using testing::writeBytes;

namespace fs = std::filesystem;

// An installed layout: prefix/bin holds the programs, prefix/share/quillory their files;
// "both.wav" also lies beside the executable, as in the build folder.
TEST(ProgramFiles, BesideTheExecutableFirstThenTheInstalledShareFolder) {
    const TempFolder temp;
    const fs::path bin = temp / "usr/bin";
    const fs::path share = temp / "usr/share/quillory";
    fs::create_directories(bin);
    fs::create_directories(share);
    writeBytes(bin / "both.wav", "beside");
    writeBytes(share / "both.wav", "installed");
    writeBytes(share / "reminder help.html", "help");

    const struct {
        fs::path exeFolder;
        const char* name;
        fs::path expected;
    } cases[] = {
        {bin, "both.wav", bin / "both.wav"},
        {bin, "reminder help.html", share / "reminder help.html"},
        {bin.string() + "/", "reminder help.html", share / "reminder help.html"},
        // Missing everywhere: named beside the executable, where a portable copy keeps it.
        {bin, "gmarble.jpg", bin / "gmarble.jpg"},
        // A share folder belongs to the prefix of bin, not to any folder above it.
        {temp / "usr", "both.wav", temp / "usr/both.wav"},
    };
    for (const auto& c : cases) EXPECT_EQ(programFile(c.exeFolder, c.name), c.expected) << c.exeFolder;
}

}  // namespace
}  // namespace quillory
