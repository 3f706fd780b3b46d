#include "platform/win32/runkey.h"

#include "engine/record/text.h"
#include "platform/win32/widetext.h"

namespace quillory {

bool isWow64() {
    // Looked up at run time: older systems have no IsWow64Process.
    using Query = BOOL(WINAPI*)(HANDLE, PBOOL);
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    if (!kernel) return false;
    const auto query =
        reinterpret_cast<Query>(reinterpret_cast<void*>(GetProcAddress(kernel, "IsWow64Process")));
    BOOL wow64 = FALSE;
    return query && query(GetCurrentProcess(), &wow64) && wow64;
}

std::wstring runKeyPath(HKEY root, bool wow64) {
    if (root != HKEY_CURRENT_USER && wow64)
        return L"software\\wow6432node\\microsoft\\windows\\currentversion\\run\\";
    return L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
}

std::string runCommand(const std::filesystem::path& program) {
    return "\"" + pathText(program) + "\" -c";
}

bool runEntryExists(std::string_view name, HKEY root, bool wow64) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, runKeyPath(root, wow64).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    const bool exists =
        RegQueryValueExW(key, widen(name).c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return exists;
}

bool setRunEntry(RunEntryAction action, std::string_view name, const std::string& command, bool wow64,
                 HKEY root) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, runKeyPath(root, wow64).c_str(), 0, KEY_READ | KEY_WRITE | KEY_WOW64_64KEY,
                      &key) != ERROR_SUCCESS)
        return false;
    const std::wstring valueName = widen(name);
    const bool exists =
        RegQueryValueExW(key, valueName.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    LSTATUS status = ERROR_SUCCESS;
    if (action == RunEntryAction::Add && !exists) {
        const std::wstring data = widen(command);
        status =
            RegSetValueExW(key, valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                           static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    } else if (action == RunEntryAction::Remove && exists) {
        status = RegDeleteValueW(key, valueName.c_str());
    }
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

bool RunKeyAutostart::set(RunEntryAction action, std::string_view name, const std::filesystem::path& program,
                          AutostartScope scope) {
    const HKEY root = scope == AutostartScope::User ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    return setRunEntry(action, name, runCommand(program), isWow64(), root);
}

bool RunKeyAutostart::exists(std::string_view name, AutostartScope scope) const {
    const HKEY root = scope == AutostartScope::User ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    return runEntryExists(name, root, isWow64());
}

}  // namespace quillory
