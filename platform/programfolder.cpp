#include "platform/programfolder.h"

#include <string>
#include <system_error>

#include "engine/record/text.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace quillory {

std::filesystem::path programFolder(const char* argv0) {
    std::error_code error;
#ifdef _WIN32
    std::wstring program(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
        if (length < program.size()) {
            program.resize(length);
            break;
        }
        program.resize(program.size() * 2);
    }
    if (!program.empty()) return std::filesystem::path(program).parent_path();
#else
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return program.parent_path();
#endif
    return std::filesystem::absolute(utf8Path(argv0), error).parent_path();
}

}  // namespace quillory
