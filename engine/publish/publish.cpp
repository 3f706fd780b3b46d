#include "engine/publish/publish.h"

#include <cstdint>
#include <fstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/language/translation.h"
#include "engine/ports/calendarserver.h"
#include "engine/ports/filereplace.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"

namespace quillory {

namespace {

constexpr std::string_view stateHeader = "quillory published events 1";

// A text the state file can keep on one line between tabs.
bool fitsALine(std::string_view text) {
    return text.find_first_of("\t\r\n") == std::string_view::npos;
}

// Whether two texts of a resource are the same but for their time stamps and line ends (an XML answer
// gives CR LF as LF).
bool sameResource(std::string_view a, std::string_view b) {
    const auto lines = [](std::string_view text) {
        std::string kept;
        for (std::size_t k = 0; k < text.size();) {
            std::size_t end = text.find('\n', k);
            end = end == std::string_view::npos ? text.size() : end + 1;
            std::string_view line = text.substr(k, end - k);
            k = end;
            if (line.starts_with("DTSTAMP:")) continue;
            for (const char c : line)
                if (c != '\r' && c != '\n') kept += c;
            kept += '\n';
        }
        return kept;
    };
    return lines(a) == lines(b);
}

}  // namespace

std::string failureText(const ServerReply& reply, const std::string& what) {
    switch (reply.status) {
        case 0:
            if (reply.error.empty()) return translate("sync", "no answer from the server");
            // Translators: %1 is the network's own error text.
            return fillText(translate("sync", "no answer from the server (%1)"), {reply.error});
        case 401:
            return translate("sync", "the server refused the user name or password (401)");
        case 403:
            return translate("sync", "the server does not allow writing to the calendar (403)");
        case 404:
            return translate("sync", "the server has no calendar at this address (404)");
        default:
            if (reply.status >= 500)
                return fillText(
                    // Translators: %1 is the server's HTTP status.
                    translate("sync", "the server failed (%1)"), {std::to_string(reply.status)});
            // Translators: %1 is what was asked for (an event's file name, "the calendar query"), %2 the
            // server's HTTP status.
            return fillText(translate("sync", "the server refused %1 (%2)"),
                            {what, std::to_string(reply.status)});
    }
}

namespace {

ServerRequest putRequest(const PublishRequest& p, bool conditional) {
    ServerRequest request;
    request.method = "PUT";
    request.resource = resourceName(p.uid);
    request.contentType = "text/calendar; charset=utf-8";
    request.body = p.text;
    if (conditional && p.created) request.headers.emplace_back("If-None-Match", "*");
    if (conditional && !p.created && !p.etag.empty()) request.headers.emplace_back("If-Match", p.etag);
    return request;
}

ServerRequest deleteRequest(const PublishRequest& p, bool conditional) {
    ServerRequest request;
    request.method = "DELETE";
    request.resource = resourceName(p.uid);
    if (conditional && !p.etag.empty()) request.headers.emplace_back("If-Match", p.etag);
    return request;
}

}  // namespace

std::filesystem::path publishStatePath(const std::filesystem::path& dataFile) {
    return dataFile.parent_path() / "calendar server.published";
}

std::string publishStateText(const PublishState& state) {
    std::string text = std::string(stateHeader) + "\n" + state.collection + "\n";
    for (const PublishedEvent& e : state.events) text += e.uid + "\t" + e.etag + "\t" + e.hash + "\n";
    return text;
}

PublishState readPublishState(const std::filesystem::path& path, const std::string& collection) {
    PublishState state;
    state.collection = collection;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != stateHeader) return state;
    if (!std::getline(in, line) || line != collection) return state;
    std::vector<PublishedEvent> events;
    while (std::getline(in, line)) {
        const std::size_t a = line.find('\t'), b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos || a == 0) return state;
        events.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    state.events = std::move(events);
    return state;
}

bool writePublishState(const std::filesystem::path& path, const PublishState& state, FileReplacer& files) {
    return files.replace(path, publishStateText(state));
}

std::string resourceHash(std::string_view text) {
    std::uint64_t hash = fnv1a({});
    for (std::size_t k = 0; k < text.size();) {
        std::size_t end = text.find('\n', k);
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(k, end - k);
        if (!line.starts_with("DTSTAMP:")) hash = fnv1a(line, hash);
        k = end;
    }
    return hexDigits16(hash);
}

std::string resourceName(const std::string& uid) {
    return uid + ".ics";
}

std::vector<PublishRequest> publishPlan(const std::vector<CalendarResource>& resources,
                                        const PublishState& state) {
    std::unordered_map<std::string_view, const PublishedEvent*> published;
    for (const PublishedEvent& e : state.events) published.emplace(e.uid, &e);
    std::vector<PublishRequest> plan;
    std::unordered_set<std::string_view> wanted;
    for (const CalendarResource& r : resources) {
        if (!wanted.insert(r.uid).second || !fitsALine(r.uid)) continue;
        std::string hash = resourceHash(r.text);
        const auto found = published.find(r.uid);
        if (found != published.end() && found->second->hash == hash) continue;
        PublishRequest p;
        p.kind = PublishRequest::Kind::Put;
        p.uid = r.uid;
        p.created = found == published.end();
        if (!p.created) p.etag = found->second->etag;
        p.text = r.text;
        p.hash = std::move(hash);
        plan.push_back(std::move(p));
    }
    for (const PublishedEvent& e : state.events) {
        if (wanted.count(e.uid)) continue;
        PublishRequest p;
        p.kind = PublishRequest::Kind::Remove;
        p.uid = e.uid;
        p.etag = e.etag;
        plan.push_back(std::move(p));
    }
    return plan;
}

PublishOutcome runPublish(CalendarServer& server, const std::vector<PublishRequest>& plan,
                          PublishState& state, const std::function<bool()>& stop,
                          const std::function<void(int done, int total)>& progress) {
    int done = 0;
    PublishOutcome outcome;
    std::unordered_map<std::string, std::size_t> index;
    for (std::size_t k = 0; k < state.events.size(); ++k) index.emplace(state.events[k].uid, k);
    const auto send = [&](const ServerRequest& request) {
        ++outcome.requests;
        return server.send(request);
    };
    for (const PublishRequest& p : plan) {
        if (stop && stop()) {
            outcome.failure = translate("sync", "publishing was stopped before it was complete");
            break;
        }
        const bool put = p.kind == PublishRequest::Kind::Put;
        ServerReply reply = send(put ? putRequest(p, true) : deleteRequest(p, true));
        // The server's copy may be our own put whose answer was lost: then nothing was replaced.
        if (reply.status == 412 && put) {
            const auto copy = fetchResources(server, state.collection, {resourceName(p.uid)});
            outcome.requests += 1;
            if (copy && copy->size() == 1 && sameResource(copy->front().calendarData, p.text)) {
                reply.status = 200;
                reply.etag = copy->front().etag;
            }
        }
        // Someone changed (or made, or removed) the server's copy since our last publish: the
        // table is what counts, so the copy is replaced and the outcome says so.
        if (reply.status == 412) {
            reply = send(put ? putRequest(p, false) : deleteRequest(p, false));
            if (reply.status / 100 == 2 || (!put && reply.status == 404)) ++outcome.replaced;
        }
        const bool gone = !put && reply.status == 404;
        if (reply.status / 100 != 2 && !gone) {
            outcome.failure = failureText(reply, resourceName(p.uid));
            break;
        }
        const auto found = index.find(p.uid);
        if (put) {
            ++outcome.put;
            PublishedEvent event{p.uid, fitsALine(reply.etag) ? reply.etag : std::string(), p.hash};
            if (found == index.end()) {
                index.emplace(p.uid, state.events.size());
                state.events.push_back(std::move(event));
            } else {
                state.events[found->second] = std::move(event);
            }
        } else {
            ++outcome.deleted;
            if (found != index.end()) state.events[found->second].uid.clear();
        }
        if (progress) progress(++done, static_cast<int>(plan.size()));
    }
    std::erase_if(state.events, [](const PublishedEvent& e) { return e.uid.empty(); });
    return outcome;
}

std::string publishSummary(const PublishOutcome& outcome, std::string_view retry) {
    std::string text;
    if (!outcome.failure.empty()) {
        // Translators: %1 is what went wrong, %2 what happens next ("it is tried again at the next save").
        text = fillText(translate("sync", "Publishing to the calendar server failed: %1; %2."),
                        {outcome.failure,
                         retry.empty() ? translate("sync", "it is tried again at the next save") : retry});
    } else {
        text = fillText(
            // Translators: %1 says how many events were put, %2 how many deleted ("3 put", "1 deleted").
            translate("sync", "Published to the calendar server: %1, %2."),
            {countText("sync", "%1 put", "%1 put", static_cast<unsigned long>(outcome.put)),
             countText("sync", "%1 deleted", "%1 deleted", static_cast<unsigned long>(outcome.deleted))});
    }
    if (outcome.replaced > 0)
        text += " " + countText("sync",
                                "%1 event had been changed on the server; the server's copy was replaced.",
                                "%1 events had been changed on the server; the server's copy was replaced.",
                                static_cast<unsigned long>(outcome.replaced));
    return text;
}

PublishSpan publishSpan(int today) {
    const CivilDate c = civilOfDay(today);
    const int from = dayNumber(c.year, c.month, 1);
    return {from, icalExportDays + 31};
}

TablePublish publishTable(CalendarServer& server, const SpanEvents& eventsOf,
                          const std::filesystem::path& dataFile, const std::string& collection, int today,
                          std::chrono::sys_seconds stamp, FileReplacer& files,
                          const std::function<bool()>& stop, const std::function<void(int, int)>& progress) {
    const PublishSpan span = publishSpan(today);
    const std::vector<CalendarResource> resources = eventsOf(span.from, span.days, stamp);
    TablePublish run;
    run.events = resources.size();
    run.stateFile = publishStatePath(dataFile);
    run.state = readPublishState(run.stateFile, collection);
    run.outcome = publishResources(server, resources, run.state, stop, progress);
    run.stateWritten = writePublishState(run.stateFile, run.state, files);
    return run;
}

}  // namespace quillory
