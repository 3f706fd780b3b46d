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

// A server that counts the requests it passes on: what a sync reports, and what the tests and the
// benchmarks hold a publish to.
class CountingServer final : public CalendarServer {
public:
    explicit CountingServer(CalendarServer& inner) : inner_(inner) {}
    ServerReply send(const ServerRequest& request) override {
        ++sent_;
        return inner_.send(request);
    }
    int sent() const { return sent_; }
    void restartCount() { sent_ = 0; }

private:
    CalendarServer& inner_;
    int sent_ = 0;
};

}  // namespace quillory
