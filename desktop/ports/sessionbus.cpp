#include "desktop/ports/sessionbus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace quillory {

void useOnlyAnExistingSessionBus() {
    const char* given = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (given != nullptr && *given != '\0') return;
    std::string address = "disabled:";  // a transport the library does not know: it never connects
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime == '/') {
        const std::string socket = std::string(runtime) + "/bus";
        struct stat found {};
        if (::stat(socket.c_str(), &found) == 0 && S_ISSOCK(found.st_mode)) address = "unix:path=" + socket;
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
}

}  // namespace quillory
