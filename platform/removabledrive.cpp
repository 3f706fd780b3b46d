#include "platform/removabledrive.h"

#include <fstream>
#include <string>
#include <system_error>

#if __has_include(<sys/sysmacros.h>)
#include <sys/stat.h>
#include <sys/sysmacros.h>
#define QUILLORY_HAVE_SYSFS 1
#endif

namespace quillory {

namespace {

bool flagFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    char c = 0;
    return in.get(c) && c == '1';
}

}  // namespace

bool isRemovableDrive(const std::filesystem::path& folder, const std::filesystem::path& sysfs) {
#ifdef QUILLORY_HAVE_SYSFS
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return false;
    const std::filesystem::path device =
        sysfs / "dev/block" / (std::to_string(major(info.st_dev)) + ":" + std::to_string(minor(info.st_dev)));
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(device, error);
    if (error) return false;  // not a block device (tmpfs, overlay, network)
    if (std::filesystem::exists(resolved / "partition", error))
        return flagFile(resolved.parent_path() / "removable");
    return flagFile(resolved / "removable");
#else
    (void)folder;
    (void)sysfs;
    return false;
#endif
}

}  // namespace quillory
