// What the iCalendar module (quillory-ical.so) offers the programs: the menu's export and import,
// publishing to the calendar server (the events, and the HTTP client that sends them), and the same
// for quillory-cli's ics, import-ics and publish.
// libical, the ICU it pulls in, and libcurl are linked into the module only, so that a start of the
// program that never runs an iCalendar command nor publishes (a check at log-on, most of all), and every
// other command of quillory-cli, does not pay for loading them.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ical/icalexport.h"
#include "engine/ical/icalimport.h"
#include "engine/ports/calendarserver.h"
#include "engine/publish/publish.h"
#include "engine/record/reminder.h"

namespace quillory {

class Dialogs;
class FileReplacer;
class LocaleFormats;
struct DataFileAccess;

// The module's functions, as exportRemindersAsICalendar, importICalendarFile, calendarResources,
// iCalendar, readICalendar, importListing and addImported in engine/ical take them.
struct IcalModule {
    void (*exportReminders)(const ReminderTable& table, const std::filesystem::path& dataFile, double now,
                            std::chrono::sys_seconds stamp, Dialogs& dialogs);
    void (*importFile)(const DataFileAccess& data, const LocaleFormats& locale,
                       const std::function<void()>& setupFormDisplay);
    std::vector<CalendarResource> (*calendarResources)(const ReminderTable& table,
                                                       const std::filesystem::path& dataFile, int from,
                                                       int days, std::chrono::sys_seconds stamp);
    // As calendarAddressProblem in platform/httpcalendar.
    std::string (*addressProblem)(const std::string& address);
    // One whole publish of table, on the calling thread: the events, the plan from the state file
    // beside datafile, the requests (until stop is set), and the state written back.
    PublishOutcome (*publish)(const ReminderTable& table, const std::filesystem::path& dataFile,
                              const std::string& address, const std::string& user,
                              const std::string& password, int today, const std::atomic<bool>& stop);

    // What quillory-cli's commands use besides calendarResources and addressProblem.
    std::string (*iCalendar)(const ReminderTable& table, const std::filesystem::path& dataFile, int from,
                             int days, std::chrono::sys_seconds stamp);
    IcalImport (*readICalendar)(std::string_view text, const ReminderTable& table);
    std::vector<std::string> (*importListing)(const IcalImport& import, const LocaleFormats& locale);
    void (*addImported)(ReminderTable& table, const std::filesystem::path& dataFile, FileReplacer& files,
                        const std::vector<IcalReminder>& added);
    // A new HttpCalendarServer of platform/httpcalendar.
    std::unique_ptr<CalendarServer> (*newServer)(const std::string& address, const std::string& user,
                                                 const std::string& password);
};

// The module's one entry point: its commands, or null when it was built for another version of the
// program (the objects handed over must have the same layout on both sides).
inline constexpr const char* icalModuleEntry = "quillory_icalmodule";
using IcalModuleEntry = const IcalModule* (*)(const char* version);

// The module's file name, as modulePath in platform/modules looks for it.
inline constexpr const char* icalModuleFile = "quillory-ical.so";

// The functions of the module file module, loaded on the first call (platform/modules); null when
// it cannot be loaded or was built for another version.
const IcalModule* loadIcalModule(const std::filesystem::path& module);

}  // namespace quillory
