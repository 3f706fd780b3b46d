#include "platform/autostart.h"

#include <cstdlib>
#include <system_error>

#include "platform/datafolders.h"
#include "platform/durablefile.h"

namespace quillory {

namespace fs = std::filesystem;

namespace {

// Any entry counts, a dangling link included: it is not ours to replace.
bool present(const fs::path& entry) {
    std::error_code error;
    return fs::symlink_status(entry, error).type() != fs::file_type::not_found && !error;
}

fs::path entryPath(std::string_view name, AutostartScope scope) {
    return autostartFolder(scope) / (std::string(name) + ".desktop");
}

// A desktop entry's string values escape the backslash and the control characters.
std::string desktopString(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

fs::path autostartFolder(AutostartScope scope) {
    if (scope == AutostartScope::Machine) {
        fs::path folder = absoluteVariable("QUILLORY_SYSTEM_AUTOSTART_DIR");
        return folder.empty() ? fs::path("/etc/xdg/autostart") : folder;
    }
    const fs::path config = configHome();
    return config.empty() ? config : config / "autostart";
}

std::string autostartCommand(const fs::path& program) {
    // Inside double quotes the Exec key needs a backslash before ", `, $ and \;
    // a literal % is written twice because % starts a field code.
    std::string command = "\"";
    for (char c : program.string()) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') command += '\\';
        if (c == '%') command += '%';
        command += c;
    }
    return command + "\" -c";
}

bool runEntryExists(std::string_view name, AutostartScope scope) {
    if (autostartFolder(scope).empty()) return false;
    return present(entryPath(name, scope));
}

bool setRunEntry(RunEntryAction action, std::string_view name, const std::string& command,
                 AutostartScope scope) {
    const fs::path folder = autostartFolder(scope);
    if (folder.empty()) return false;
    std::error_code error;
    const fs::path entry = entryPath(name, scope);

    if (action == RunEntryAction::Remove) {
        // Nothing to remove is success: the user's folder often does not exist at all.
        if (!present(entry)) return true;
        return fs::remove(entry, error) && !error;
    }

    if (present(entry)) return true;  // left untouched, whatever it holds
    if (scope == AutostartScope::User) fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error)) return false;

    const std::string contents =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=" +
        desktopString(name) +
        "\n"
        "Comment=Check reminders at log-on\n"
        "Exec=" +
        desktopString(command) +
        "\n"
        "Icon=" +
        std::string(applicationId) +
        "\n"
        "Terminal=false\n"
        "X-GNOME-Autostart-enabled=true\n";
    // Written whole beside the entry and renamed over it: a session that starts meanwhile sees
    // no half-written entry. The temporary name does not end in ".desktop", so no session reads it.
    return DurableFileReplacer().replace(entry, contents);
}

bool FreedesktopAutostart::set(RunEntryAction action, std::string_view name, const fs::path& program,
                               AutostartScope scope) {
    return setRunEntry(action, name, autostartCommand(program), scope);
}

}  // namespace quillory
