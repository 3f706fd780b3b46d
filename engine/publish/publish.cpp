#include "engine/publish/publish.h"

#include <cstdint>
#include <fstream>
#include <unordered_map>
#include <unordered_set>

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

std::string failureText(const ServerReply& reply, const std::string& what) {
    switch (reply.status) {
        case 0:
            return "no answer from the server" +
                   (reply.error.empty() ? std::string() : " (" + reply.error + ")");
        case 401:
            return "the server refused the user name or password (401)";
        case 403:
            return "the server does not allow writing to the calendar (403)";
        case 404:
            return "the server has no calendar at this address (404)";
        default:
            if (reply.status >= 500) return "the server failed (" + std::to_string(reply.status) + ")";
            return "the server refused " + what + " (" + std::to_string(reply.status) + ")";
    }
}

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

std::string xmlunescaped(std::string_view text) {
    static constexpr std::pair<std::string_view, char> entities[] = {
        {"&lt;", '<'},   {"&gt;", '>'},   {"&amp;", '&'},  {"&quot;", '"'}, {"&apos;", '\''},
        {"&#13;", '\r'}, {"&#xD;", '\r'}, {"&#xd;", '\r'}, {"&#10;", '\n'}, {"&#xA;", '\n'}};
    std::string out;
    for (std::size_t k = 0; k < text.size();) {
        bool matched = false;
        if (text[k] == '&') {
            for (const auto& [entity, ch] : entities) {
                if (text.substr(k, entity.size()) == entity) {
                    out += ch;
                    k += entity.size();
                    matched = true;
                    break;
                }
            }
        }
        if (!matched) out += text[k++];
    }
    return out;
}

// The inside of the first element with this local name (any namespace prefix) in xml from start,
// as written; end is set past its end tag. Nothing when there is none.
std::optional<std::string_view> element(std::string_view xml, std::string_view local, std::size_t start,
                                        std::size_t& end) {
    for (std::size_t k = xml.find('<', start); k != std::string_view::npos; k = xml.find('<', k + 1)) {
        const std::size_t close = xml.find('>', k);
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view tag = xml.substr(k + 1, close - k - 1);
        if (tag.empty() || tag[0] == '/' || tag[0] == '?' || tag[0] == '!') continue;
        const std::string_view name = tag.substr(0, tag.find_first_of(" \t\r\n/"));
        const std::size_t colon = name.find(':');
        if ((colon == std::string_view::npos ? name : name.substr(colon + 1)) != local) continue;
        if (tag.back() == '/') {
            end = close + 1;
            return std::string_view();
        }
        const std::string closing = "</" + std::string(name) + ">";
        const std::size_t last = xml.find(closing, close + 1);
        if (last == std::string_view::npos) return std::nullopt;
        end = last + closing.size();
        return xml.substr(close + 1, last - close - 1);
    }
    return std::nullopt;
}

// The text of a leaf element: a CDATA section as it stands, else with the entities undone.
std::string leafText(std::string_view xml, std::string_view local) {
    std::size_t end = 0;
    const auto inner = element(xml, local, 0, end);
    if (!inner) return {};
    if (inner->starts_with("<![CDATA[") && inner->ends_with("]]>"))
        return std::string(inner->substr(9, inner->size() - 12));
    return xmlunescaped(*inner);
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
                          PublishState& state, const std::function<bool()>& stop) {
    PublishOutcome outcome;
    std::unordered_map<std::string, std::size_t> index;
    for (std::size_t k = 0; k < state.events.size(); ++k) index.emplace(state.events[k].uid, k);
    const auto send = [&](const ServerRequest& request) {
        ++outcome.requests;
        return server.send(request);
    };
    for (const PublishRequest& p : plan) {
        if (stop && stop()) {
            outcome.failure = "publishing was stopped before it was complete";
            break;
        }
        const bool put = p.kind == PublishRequest::Kind::Put;
        ServerReply reply = send(put ? putRequest(p, true) : deleteRequest(p, true));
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
    }
    std::erase_if(state.events, [](const PublishedEvent& e) { return e.uid.empty(); });
    return outcome;
}

std::vector<ListedResource> parseMultistatus(std::string_view xml) {
    std::vector<ListedResource> listed;
    std::size_t end = 0;
    for (auto response = element(xml, "response", 0, end); response;
         response = element(xml, "response", end, end)) {
        std::string href = percentDecoded(leafText(*response, "href"));
        if (href.empty() || href.back() == '/') continue;  // the collection itself
        ListedResource r;
        r.name = href.substr(href.rfind('/') + 1);
        r.etag = leafText(*response, "getetag");
        r.calendarData = leafText(*response, "calendar-data");
        listed.push_back(std::move(r));
    }
    return listed;
}

std::optional<std::vector<ListedResource>> listCollection(CalendarServer& server, bool withData,
                                                          std::string* failure) {
    ServerRequest request;
    request.method = "REPORT";
    request.headers.emplace_back("Depth", "1");
    request.contentType = "application/xml; charset=utf-8";
    request.body = std::string(
                       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                       "<C:calendar-query xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">"
                       "<D:prop><D:getetag/>") +
                   (withData ? "<C:calendar-data/>" : "") +
                   "</D:prop><C:filter><C:comp-filter name=\"VCALENDAR\"><C:comp-filter name=\"VEVENT\"/>"
                   "</C:comp-filter></C:filter></C:calendar-query>";
    const ServerReply reply = server.send(request);
    if (reply.status != 207) {
        if (failure) *failure = failureText(reply, "the calendar query");
        return std::nullopt;
    }
    return parseMultistatus(reply.body);
}

bool collectionHolds(const std::vector<ListedResource>& listed, const PublishState& state) {
    std::unordered_map<std::string_view, std::string_view> etags;
    for (const ListedResource& r : listed) etags.emplace(r.name, r.etag);
    for (const PublishedEvent& e : state.events) {
        const auto found = etags.find(resourceName(e.uid));
        if (found == etags.end() || (!e.etag.empty() && found->second != e.etag)) return false;
    }
    return true;
}

std::string publishSummary(const PublishOutcome& outcome) {
    std::string text;
    if (!outcome.failure.empty()) {
        text = "Publishing to the calendar server failed: " + outcome.failure +
               "; it is tried again at the next save.";
    } else {
        text = "Published to the calendar server: " + std::to_string(outcome.put) + " put, " +
               std::to_string(outcome.deleted) + " deleted.";
    }
    if (outcome.replaced > 0)
        text += " " + std::to_string(outcome.replaced) +
                (outcome.replaced == 1 ? " event had" : " events had") +
                " been changed on the server; the server's copy was replaced.";
    return text;
}

PublishSpan publishSpan(int today) {
    const CivilDate c = civilOfDay(today);
    const int from = dayNumber(c.year, c.month, 1);
    return {from, icalExportDays + 31};
}

}  // namespace quillory
