#include "platform/lockfile.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::readFile;
using testing::TempFolder;

TEST(LockFile, HolderWritesItsContentsAndRemovesTheFileWhenItEnds) {
    TempFolder temp;
    const std::filesystem::path path = temp / "x.lock";
    testing::writeBytes(path, "an older and longer content\n");  // left by a holder that crashed
    auto first = std::make_unique<LockFile>(path);
    ASSERT_TRUE(first->tryLock("123\n"));
    EXPECT_EQ(readFile(path), "123\n");
    LockFile second(path);
    EXPECT_FALSE(second.tryLock("456\n"));
    EXPECT_FALSE(second.locked());
    first.reset();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(second.tryLock("456\n"));
}

}  // namespace
}  // namespace quillory
