// The HTTP client of the calendar server, in a module of its own (quillory-caldav.so): libcurl and
// the TLS libraries behind it are mapped only when a publish or sync starts or a calendar address is
// checked, never for the iCalendar export or import. The programs reach it through this interface only.
#pragma once

#include <memory>
#include <string>

#include "engine/ports/calendarserver.h"

namespace quillory {

// The object belongs to the module and lives as long as the program: nobody deletes it.
class CalDavModule {
public:
    // Why address cannot be used for a calendar, or empty when it can.
    virtual std::string addressProblem(const std::string& address) const = 0;
    // A client of the calendar collection at address; the password stays in its memory only.
    virtual std::unique_ptr<CalendarServer> newServer(const std::string& address, const std::string& user,
                                                      const std::string& password) const = 0;

protected:
    ~CalDavModule() = default;
};

}  // namespace quillory
