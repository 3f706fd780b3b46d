// The menu's iCalendar export and import, and syncing with a calendar server, through the iCalendar
// module and the calendar server's module, each loaded when it is first needed (an export or import
// loads the first only).
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/record/reminder.h"

namespace quillory {

class Dialogs;
class CalDavModule;
class LocaleFormats;
struct DataFileAccess;
class IcalModule;

class IcalCommands {
public:
    // The modules to load; empty for the program's own (found as modulePath finds them, when first
    // needed).
    explicit IcalCommands(std::filesystem::path module = {}, std::filesystem::path calDavModule = {});

    // As exportRemindersAsICalendar and importICalendarFile. Without the module they say so and do nothing.
    void exportReminders(const ReminderTable& table, const std::filesystem::path& dataFile, double now,
                         std::chrono::sys_seconds stamp, Dialogs& dialogs);
    void importFile(const DataFileAccess& data, const LocaleFormats& locale,
                    const std::function<void()>& setupFormDisplay);

    // Why address cannot be used for a calendar, as calendarAddressProblem says, or empty when it can;
    // that Quillory cannot load the calendar server's module when it cannot.
    std::string addressProblem(const std::string& address);

    // The iCalendar module's functions, loading it on first use; null when it cannot be loaded (then
    // tried again next time: the user may have put it back in the meantime).
    const IcalModule* module();
    // The same for the calendar server's module.
    const CalDavModule* calDavModule();
    // Whether each module has been loaded.
    bool loaded() const { return commands_ != nullptr; }
    bool calDavLoaded() const { return client_ != nullptr; }
    // The iCalendar module file, once looked for.
    const std::filesystem::path& moduleFile() const { return module_; }

private:
    const IcalModule* commands(Dialogs& dialogs);

    std::filesystem::path module_, calDavModule_;
    const IcalModule* commands_ = nullptr;
    const CalDavModule* client_ = nullptr;
};

}  // namespace quillory
