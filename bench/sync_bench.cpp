// A sync with nothing changed on a full list of 2000 reminders, against a collection in memory that
// answers the one listing at once: the client's own time (the export it compares, the state, the
// listing's parse), which should stay under 0.2 s, and the requests it sends (one).
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "engine/ports/calendarserver.h"
#include "engine/publish/sync.h"
#include "engine/record/dates.h"
#include "platform/durablefile.h"
#include "support/reminder_builder.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

class ListingServer final : public CalendarServer {
public:
    std::map<std::string, std::string> etags;
    int requests = 0;
    ServerReply send(const ServerRequest& request) override {
        ++requests;
        ServerReply reply;
        if (request.method == "PUT") {
            reply.status = 201;
            reply.etag = "\"" + std::to_string(etags.size() + 1) + "\"";
            etags[request.resource] = reply.etag;
            return reply;
        }
        reply.status = 207;
        reply.body = "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\">";
        for (const auto& [name, etag] : etags)
            reply.body += "<d:response><d:href>/cal/" + name + "</d:href><d:propstat><d:prop><d:getetag>" +
                          etag + "</d:getetag></d:prop></d:propstat></d:response>";
        reply.body += "</d:multistatus>";
        return reply;
    }
};

void NothingChangedOnAFullList(benchmark::State& state) {
    testing::TempFolder temp;
    const std::filesystem::path dataFile = temp / "reminders.dat";
    ReminderTable table;
    for (int k = 0; k < maxReminders; ++k) {
        Reminder r = testing::enabledReminder("Reminder " + std::to_string(k), dayNumber(2020, 1, 1) + k * 7,
                                              static_cast<Period>(k % (maxPeriod + 1)), k % 10);
        r.id = static_cast<std::uint16_t>(1001 + k);
        table.append(r);
    }
    ListingServer server;
    DurableFileReplacer files;
    SyncOptions options;
    options.apply = [](const SyncChanges&) { return true; };
    const int today = dayNumber(2026, 1, 15);
    runSync(server, table, dataFile, "http://127.0.0.1/cal/", today, files, options);
    for (auto _ : state) {
        server.requests = 0;
        const SyncOutcome outcome =
            runSync(server, table, dataFile, "http://127.0.0.1/cal/", today, files, options);
        benchmark::DoNotOptimize(outcome);
        state.counters["requests"] = server.requests;
    }
}
BENCHMARK(NothingChangedOnAFullList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillory

BENCHMARK_MAIN();
