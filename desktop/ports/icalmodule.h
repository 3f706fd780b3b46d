// What the iCalendar module (quillory-ical.so) offers the program: the menu's export and import, and
// the events that publishing puts on the calendar server.
// libical, and the ICU it pulls in, are linked into the module only, so that a start of the program that
// never runs an iCalendar command (a check at log-on, most of all) does not pay for loading them.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/ical/icalexport.h"
#include "engine/record/reminder.h"

namespace quillory {

class Dialogs;
class LocaleFormats;
struct DataFileAccess;

// The module's functions, as exportremindersasicalendar, importicalendarfile and calendarresources in
// engine/ical take them.
struct IcalModule {
    void (*exportreminders)(const ReminderTable& table, const std::filesystem::path& datafile, double now,
                            std::chrono::sys_seconds stamp, Dialogs& dialogs);
    void (*importfile)(const DataFileAccess& data, const LocaleFormats& locale,
                       const std::function<void()>& setupformdisplay);
    std::vector<CalendarResource> (*calendarresources)(const ReminderTable& table,
                                                       const std::filesystem::path& datafile, int from, int days,
                                                       std::chrono::sys_seconds stamp);
};

// The module's one entry point: its commands, or null when it was built for another version of the
// program (the objects handed over must have the same layout on both sides).
inline constexpr const char* icalmoduleentry = "quillory_icalmodule";
using IcalModuleEntry = const IcalModule* (*)(const char* version);

}  // namespace quillory
