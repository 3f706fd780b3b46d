// The iCalendar module: the engine's iCalendar commands behind a C entry point. Nothing else of it is
// exported, so its copy of the engine never stands in for the program's.
#include "desktop/ports/icalmodule.h"

#include <cstring>

#include "engine/ical/icalexport.h"
#include "engine/ical/icalimport.h"

namespace {

constexpr quillory::IcalModule commands{quillory::exportremindersasicalendar, quillory::importicalendarfile,
                                        quillory::calendarresources};

}  // namespace

extern "C" [[gnu::visibility("default")]] const quillory::IcalModule* quillory_icalmodule(const char* version) {
    return std::strcmp(version, QUILLORY_VERSION) == 0 ? &commands : nullptr;
}
