#include "platform/lockfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillory {

// Removed while still locked, so that the next start finds no file at all. Nothing is synced
// at any point: the lock lives in the kernel, not in the file's bytes.
LockFile::~LockFile() {
    if (fd_ < 0) return;
    ::unlink(path_.c_str());
    ::close(fd_);
}

bool LockFile::tryLock(std::string_view contents) {
    if (fd_ >= 0) return true;
    // A holder that ends removes the file: one that opened it just before then locks a file no one
    // else sees, so the lock counts only on the file that is still at the path.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        struct stat opened {};
        struct stat atPath {};
        if (::fstat(fd, &opened) == 0 && ::stat(path_.c_str(), &atPath) == 0 &&
            opened.st_dev == atPath.st_dev && opened.st_ino == atPath.st_ino) {
            fd_ = fd;
            // The contents are for people and for older readers of the lock; the lock holds without them.
            if (::ftruncate(fd_, 0) == 0) {
                [[maybe_unused]] const ssize_t written = ::pwrite(fd_, contents.data(), contents.size(), 0);
            }
            return true;
        }
        ::close(fd);
    }
    return false;
}

}  // namespace quillory
