// The calendar server's module: the HTTP client of platform/httpcalendar behind a C entry point. Nothing
// else of it is exported.
#include "platform/caldavmodule.h"

#include <cstring>

#include "platform/httpcalendar.h"

namespace {

using namespace quillory;

class CurlCalDavModule final : public CalDavModule {
public:
    std::string addressProblem(const std::string& address) const override {
        return calendarAddressProblem(address);
    }
    std::unique_ptr<CalendarServer> newServer(const std::string& address, const std::string& user,
                                              const std::string& password) const override {
        return std::make_unique<HttpCalendarServer>(address, user, password);
    }
};

constexpr CurlCalDavModule client{};

}  // namespace

extern "C" [[gnu::visibility("default")]] const quillory::CalDavModule* quillory_caldavmodule(
    const char* version) {
    return std::strcmp(version, QUILLORY_VERSION) == 0 ? &client : nullptr;
}
