#include "platform/durablefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/store/fileplace.h"

namespace quillory {

namespace {

// Stores the folder's entries, a finished rename among them. A folder that cannot
// be opened or synced (some file systems refuse) leaves the rename as the system keeps it.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string errnoText(int number) {
    return causeText(std::error_code(number, std::generic_category()));
}

// Writes every byte: 0, or the error that stopped it.
int writeAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;  // nothing taken: no room left
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace

bool DurableFileReplacer::replace(const std::filesystem::path& path, std::string_view bytes) {
    failure_.clear();
    // Through a link the link stays: its target (a synced folder, another drive) gets the new bytes.
    const std::filesystem::path target = writeTarget(path);
    // A file that already holds these bytes stays as it is: most exits save a table nobody changed.
    if (fileHolds(target, bytes)) return true;
    if (std::string problem = unwritablePlace(path); !problem.empty()) {
        failure_ = std::move(problem);
        return false;
    }
    std::filesystem::path temporary = target;
    temporary += ".saving";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        failure_ = errnoText(errno);
        return false;
    }
    // The new file takes the old one's permissions, so a private data file stays private;
    // a first save gets what the user's umask allows.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
    int writeError = writeAll(fd, bytes);
    if (writeError == 0 && ::fsync(fd) != 0) writeError = errno;
    if (::close(fd) != 0 && writeError == 0) writeError = errno;
    if (writeError != 0) {
        failure_ = errnoText(writeError);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        failure_ = errnoText(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

bool DurableFileReplacer::writeUnsynced(const std::filesystem::path& path, std::string_view bytes) {
    failure_.clear();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        failure_ = errnoText(errno);
        return false;
    }
    int writeError = writeAll(fd, bytes);
    if (::close(fd) != 0 && writeError == 0) writeError = errno;
    if (writeError != 0) {
        failure_ = errnoText(writeError);
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

bool DurableFileReplacer::syncWritten(const std::filesystem::path& folder) {
    failure_.clear();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        failure_ = errnoText(errno);
        return false;
    }
    // One sync of the file system stores the data of every file of the batch; the folder's own
    // fsync its names (syncfs already does on most file systems).
    const bool synced = ::syncfs(fd) == 0 && ::fsync(fd) == 0;
    if (!synced) failure_ = errnoText(errno);
    ::close(fd);
    return synced;
}

bool DurableFileReplacer::moveFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    failure_.clear();
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    failure_ = errnoText(errno);
    return false;
}

}  // namespace quillory
