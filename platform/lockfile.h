// A lock held on an open file: the kernel releases it when the process ends, however it
// ends, so a lock left behind by a crashed process is simply taken over.
#pragma once

#include <filesystem>
#include <string_view>

namespace quillory {

class LockFile {
public:
    explicit LockFile(std::filesystem::path path) : path_(std::move(path)) {}
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Takes the lock without waiting (true when held already) and writes contents into the
    // file for a reader; false when another open file holds it or the file cannot be opened.
    bool tryLock(std::string_view contents);
    bool locked() const { return fd_ >= 0; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

}  // namespace quillory
