// Publishing a full list of 2000 reminders to a real CalDAV server (Radicale on 127.0.0.1, started in a
// temporary folder), then three changes and one removal: the seconds each publish takes and the
// requests it sends. The second must send the four requests alone; the suite proves the same on a
// shorter list.
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/ical/icalexport.h"
#include "engine/ports/calendarserver.h"
#include "engine/publish/publish.h"
#include "engine/record/dates.h"
#include "platform/httpcalendar.h"
#include "support/radicale.h"
#include "support/reminder_builder.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

double secondsSince(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

int run() {
    using testing::RadicaleServer;
    if (!testing::radicaleinstalled()) {
        std::fprintf(stderr, "radicale is not installed (setup.sh installs it)\n");
        return 1;
    }
    testing::TempFolder temp;
    RadicaleServer radicale(temp);
    if (!radicale.start()) {
        std::fprintf(stderr, "radicale did not start\n");
        return 1;
    }
    HttpCalendarServer http(radicale.collection(), RadicaleServer::user, RadicaleServer::password);
    ServerRequest make;
    make.method = "MKCALENDAR";
    if (http.send(make).status != 201) {
        std::fprintf(stderr, "radicale made no collection\n");
        return 1;
    }

    constexpr int count = 2000;
    ReminderTable table;
    for (int k = 1; k <= count; ++k) {
        Reminder r = testing::enabledReminder("Reminder " + std::to_string(k) + " & co",
                                              dayNumber(1990, 1, 1) + k * 37 % 12000,
                                              static_cast<Period>(k % (maxPeriod + 1)), k % 15);
        r.nearestWeekday = k % 7 == 0;
        r.id = static_cast<std::uint16_t>(1000 + k);
        table.append(r);
    }
    const std::filesystem::path dataFile = temp / "reminders.dat";
    const PublishSpan span = publishSpan(dayNumber(2026, 1, 15));
    constexpr std::chrono::sys_seconds stamp{std::chrono::seconds{1767225600}};
    PublishState state;
    state.collection = radicale.collection();
    CountingServer server(http);
    const auto publish = [&] {
        const auto resources = calendarResources(table, dataFile, span.from, span.days, stamp);
        server.restartCount();
        const auto start = std::chrono::steady_clock::now();
        const PublishOutcome outcome = runPublish(server, publishPlan(resources, state), state);
        const double took = secondsSince(start);
        if (!outcome.failure.empty()) std::fprintf(stderr, "publish failed: %s\n", outcome.failure.c_str());
        return std::make_pair(outcome.failure.empty() ? server.sent() : -1, took);
    };

    const auto [firstSent, first] = publish();
    std::printf("first publish of %d reminders: %.2f s, %d requests\n", count, first, firstSent);
    setFieldText(table[10].name, "Changed name");
    table[500].noticeDays = 3;
    table[1500].date = dayNumber(2026, 2, 14);
    table.remove(1998);
    const auto [secondSent, second] = publish();
    std::printf("publish of 3 changes and 1 removal: %.3f s, %d requests\n", second, secondSent);
    return firstSent > 0 && secondSent == 4 ? 0 : 1;
}

}  // namespace
}  // namespace quillory

int main() {
    return quillory::run();
}
