#include "platform/win32/instancemutex.h"

#include "platform/win32/widetext.h"

namespace quillory {

NamedMutexInstanceLock::NamedMutexInstanceLock(std::string_view name) : name_(widen(name)) {}

NamedMutexInstanceLock::~NamedMutexInstanceLock() {
    if (handle_) CloseHandle(handle_);
}

bool NamedMutexInstanceLock::acquire() {
    if (handle_) return true;
    if (const HANDLE other = OpenMutexW(SYNCHRONIZE, FALSE, name_.c_str())) {
        CloseHandle(other);
        return false;
    }
    // Created owned and released at once: only its existence marks the running instance.
    // Two starts at the same moment both get past OpenMutex; the later one sees it exists.
    const HANDLE created = CreateMutexW(nullptr, TRUE, name_.c_str());
    if (!created) return false;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(created);
        return false;
    }
    ReleaseMutex(created);
    handle_ = created;
    return true;
}

}  // namespace quillory
