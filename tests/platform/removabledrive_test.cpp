#include "platform/removabledrive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "support/tempfolder.h"

namespace quillory {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::writeBytes;

// A device tree like the kernel's: dev/block/<major>:<minor> links to the disk,
// or to a partition inside it, whose disk says whether it is removable.
class RemovableDrive : public ::testing::Test {
protected:
    RemovableDrive() {
        struct stat info {};
        ::stat(temp.path().c_str(), &info);
        deviceName = std::to_string(major(info.st_dev)) + ":" + std::to_string(minor(info.st_dev));
        fs::create_directories(sys / "dev/block");
        fs::create_directories(sys / "devices/sdb/sdb1");
        writeBytes(sys / "devices/sdb/sdb1/partition", "1\n");
    }
    void link(const fs::path& target) {
        fs::create_directory_symlink(target, sys / "dev/block" / deviceName);
    }

    TempFolder temp;
    fs::path sys = temp / "sys";
    std::string deviceName;
};

TEST_F(RemovableDrive, APartitionOfARemovableDisk) {
    writeBytes(sys / "devices/sdb/removable", "1\n");
    link("../../devices/sdb/sdb1");
    EXPECT_TRUE(isRemovableDrive(temp.path(), sys));
}

TEST_F(RemovableDrive, AWholeDiskSaysItself) {
    writeBytes(sys / "devices/sdb/removable", "0\n");
    link("../../devices/sdb");
    EXPECT_FALSE(isRemovableDrive(temp.path(), sys));
    fs::remove(sys / "dev/block" / deviceName);
    writeBytes(sys / "devices/sdb/removable", "1\n");
    link("../../devices/sdb");
    EXPECT_TRUE(isRemovableDrive(temp.path(), sys));
}

TEST_F(RemovableDrive, NoBlockDeviceOrNoFolderIsNotRemovable) {
    EXPECT_FALSE(isRemovableDrive(temp.path(), sys));  // tmpfs, overlay, network
    EXPECT_FALSE(isRemovableDrive(temp / "missing", sys));
}

}  // namespace
}  // namespace quillory
