// Checking the reminders at log-on: a string value under a Run key of the registry whose data
// starts the program in check mode. The user's entry lives under HKEY_CURRENT_USER, the
// machine-wide one under HKEY_LOCAL_MACHINE (in its WOW6432Node form for a 32-bit program on
// 64-bit Windows).
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/ports/autostart.h"

namespace quillory {

// The program is a 32-bit process on 64-bit Windows.
bool isWow64();

// The Run key's path below root.
std::wstring runKeyPath(HKEY root, bool wow64);

// The value's data that starts program in check mode: the quoted program path and " -c".
std::string runCommand(const std::filesystem::path& program);

// Whether a value called name exists under the Run key of root.
bool runEntryExists(std::string_view name, HKEY root, bool wow64);

// add: writes name := command only when no value of that name exists (an existing one is
// left as it is); remove: deletes the value when it exists. False when the Run key cannot be
// opened (it is never created) or the change fails.
bool setRunEntry(RunEntryAction action, std::string_view name, const std::string& command, bool wow64,
                 HKEY root);

// The entries as Run key values, through the functions above.
class RunKeyAutostart final : public AutostartEntries {
public:
    bool set(RunEntryAction action, std::string_view name, const std::filesystem::path& program,
             AutostartScope scope) override;
    bool exists(std::string_view name, AutostartScope scope) const override;
};

}  // namespace quillory
