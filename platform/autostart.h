// Checking the reminders at log-on: the freedesktop autostart entry that starts
// the program in check mode. The user's entry lives in
// $XDG_CONFIG_HOME/autostart (default ~/.config/autostart); the machine-wide one
// in /etc/xdg/autostart, or in $QUILLORY_SYSTEM_AUTOSTART_DIR when that is set.
// An entry called name is the file name + ".desktop".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/ports/autostart.h"

namespace quillory {

// The installed program's desktop entry, icon and metainfo are named by this id;
// the autostart entry shows the same icon.
inline constexpr std::string_view applicationId = "io.github.brenvolt.Quillory";

std::filesystem::path autostartFolder(AutostartScope scope);

// The Exec value that starts program in check mode: the quoted program path and " -c".
std::string autostartCommand(const std::filesystem::path& program);

// Whether an entry called name exists in the scope's folder.
bool runEntryExists(std::string_view name, AutostartScope scope);

// add: writes the entry name with command as its Exec, but only when no entry of
// that name exists (an existing one is left exactly as it is). The user's folder
// is created when missing. remove: deletes the entry when it exists.
// False when the folder cannot be used or the file cannot be written or removed.
bool setRunEntry(RunEntryAction action, std::string_view name, const std::string& command,
                 AutostartScope scope);

// The entries as freedesktop autostart files, through the functions above.
class FreedesktopAutostart final : public AutostartEntries {
public:
    bool set(RunEntryAction action, std::string_view name, const std::filesystem::path& program,
             AutostartScope scope) override;
    bool exists(std::string_view name, AutostartScope scope) const override {
        return runEntryExists(name, scope);
    }
};

}  // namespace quillory
