// The iCalendar module (quillory-ical.so): how the programs load it and get its commands, the
// IcalModule interface of engine/ports.
// libical and the ICU it pulls in are linked into the module only, so that a start of the program that
// never runs an iCalendar command nor syncs (a check at log-on, most of all), and every other command of
// quillory-cli, does not pay for loading them. The HTTP client has a module of its own
// (platform/caldavmodule.h), so that an export or import does not load libcurl either.
#pragma once

#include <filesystem>

#include "engine/ports/icalmodule.h"

namespace quillory {

// The module's one entry point: its commands, or null when it was built for another version of the
// program (the objects handed over, the interface's included, must have the same layout on both sides).
inline constexpr const char* icalModuleEntry = "quillory_icalmodule";
using IcalModuleEntry = const IcalModule* (*)(const char* version);

// The module's file name, as modulePath in platform/modules looks for it.
inline constexpr const char* icalModuleFile = "quillory-ical.so";

// The commands of the module file module, loaded on the first call (platform/modules); null when
// it cannot be loaded or was built for another version.
const IcalModule* loadIcalModule(const std::filesystem::path& module);

}  // namespace quillory
