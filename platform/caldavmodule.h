// The calendar server's module (quillory-caldav.so): how the programs load it and get the HTTP client
// of platform/httpcalendar, the CalDavModule interface of engine/ports. libcurl and the TLS libraries
// behind it are linked into this module only, so that only a publish, a sync or the check of a
// calendar address loads them.
#pragma once

#include <filesystem>

#include "engine/ports/caldavmodule.h"

namespace quillory {

// The module's one entry point: its client, or null when it was built for another version of the
// program (the objects handed over must have the same layout on both sides).
inline constexpr const char* calDavModuleEntry = "quillory_caldavmodule";
using CalDavModuleEntry = const CalDavModule* (*)(const char* version);

// The module's file name, as modulePath in platform/modules looks for it.
inline constexpr const char* calDavModuleFile = "quillory-caldav.so";

// The client of the module file module, loaded on the first call (platform/modules); null when it
// cannot be loaded or was built for another version.
const CalDavModule* loadCalDavModule(const std::filesystem::path& module);

}  // namespace quillory
