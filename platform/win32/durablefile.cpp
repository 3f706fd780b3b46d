#include "platform/durablefile.h"

#include <windows.h>

#include <algorithm>

namespace quillory {

// Writes the temporary file, flushes it to the disk and moves it over the target with
// write-through, so that the move itself is stored before this returns.
bool DurableFileReplacer::replace(const std::filesystem::path& path, std::string_view bytes) {
    // A file that already holds these bytes stays as it is: most exits save a table nobody changed.
    if (fileHolds(path, bytes)) return true;
    std::filesystem::path temporary = path;
    temporary += ".saving";
    const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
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
        !MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace quillory
