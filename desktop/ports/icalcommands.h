// The menu's iCalendar export and import, and publishing, through the iCalendar module, which is loaded
// when the first of them is needed.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/record/reminder.h"

namespace quillory {

class Dialogs;
class LocaleFormats;
struct DataFileAccess;
class IcalModule;

class IcalCommands {
public:
    // The module to load; empty for the program's own (found as modulePath finds it, when first needed).
    explicit IcalCommands(std::filesystem::path module = {});

    // As exportRemindersAsICalendar and importICalendarFile. Without the module they say so and do nothing.
    void exportReminders(const ReminderTable& table, const std::filesystem::path& dataFile, double now,
                         std::chrono::sys_seconds stamp, Dialogs& dialogs);
    void importFile(const DataFileAccess& data, const LocaleFormats& locale,
                    const std::function<void()>& setupFormDisplay);

    // Why address cannot be used for a calendar, as calendarAddressProblem says, or empty when it can;
    // that Quillory cannot load the module when it cannot.
    std::string addressProblem(const std::string& address);

    // The module's functions, loading it on first use; null when it cannot be loaded (then tried again
    // next time: the user may have put it back in the meantime).
    const IcalModule* module();
    // Whether the module has been loaded.
    bool loaded() const { return commands_ != nullptr; }
    // The module file, once looked for.
    const std::filesystem::path& moduleFile() const { return module_; }

private:
    const IcalModule* commands(Dialogs& dialogs);

    std::filesystem::path module_;
    const IcalModule* commands_ = nullptr;
};

}  // namespace quillory
