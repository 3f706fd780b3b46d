// Reading a server's multistatus answer (WebDAV) with expat: linear in the answer's length,
// entities and CDATA sections undone by the parser, any namespace prefix.
#include <expat.h>

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "engine/language/translation.h"
#include "engine/ports/calendarserver.h"
#include "engine/publish/publish.h"
#include "engine/record/text.h"

namespace quillory {

namespace {

// The elements whose text is kept, by local name.
enum class Leaf { None, Href, Etag, CalendarData };

// The parser ends lines in LF alone, as XML does; calendar data is iCalendar text, whose lines end
// in CR LF.
std::string crlfLines(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\n' && (k == 0 || text[k - 1] != '\r')) out += '\r';
        out += text[k];
    }
    return out;
}

struct MultistatusReader {
    std::vector<ListedResource> listed;
    bool inResponse = false;
    Leaf leaf = Leaf::None;
    int leafDepth = 0, depth = 0;
    std::string href, etag, calendarData;

    static std::string_view localName(const XML_Char* name) {
        const std::string_view n(name);
        const std::size_t space = n.rfind(' ');  // the parser writes "namespace local"
        return space == std::string_view::npos ? n : n.substr(space + 1);
    }

    void start(const XML_Char* name) {
        ++depth;
        const std::string_view local = localName(name);
        if (local == "response" && !inResponse) {
            inResponse = true;
            href.clear();
            etag.clear();
            calendarData.clear();
            return;
        }
        if (!inResponse || leaf != Leaf::None) return;
        if (local == "href" && href.empty())
            leaf = Leaf::Href;
        else if (local == "getetag" && etag.empty())
            leaf = Leaf::Etag;
        else if (local == "calendar-data" && calendarData.empty())
            leaf = Leaf::CalendarData;
        if (leaf != Leaf::None) leafDepth = depth;
    }

    void end(const XML_Char* name) {
        if (leaf != Leaf::None && depth == leafDepth) leaf = Leaf::None;
        --depth;
        if (!inResponse || localName(name) != "response" || leaf != Leaf::None) return;
        inResponse = false;
        const std::string decoded = percentDecoded(href);
        if (decoded.empty() || decoded.back() == '/') return;  // the collection itself
        listed.push_back({decoded.substr(decoded.rfind('/') + 1), etag, crlfLines(calendarData)});
    }

    void text(const XML_Char* s, int length) {
        std::string* target = leaf == Leaf::Href           ? &href
                              : leaf == Leaf::Etag         ? &etag
                              : leaf == Leaf::CalendarData ? &calendarData
                                                           : nullptr;
        if (target) target->append(s, static_cast<std::size_t>(length));
    }
};

}  // namespace

std::optional<std::vector<ListedResource>> parseMultistatus(std::string_view xml) {
    if (xml.size() > maxServerAnswer) return std::nullopt;
    XML_Parser parser = XML_ParserCreateNS("UTF-8", ' ');
    if (parser == nullptr) return std::nullopt;
    MultistatusReader reader;
    XML_SetUserData(parser, &reader);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char**) {
            static_cast<MultistatusReader*>(data)->start(name);
        },
        [](void* data, const XML_Char* name) { static_cast<MultistatusReader*>(data)->end(name); });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* s, int length) {
        static_cast<MultistatusReader*>(data)->text(s, length);
    });
    const bool parsed =
        XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    if (!parsed) return std::nullopt;
    return std::move(reader.listed);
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
        if (failure) *failure = failureText(reply, translate("sync", "the calendar query"));
        return std::nullopt;
    }
    auto listed = parseMultistatus(reply.body);
    if (!listed && failure)
        *failure = translate("sync", "the server's answer to the calendar query is not a WebDAV multistatus");
    return listed;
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

void forgetMissing(PublishState& state, const std::vector<ListedResource>& listed) {
    std::unordered_map<std::string_view, bool> held;
    for (const ListedResource& r : listed) held.emplace(r.name, true);
    std::erase_if(state.events, [&](const PublishedEvent& e) { return !held.count(resourceName(e.uid)); });
}

PublishOutcome publishResources(CalendarServer& server, const std::vector<CalendarResource>& resources,
                                PublishState& state, const std::function<bool()>& stop,
                                const std::function<void(int, int)>& progress) {
    // A server that lost events (a calendar restored or made anew at the same address) gets them
    // again: what the state says was published but the collection lacks is forgotten first.
    if (!state.events.empty()) {
        std::string failure;
        const auto listed = listCollection(server, false, &failure);
        if (!listed) {
            PublishOutcome outcome;
            outcome.failure = failure;
            return outcome;
        }
        forgetMissing(state, *listed);
    }
    return runPublish(server, publishPlan(resources, state), state, stop, progress);
}

namespace {

std::string escapedSegment(std::string_view name) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '@') {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The path of the collection's address, ending in "/".
std::string collectionPath(const std::string& address) {
    const std::size_t scheme = address.find("://");
    const std::size_t slash = address.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    std::string path = slash == std::string::npos ? "/" : address.substr(slash);
    if (const std::size_t query = path.find_first_of("?#"); query != std::string::npos) path.erase(query);
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

std::string xmlEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<std::vector<ListedResource>> fetchResources(CalendarServer& server, const std::string& address,
                                                          const std::vector<std::string>& names,
                                                          std::string* failure) {
    std::vector<ListedResource> all;
    const std::string path = collectionPath(address);
    constexpr std::size_t batch = 100;
    for (std::size_t k = 0; k < names.size(); k += batch) {
        ServerRequest request;
        request.method = "REPORT";
        request.headers.emplace_back("Depth", "1");
        request.contentType = "application/xml; charset=utf-8";
        request.body =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<C:calendar-multiget xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">"
            "<D:prop><D:getetag/><C:calendar-data/></D:prop>";
        for (std::size_t n = k; n < std::min(names.size(), k + batch); ++n)
            request.body += "<D:href>" + xmlEscaped(path + escapedSegment(names[n])) + "</D:href>";
        request.body += "</C:calendar-multiget>";
        const ServerReply reply = server.send(request);
        if (reply.status != 207) {
            if (failure) *failure = failureText(reply, translate("sync", "the calendar's events"));
            return std::nullopt;
        }
        auto listed = parseMultistatus(reply.body);
        if (!listed) {
            if (failure)
                *failure = translate(
                    "sync", "the server's answer with the calendar's events is not a WebDAV multistatus");
            return std::nullopt;
        }
        for (ListedResource& r : *listed)
            if (!r.calendarData.empty()) all.push_back(std::move(r));
    }
    return all;
}

}  // namespace quillory
