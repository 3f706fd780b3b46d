// The iCalendar module: the engine's iCalendar commands and publishing behind a C entry point. Nothing
// else of it is exported, so its copy of the engine never stands in for the program's.
#include "platform/icalmodule.h"

#include <cstring>

#include "engine/ical/icalexport.h"
#include "engine/ical/icalimport.h"
#include "engine/ports/clock.h"
#include "engine/publish/publish.h"
#include "engine/publish/sync.h"
#include "engine/record/reminder.h"
#include "platform/durablefile.h"
#include "platform/httpcalendar.h"

namespace {

using namespace quillory;

PublishOutcome publishNow(const ReminderTable& table, const std::filesystem::path& dataFile,
                          const std::string& address, const std::string& user, const std::string& password,
                          int today, const std::atomic<bool>& stop,
                          const std::function<void(int done, int total)>& progress) {
    HttpCalendarServer server(address, user, password);
    DurableFileReplacer files;
    const auto eventsOf = [&](int from, int days, std::chrono::sys_seconds stamp) {
        return calendarResources(table, dataFile, from, days, stamp);
    };
    TablePublish run = publishTable(
        server, eventsOf, dataFile, address, today, systemStamp(), files, [&stop] { return stop.load(); },
        progress);
    if (!run.stateWritten && run.outcome.failure.empty())
        run.outcome.failure = "cannot write " + run.stateFile.string();
    return run.outcome;
}

// The commands as the engine's functions do them, with the HTTP client of platform/httpcalendar.
class LibicalModule final : public IcalModule {
public:
    void exportReminders(const ReminderTable& table, const std::filesystem::path& dataFile, double now,
                         std::chrono::sys_seconds stamp, Dialogs& dialogs) const override {
        exportRemindersAsICalendar(table, dataFile, now, stamp, dialogs);
    }
    void importFile(const DataFileAccess& data, const LocaleFormats& locale,
                    const std::function<void()>& setupFormDisplay) const override {
        importICalendarFile(data, locale, setupFormDisplay);
    }
    std::vector<CalendarResource> calendarResources(const ReminderTable& table,
                                                    const std::filesystem::path& dataFile, int from, int days,
                                                    std::chrono::sys_seconds stamp) const override {
        return quillory::calendarResources(table, dataFile, from, days, stamp);
    }
    std::string addressProblem(const std::string& address) const override {
        return calendarAddressProblem(address);
    }
    PublishOutcome publish(const ReminderTable& table, const std::filesystem::path& dataFile,
                           const std::string& address, const std::string& user, const std::string& password,
                           int today, const std::atomic<bool>& stop,
                           const std::function<void(int done, int total)>& progress) const override {
        return publishNow(table, dataFile, address, user, password, today, stop, progress);
    }
    SyncOutcome sync(ReminderTable& table, const std::filesystem::path& dataFile, const std::string& address,
                     const std::string& user, const std::string& password, int today,
                     const SyncOptions& options) const override {
        HttpCalendarServer server(address, user, password);
        DurableFileReplacer files;
        return runSync(server, table, dataFile, address, today, files, options);
    }
    bool applySyncChanges(ReminderTable& table, const std::filesystem::path& dataFile, FileReplacer& files,
                          Dialogs& dialogs, const SyncChanges& changes) const override {
        return quillory::applySyncChanges(table, dataFile, files, dialogs, changes, systemStamp());
    }
    std::string iCalendar(const ReminderTable& table, const std::filesystem::path& dataFile, int from,
                          int days, std::chrono::sys_seconds stamp) const override {
        return quillory::iCalendar(table, dataFile, from, days, stamp);
    }
    IcalImport readICalendar(std::string_view text, const ReminderTable& table, int today) const override {
        return quillory::readICalendar(text, table, today);
    }
    std::vector<std::string> importListing(const IcalImport& import,
                                           const LocaleFormats& locale) const override {
        return quillory::importListing(import, locale);
    }
    ImportWrite addImported(ReminderTable& table, const std::filesystem::path& dataFile, FileReplacer& files,
                            Dialogs& dialogs, const std::vector<IcalReminder>& added) const override {
        return quillory::addImported(table, dataFile, files, dialogs, added);
    }
    std::unique_ptr<CalendarServer> newServer(const std::string& address, const std::string& user,
                                              const std::string& password) const override {
        return std::make_unique<HttpCalendarServer>(address, user, password);
    }
};

constexpr LibicalModule commands{};

}  // namespace

extern "C" [[gnu::visibility("default")]] const quillory::IcalModule* quillory_icalmodule(
    const char* version) {
    return std::strcmp(version, QUILLORY_VERSION) == 0 ? &commands : nullptr;
}
