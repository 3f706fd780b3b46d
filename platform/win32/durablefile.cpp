#include "platform/durablefile.h"

#include <windows.h>

#include <algorithm>
#include <system_error>

#include "engine/store/fileplace.h"

namespace quillory {

// Writes the temporary file, flushes it to the disk and moves it over the target with
// write-through, so that the move itself is stored before this returns.
bool DurableFileReplacer::replace(const std::filesystem::path& path, std::string_view bytes) {
    failure_.clear();
    const std::filesystem::path target = writeTarget(path);
    // A file that already holds these bytes stays as it is: most exits save a table nobody changed.
    if (fileHolds(target, bytes)) return true;
    if (std::string problem = unwritablePlace(path); !problem.empty()) {
        failure_ = std::move(problem);
        return false;
    }
    std::filesystem::path temporary = target;
    temporary += ".saving";
    const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        failure_ = causeText(std::error_code(static_cast<int>(GetLastError()), std::system_category()));
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1u << 30));
        DWORD n = 0;
        if (!WriteFile(file, bytes.data() + written, chunk, &n, nullptr) || n == 0) break;
        written += n;
    }
    const bool complete = written == bytes.size() && FlushFileBuffers(file);
    const bool closed = CloseHandle(file);
    if (!complete || !closed ||
        !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        failure_ = causeText(std::error_code(static_cast<int>(GetLastError()), std::system_category()));
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

// Windows has no sync of a whole volume for an ordinary user: each file is flushed as it is written.
bool DurableFileReplacer::writeUnsynced(const std::filesystem::path& path, std::string_view bytes) {
    return replace(path, bytes);
}

bool DurableFileReplacer::syncWritten(const std::filesystem::path&) {
    return true;
}

bool DurableFileReplacer::moveFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    failure_.clear();
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    failure_ = causeText(std::error_code(static_cast<int>(GetLastError()), std::system_category()));
    return false;
}

}  // namespace quillory
