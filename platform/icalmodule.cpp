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

PublishOutcome publishnow(const ReminderTable& table, const std::filesystem::path& datafile,
                          const std::string& address, const std::string& user, const std::string& password,
                          int today, const std::atomic<bool>& stop) {
    const PublishSpan span = publishspan(today);
    const auto stamp = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const auto statefile = publishstatepath(datafile);
    PublishState state = readpublishstate(statefile, address);
    HttpCalendarServer server(address, user, password);
    PublishOutcome outcome = runpublish(
        server, publishplan(calendarresources(table, datafile, span.from, span.days, stamp), state), state,
        [&stop] { return stop.load(); });
    DurableFileReplacer files;
    if (!writepublishstate(statefile, state, files) && outcome.failure.empty())
        outcome.failure = "cannot write " + statefile.string();
    return outcome;
}

std::unique_ptr<CalendarServer> newserver(const std::string& address, const std::string& user,
                                          const std::string& password) {
    return std::make_unique<HttpCalendarServer>(address, user, password);
}

constexpr IcalModule commands{exportremindersasicalendar,
                              importicalendarfile,
                              calendarresources,
                              calendaraddressproblem,
                              publishnow,
                              icalendar,
                              readicalendar,
                              importlisting,
                              addimported,
                              newserver};

}  // namespace

extern "C" [[gnu::visibility("default")]] const quillory::IcalModule* quillory_icalmodule(
    const char* version) {
    return std::strcmp(version, QUILLORY_VERSION) == 0 ? &commands : nullptr;
}
