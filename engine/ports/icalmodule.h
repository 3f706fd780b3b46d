// The iCalendar commands: the menu's export and import, publishing to a calendar server, and the same
// for quillory-cli's ics, import-ics and publish. The iCalendar module implements them with libical and
// libcurl; the programs reach them through this interface only, so neither links those libraries.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ports/calendarserver.h"

namespace quillory {

class Dialogs;
class FileReplacer;
class LocaleFormats;
class ReminderTable;
struct CalendarResource;
struct DataFileAccess;
struct IcalImport;
struct IcalReminder;
struct ImportWrite;
struct PublishOutcome;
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
    // Why address cannot be used for a calendar, or empty when it can.
    virtual std::string addressProblem(const std::string& address) const = 0;
    // One whole publish of table, on the calling thread: the events, the plan from the state file
    // beside dataFile, the requests (until stop is set; progress told after each), and the state
    // written back.
    virtual PublishOutcome publish(const ReminderTable& table, const std::filesystem::path& dataFile,
                                   const std::string& address, const std::string& user,
                                   const std::string& password, int today, const std::atomic<bool>& stop,
                                   const std::function<void(int done, int total)>& progress) const = 0;

    // One whole sync of table (the list as the sync starts, changed as the list is) with the calendar,
    // on the calling thread; options.apply persists what came in (applySyncChanges, on the list's thread).
    virtual SyncOutcome sync(ReminderTable& table, const std::filesystem::path& dataFile,
                             const std::string& address, const std::string& user, const std::string& password,
                             int today, const SyncOptions& options) const = 0;
    virtual bool applySyncChanges(ReminderTable& table, const std::filesystem::path& dataFile,
                                  FileReplacer& files, Dialogs& dialogs,
                                  const SyncChanges& changes) const = 0;

    // What quillory-cli's commands use besides calendarResources and addressProblem.
    virtual std::string iCalendar(const ReminderTable& table, const std::filesystem::path& dataFile, int from,
                                  int days, std::chrono::sys_seconds stamp) const = 0;
    virtual IcalImport readICalendar(std::string_view text, const ReminderTable& table, int today) const = 0;
    virtual std::vector<std::string> importListing(const IcalImport& import,
                                                   const LocaleFormats& locale) const = 0;
    virtual ImportWrite addImported(ReminderTable& table, const std::filesystem::path& dataFile,
                                    FileReplacer& files, Dialogs& dialogs,
                                    const std::vector<IcalReminder>& added) const = 0;
    // A client of the calendar server at address.
    virtual std::unique_ptr<CalendarServer> newServer(const std::string& address, const std::string& user,
                                                      const std::string& password) const = 0;

protected:
    ~IcalModule() = default;
};

}  // namespace quillory
