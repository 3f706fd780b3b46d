#include "platform/httpcalendar.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string>

#include "engine/language/translation.h"
#include "engine/publish/publish.h"

namespace quillory {

namespace {

struct UrlFree {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct PartFree {
    void operator()(char* p) const { curl_free(p); }
};

std::string urlPart(CURLU* url, CURLUPart which) {
    char* raw = nullptr;
    if (curl_url_get(url, which, &raw, 0) != CURLUE_OK) return {};
    const std::unique_ptr<char, PartFree> part(raw);
    return part.get();
}

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool isLocalHost(const std::string& address) {
    const std::string host = lowercase(address);
    return host == "localhost" || host.starts_with("127.") || host == "[::1]";
}

// A resource name as one path segment.
std::string escapedSegment(const std::string& name) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : name) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '@') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// An answer longer than the most that is read ends the transfer (curl stops at a short count).
std::size_t takeBody(char* data, std::size_t size, std::size_t count, void* reply) {
    std::string& body = static_cast<ServerReply*>(reply)->body;
    if (body.size() + size * count > maxServerAnswer) return 0;
    body.append(data, size * count);
    return size * count;
}

std::size_t takeHeader(char* data, std::size_t size, std::size_t count, void* reply) {
    const std::string_view line(data, size * count);
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        if (lowercase(std::string(line.substr(0, colon))) == "etag") {
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
            while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
                value.remove_suffix(1);
            static_cast<ServerReply*>(reply)->etag = value;
        }
    }
    return size * count;
}

}  // namespace

std::string calendarAddressProblem(const std::string& address) {
    const std::unique_ptr<CURLU, UrlFree> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK)
        return translate("calendar-server", "the calendar's address is not a web address");
    const std::string scheme = lowercase(urlPart(url.get(), CURLUPART_SCHEME));
    if (scheme != "https" && scheme != "http")
        return translate("calendar-server", "the calendar's address must begin with https://");
    if (!urlPart(url.get(), CURLUPART_USER).empty() || !urlPart(url.get(), CURLUPART_PASSWORD).empty())
        return translate("calendar-server", "the calendar's address must not hold the user name or password");
    if (scheme == "http" && !isLocalHost(urlPart(url.get(), CURLUPART_HOST)))
        return translate("calendar-server",
                         "plain http is allowed only to this computer: use an https address");
    return {};
}

struct HttpCalendarServer::Connection {
    CURL* handle = nullptr;
    ~Connection() {
        if (handle) curl_easy_cleanup(handle);
    }
};

HttpCalendarServer::HttpCalendarServer(std::string address, std::string user, std::string password)
    : address_(std::move(address)),
      user_(std::move(user)),
      password_(std::move(password)),
      connection_(std::make_unique<Connection>()) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (!address_.empty() && address_.back() != '/') address_ += '/';
    problem_ = calendarAddressProblem(address_);
    connection_->handle = curl_easy_init();
}

HttpCalendarServer::~HttpCalendarServer() = default;

ServerReply HttpCalendarServer::send(const ServerRequest& request) {
    ServerReply reply;
    if (!problem_.empty()) {
        reply.error = problem_;
        return reply;
    }
    CURL* curl = connection_->handle;
    if (!curl) {
        reply.error = translate("calendar-server", "no HTTP client");
        return reply;
    }
    // Each request starts from the defaults; the connection stays open for the next one.
    curl_easy_reset(curl);
    const std::string url = address_ + escapedSegment(request.resource);
    char errors[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Quillory/" QUILLORY_VERSION);
    if (!user_.empty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(curl, CURLOPT_USERNAME, user_.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password_.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (!request.body.empty() || request.method == "PUT") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Expect:");
    if (!request.contentType.empty())
        headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
    for (const auto& [name, value] : request.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, takeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, takeHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply);

    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    if (code != CURLE_OK) {
        reply.error = errors[0] ? errors : curl_easy_strerror(code);
        if (code == CURLE_WRITE_ERROR)
            reply.error = countText("calendar-server", "the answer is longer than %1 MiB",
                                    "the answer is longer than %1 MiB", maxServerAnswer >> 20);
        reply.body.clear();
        reply.etag.clear();
        return reply;
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    reply.status = static_cast<int>(status);
    return reply;
}

}  // namespace quillory
