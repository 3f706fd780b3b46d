// A calendar collection on a CalDAV server (RFC 4791), reached one HTTP request at a time.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quillory {

struct ServerRequest {
    std::string method;    // PUT, DELETE, REPORT, PROPFIND or MKCALENDAR
    std::string resource;  // a name inside the collection; empty for the collection itself
    std::vector<std::pair<std::string, std::string>> headers;
    std::string contentType;
    std::string body;
};

struct ServerReply {
    int status = 0;    // the HTTP status; 0 when no answer came (no network, TLS, a refused address)
    std::string etag;  // the ETag header, as sent
    std::string body;
    std::string error;  // why no answer came
};

class CalendarServer {
public:
    virtual ~CalendarServer() = default;
    virtual ServerReply send(const ServerRequest& request) = 0;
};

}  // namespace quillory
