// The calendar server over HTTP with libcurl: one connection kept open from one request to
// the next, https verified against the system's certificates, plain http only to this machine.
#pragma once

#include <memory>
#include <string>

#include "engine/ports/calendarserver.h"

namespace quillory {

// Why address cannot be used for a calendar, or empty when it can: http(s) only, plain http only
// to the local host, and no user name or password inside the address.
std::string calendarAddressProblem(const std::string& address);

class HttpCalendarServer final : public CalendarServer {
public:
    // address is the collection's; the password stays in this object's memory only.
    HttpCalendarServer(std::string address, std::string user, std::string password);
    ~HttpCalendarServer() override;
    HttpCalendarServer(const HttpCalendarServer&) = delete;
    HttpCalendarServer& operator=(const HttpCalendarServer&) = delete;

    ServerReply send(const ServerRequest& request) override;

private:
    struct Connection;
    std::string address_, user_, password_;
    std::string problem_;  // why address_ cannot be used, found once: every request is refused with it
    std::unique_ptr<Connection> connection_;
};

}  // namespace quillory
