// The iCalendar module: the engine's iCalendar commands and the sync behind a C entry point. Nothing
// else of it is exported, so its copy of the engine never stands in for the program's.
#include "platform/icalmodule.h"

#include <cstring>

#include "engine/ical/icalexport.h"
#include "engine/ical/icalimport.h"
#include "engine/ports/clock.h"
#include "engine/publish/sync.h"
#include "engine/record/reminder.h"
#include "platform/durablefile.h"

namespace {

using namespace quillory;

// The commands as the engine's functions do them.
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
    SyncOutcome sync(CalendarServer& server, ReminderTable& table, const std::filesystem::path& dataFile,
                     const std::string& address, int today, const SyncOptions& options) const override {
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
};

constexpr LibicalModule commands{};

}  // namespace

extern "C" [[gnu::visibility("default")]] const quillory::IcalModule* quillory_icalmodule(
    const char* version) {
    return std::strcmp(version, QUILLORY_VERSION) == 0 ? &commands : nullptr;
}
