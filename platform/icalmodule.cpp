// The iCalendar module: the engine's iCalendar commands and publishing behind a C entry point. Nothing
// else of it is exported, so its copy of the engine never stands in for the program's.
#include "platform/icalmodule.h"

#include <cstring>

#include "engine/ical/icalexport.h"
#include "engine/ical/icalimport.h"
#include "platform/durablefile.h"
#include "platform/httpcalendar.h"

namespace {

using namespace quillory;

PublishOutcome publishNow(const ReminderTable& table, const std::filesystem::path& dataFile,
                          const std::string& address, const std::string& user, const std::string& password,
                          int today, const std::atomic<bool>& stop) {
    const PublishSpan span = publishSpan(today);
    const auto stamp = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const auto stateFile = publishStatePath(dataFile);
    PublishState state = readPublishState(stateFile, address);
    HttpCalendarServer server(address, user, password);
    PublishOutcome outcome = runPublish(
        server, publishPlan(calendarResources(table, dataFile, span.from, span.days, stamp), state), state,
        [&stop] { return stop.load(); });
    DurableFileReplacer files;
    if (!writePublishState(stateFile, state, files) && outcome.failure.empty())
        outcome.failure = "cannot write " + stateFile.string();
    return outcome;
}

std::unique_ptr<CalendarServer> newServer(const std::string& address, const std::string& user,
                                          const std::string& password) {
    return std::make_unique<HttpCalendarServer>(address, user, password);
}

constexpr IcalModule commands{exportRemindersAsICalendar,
                              importICalendarFile,
                              calendarResources,
                              calendarAddressProblem,
                              publishNow,
                              iCalendar,
                              readICalendar,
                              importListing,
                              addImported,
                              newServer};

}  // namespace

extern "C" [[gnu::visibility("default")]] const quillory::IcalModule* quillory_icalmodule(
    const char* version) {
    return std::strcmp(version, QUILLORY_VERSION) == 0 ? &commands : nullptr;
}
