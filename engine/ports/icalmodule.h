// The iCalendar commands: the menu's export and import, the events of a publish and the sync with a
// calendar server, and the same for quillory-cli's ics, import-ics, publish and sync. The iCalendar
// module implements them with libical; the programs reach them through this interface only, so neither
// links libical. The server itself is the calendar server's module's (engine/ports/caldavmodule.h).
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillory {

class CalendarServer;
class Dialogs;
class FileReplacer;
class LocaleFormats;
class ReminderTable;
struct CalendarResource;
struct DataFileAccess;
struct IcalImport;
struct IcalReminder;
struct ImportWrite;
struct SyncChanges;
struct SyncOptions;
struct SyncOutcome;

// Each command does what the engine's function of the same name does (engine/ical, engine/publish).
// The object belongs to the module and lives as long as the program: nobody deletes it.
class IcalModule {
public:
    virtual void exportReminders(const ReminderTable& table, const std::filesystem::path& dataFile,
                                 double now, std::chrono::sys_seconds stamp, Dialogs& dialogs) const = 0;
    virtual void importFile(const DataFileAccess& data, const LocaleFormats& locale,
                            const std::function<void()>& setupFormDisplay) const = 0;
    virtual std::vector<CalendarResource> calendarResources(const ReminderTable& table,
                                                            const std::filesystem::path& dataFile, int from,
                                                            int days,
                                                            std::chrono::sys_seconds stamp) const = 0;
    // One whole sync of table (the list as the sync starts, changed as the list is) with the calendar
    // at address through server, on the calling thread; options.apply persists what came in
    // (applySyncChanges, on the list's thread).
    virtual SyncOutcome sync(CalendarServer& server, ReminderTable& table,
                             const std::filesystem::path& dataFile, const std::string& address, int today,
                             const SyncOptions& options) const = 0;
    virtual bool applySyncChanges(ReminderTable& table, const std::filesystem::path& dataFile,
                                  FileReplacer& files, Dialogs& dialogs,
                                  const SyncChanges& changes) const = 0;

    // What quillory-cli's commands use besides calendarResources.
    virtual std::string iCalendar(const ReminderTable& table, const std::filesystem::path& dataFile, int from,
                                  int days, std::chrono::sys_seconds stamp) const = 0;
    virtual IcalImport readICalendar(std::string_view text, const ReminderTable& table, int today) const = 0;
    virtual std::vector<std::string> importListing(const IcalImport& import,
                                                   const LocaleFormats& locale) const = 0;
    virtual ImportWrite addImported(ReminderTable& table, const std::filesystem::path& dataFile,
                                    FileReplacer& files, Dialogs& dialogs,
                                    const std::vector<IcalReminder>& added) const = 0;

protected:
    ~IcalModule() = default;
};

}  // namespace quillory
