// Keeping a calendar collection in step with the table: one resource per enabled reminder,
// named after its event's UID, put only when it changed since the last publish and deleted
// when the reminder went away. What the server holds is remembered in a state file beside
// the data file: each resource's ETag and a hash of what was put.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ical/icalexport.h"

namespace quillory {

class CalendarServer;
struct ServerReply;
class FileReplacer;

struct PublishedEvent {
    std::string uid;
    std::string etag;  // empty when the server sent none
    std::string hash;  // of the resource as put, without its time stamp
};

struct PublishState {
    std::string collection;  // the address the events were put to
    std::vector<PublishedEvent> events;
};

// The state file beside the data file.
std::filesystem::path publishStatePath(const std::filesystem::path& dataFile);
// The state as stored; an empty state for a missing or damaged file, or one that belongs to another
// collection (everything is then put again, and a copy already there replaced).
PublishState readPublishState(const std::filesystem::path& path, const std::string& collection);
std::string publishStateText(const PublishState& state);
bool writePublishState(const std::filesystem::path& path, const PublishState& state, FileReplacer& files);

// What a resource's content is compared by: its text less the DTSTAMP line, which changes each time.
std::string resourceHash(std::string_view text);

// The name of an event's resource in the collection.
std::string resourceName(const std::string& uid);

struct PublishRequest {
    enum class Kind { Put, Remove } kind = Kind::Put;
    std::string uid;
    std::string etag;  // If-Match; empty for a new resource (If-None-Match: *) or one whose ETag is unknown
    bool created = false;  // the resource is new to the state: If-None-Match: *
    std::string text;      // the VCALENDAR to put
    std::string hash;
};

// The requests that bring the collection from state to resources: a put for each new or changed
// event, a delete for each event that is no longer among them. Pure.
std::vector<PublishRequest> publishPlan(const std::vector<CalendarResource>& resources,
                                        const PublishState& state);

struct PublishOutcome {
    int requests = 0;  // requests sent
    int put = 0;
    int deleted = 0;
    int replaced = 0;     // copies changed on the server since our last publish, overwritten
    std::string failure;  // empty when every request went through
};

// Sends the plan, one request after the other, and records each answer in state. Stops at the
// first failure, which the next publish retries; stop (when given) is asked between requests,
// progress (when given) told after each one how many of the plan are done.
PublishOutcome runPublish(CalendarServer& server, const std::vector<PublishRequest>& plan,
                          PublishState& state, const std::function<bool()>& stop = {},
                          const std::function<void(int done, int total)>& progress = {});

// Why a request went wrong, for the user; what names the request.
std::string failureText(const ServerReply& reply, const std::string& what);

// One response of a multistatus answer (PROPFIND, REPORT).
struct ListedResource {
    std::string name;  // the last segment of the href, percent-decoding undone
    std::string etag;
    std::string calendarData;  // the calendar-data property, when asked for
};
// The most of a server's answer that is read (and parsed); a longer one is cut off as a failure.
constexpr std::size_t maxServerAnswer = 64 * 1024 * 1024;
// Nothing when xml is not well-formed or longer than maxServerAnswer.
std::optional<std::vector<ListedResource>> parseMultistatus(std::string_view xml);

// The collection's resources with their ETags (and their calendar data when withData): a
// calendar-query REPORT for every VEVENT. Nothing when the server did not answer 207.
std::optional<std::vector<ListedResource>> listCollection(CalendarServer& server, bool withData,
                                                          std::string* failure = nullptr);

// The resources named, with their ETags and calendar data: calendar-multiget REPORTs of the
// collection at address, a hundred names each. Nothing when the server did not answer 207.
std::optional<std::vector<ListedResource>> fetchResources(CalendarServer& server, const std::string& address,
                                                          const std::vector<std::string>& names,
                                                          std::string* failure = nullptr);

// Whether the collection holds every event of state with the ETag recorded (where one is).
bool collectionHolds(const std::vector<ListedResource>& listed, const PublishState& state);

// Drops from state the events the collection does not hold, so that the next plan puts them again.
void forgetMissing(PublishState& state, const std::vector<ListedResource>& listed);

// One whole publish of resources: when state records published events, the collection is listed
// first and what it lacks is forgotten; then the plan is run.
PublishOutcome publishResources(CalendarServer& server, const std::vector<CalendarResource>& resources,
                                PublishState& state, const std::function<bool()>& stop = {},
                                const std::function<void(int done, int total)>& progress = {});

// A line for the user about an outcome: what went wrong, or what was sent and replaced.
// retry says what happens to a failed publish: the program tries again at the next save (said when
// retry is empty), a command is run again.
std::string publishSummary(const PublishOutcome& outcome, std::string_view retry = {});

// The span the published events cover: from the first of the month of today, for two years and a
// month, so that the lists of dates change once a month rather than every day.
struct PublishSpan {
    int from = 0;
    int days = 0;
};
PublishSpan publishSpan(int today);

// What makes the table's events of a span, time-stamped: calendarResources, which lives with the
// iCalendar code (the program reaches it through the iCalendar module).
using SpanEvents =
    std::function<std::vector<CalendarResource>(int from, int days, std::chrono::sys_seconds stamp)>;

struct TablePublish {
    PublishOutcome outcome;
    PublishState state;      // as written after the publish
    std::size_t events = 0;  // the events published
    std::filesystem::path stateFile;
    bool stateWritten = false;
};

// The one publish of the table the program and quillory-cli run: the events of publishSpan(today)
// stamped with stamp, the state file beside dataFile read, the collection at collection brought in
// step through server (publishResources), the state written through files, also after a failure.
TablePublish publishTable(CalendarServer& server, const SpanEvents& eventsOf,
                          const std::filesystem::path& dataFile, const std::string& collection, int today,
                          std::chrono::sys_seconds stamp, FileReplacer& files,
                          const std::function<bool()>& stop = {},
                          const std::function<void(int done, int total)>& progress = {});

}  // namespace quillory
