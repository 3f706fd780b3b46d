#include "platform/lockfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quillory {

// The file stays where it is: removing it would let a process that opened it a moment
// before hold a lock on a file no one else sees. Nothing is synced either: the lock lives
// in the kernel, not in the file's bytes.
LockFile::~LockFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool LockFile::trylock(std::string_view contents) {
    if (fd_ >= 0) return true;
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    // The contents are for people and for older readers of the lock; the lock holds without them.
    if (::ftruncate(fd_, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd_, contents.data(), contents.size(), 0);
    }
    return true;
}

}  // namespace quillory
