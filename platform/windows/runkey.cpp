#include "platform/windows/runkey.h"

#include "engine/record/text.h"
#include "platform/windows/widetext.h"

namespace quillory {

bool iswow64() {
    // Looked up at run time: older systems have no IsWow64Process.
    using Query = BOOL(WINAPI*)(HANDLE, PBOOL);
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    if (!kernel) return false;
    const auto query =
        reinterpret_cast<Query>(reinterpret_cast<void*>(GetProcAddress(kernel, "IsWow64Process")));
    BOOL wow64 = FALSE;
    return query && query(GetCurrentProcess(), &wow64) && wow64;
}

std::wstring runkeypath(HKEY root, bool wow64) {
    if (root != HKEY_CURRENT_USER && wow64)
        return L"software\\wow6432node\\microsoft\\windows\\currentversion\\run\\";
    return L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
}

std::string runcommand(const std::filesystem::path& program) {
    return "\"" + pathtext(program) + "\" -c";
}

bool runentryexists(std::string_view name, HKEY root, bool wow64) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, runkeypath(root, wow64).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    const bool exists =
        RegQueryValueExW(key, widen(name).c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return exists;
}

bool setrunentry(RunEntryAction action, std::string_view name, const std::string& command, bool wow64,
                 HKEY root) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, runkeypath(root, wow64).c_str(), 0, KEY_READ | KEY_WRITE | KEY_WOW64_64KEY,
                      &key) != ERROR_SUCCESS)
        return false;
    const std::wstring valuename = widen(name);
    const bool exists =
        RegQueryValueExW(key, valuename.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    LSTATUS status = ERROR_SUCCESS;
    if (action == RunEntryAction::add && !exists) {
        const std::wstring data = widen(command);
        status =
            RegSetValueExW(key, valuename.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                           static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    } else if (action == RunEntryAction::remove && exists) {
        status = RegDeleteValueW(key, valuename.c_str());
    }
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

bool RunKeyAutostart::set(RunEntryAction action, std::string_view name, const std::filesystem::path& program,
                          AutostartScope scope) {
    const HKEY root = scope == AutostartScope::user ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    return setrunentry(action, name, runcommand(program), iswow64(), root);
}

}  // namespace quillory
