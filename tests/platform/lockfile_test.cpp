#include "platform/lockfile.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::readfile;
using testing::TempFolder;

TEST(LockFile, HolderWritesItsContentsAndRemovesTheFileWhenItEnds) {
    TempFolder temp;
    const std::filesystem::path path = temp / "x.lock";
    testing::writebytes(path, "an older and longer content\n");  // left by a holder that crashed
    auto first = std::make_unique<LockFile>(path);
    ASSERT_TRUE(first->trylock("123\n"));
    EXPECT_EQ(readfile(path), "123\n");
    LockFile second(path);
    EXPECT_FALSE(second.trylock("456\n"));
    EXPECT_FALSE(second.locked());
    first.reset();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(second.trylock("456\n"));
}

}  // namespace
}  // namespace quillory
