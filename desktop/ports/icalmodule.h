// What the iCalendar module (quillory-ical.so) offers the program: the menu's export and import, and
// publishing to the calendar server (the events, and the HTTP client that sends them).
// libical, the ICU it pulls in, and libcurl are linked into the module only, so that a start of the
// program that never runs an iCalendar command nor publishes (a check at log-on, most of all) does not
// pay for loading them.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/ical/icalexport.h"
#include "engine/publish/publish.h"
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
                                                       const std::filesystem::path& datafile, int from,
                                                       int days, std::chrono::sys_seconds stamp);
    // As calendaraddressproblem in platform/httpcalendar.
    std::string (*addressproblem)(const std::string& address);
    // One whole publish of table, on the calling thread: the events, the plan from the state file
    // beside datafile, the requests (until stop is set), and the state written back.
    PublishOutcome (*publish)(const ReminderTable& table, const std::filesystem::path& datafile,
                              const std::string& address, const std::string& user,
                              const std::string& password, int today, const std::atomic<bool>& stop);
};

// The module's one entry point: its commands, or null when it was built for another version of the
// program (the objects handed over must have the same layout on both sides).
inline constexpr const char* icalmoduleentry = "quillory_icalmodule";
using IcalModuleEntry = const IcalModule* (*)(const char* version);

}  // namespace quillory
