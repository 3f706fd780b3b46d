#include "desktop/app/quickexit.h"

#include <cstdio>
#include <cstdlib>

#include "desktop/ports/inisettingsstore.h"
#include "desktop/ports/instancelock.h"

namespace quillory {

void finishCheckAndExit(IniSettingsStore& settings, LockFileInstanceLock& instanceLock, int status) {
    settings.sync();
    instanceLock.release();
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace quillory
