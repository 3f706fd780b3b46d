#include "engine/ical/icalexport.h"

#include <algorithm>

#include "engine/check/links.h"
#include "engine/ical/icalsupport.h"
#include "engine/ports/dialogs.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"
#include "engine/schedule/anniversary.h"
#include "engine/schedule/occurrence.h"
#include "engine/store/csvexport.h"
#include "engine/store/exportimport.h"
#include "engine/store/notes.h"

namespace quillory {

namespace {

// The part of the UIDs that tells one data file from another: the same file gives the same
// text however its path was written.
std::string datafilekey(const std::filesystem::path& datafile) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::weakly_canonical(datafile, error);
    if (error) full = datafile;
    return hexdigits16(fnv1a(pathtext(full)));
}

// The month-stepping kinds' cycle from start month m in steps of k months reaches February.
bool cyclehasfebruary(int m, int k) {
    return ((2 - m) % k + k) % k == 0;
}

std::string everyinterval(const char* freq, int interval) {
    std::string rule = std::string("FREQ=") + freq;
    if (interval > 1) rule += ";INTERVAL=" + std::to_string(interval);
    return rule;
}

// The days the rule proposes, from from up to until, by libical's iterator.
std::vector<int> instancesof(const RecurrenceRule& rule, int from, int until) {
    if (rule.rrule.empty()) {
        if (rule.dtstart >= from && rule.dtstart < until) return {rule.dtstart};
        return {};
    }
    return ical::expandrule(icalrecurrencetype_from_string(rule.rrule.c_str()), rule.dtstart, from, until);
}

// The notes, and the file and e-mail links, which have no property of their own.
std::string description(const treminder& r, const std::filesystem::path& datafile) {
    std::string text;
    if (const auto notes = readnotes(datafile, r.id)) text = cp1252_to_utf8(noteseditortext(*notes));
    std::string links;
    if (const std::string file = fieldtext(r.filename); !isblank(file))
        links = "File: " + cp1252_to_utf8(file);
    if (const std::string email = fieldtext(r.email); !isblank(email))
        links += (links.empty() ? "" : "\n") + ("E-mail: " + cp1252_to_utf8(email));
    if (!links.empty()) text += (text.empty() ? "" : "\n\n") + links;
    return text;
}

void addproperty(icalcomponent* component, icalproperty* property) {
    icalcomponent_add_property(component, property);
}

icalcomponent* noticealarm(int noticedays, const std::string& name) {
    icalcomponent* alarm = icalcomponent_new_valarm();
    addproperty(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_null_duration();
    trigger.duration.is_neg = 1;
    trigger.duration.days = static_cast<unsigned int>(noticedays);
    addproperty(alarm, icalproperty_new_trigger(trigger));
    addproperty(alarm, icalproperty_new_description(name.c_str()));
    return alarm;
}

// The event of one reminder, or nothing when none of its days falls in the span exported.
ical::Component reminderevent(const treminder& r, const std::filesystem::path& datafile,
                              const std::string& filekey, int from, int days, icaltimetype stamp) {
    const std::vector<int> due = occurrencedays(r, from, days);
    RecurrenceRule plan;
    std::vector<int> rdates;
    // A proposed rule is taken only when libical expands it to exactly the rule's days: a kind
    // that a rule cannot follow after all is written as a list of dates rather than wrongly.
    if (const auto rule = recurrencerule(r, from); rule && instancesof(*rule, from, from + days) == due) {
        plan = *rule;
    } else if (!due.empty()) {
        plan.dtstart = due.front();
        rdates.assign(due.begin() + 1, due.end());
    } else {
        return nullptr;
    }

    ical::Component event(icalcomponent_new_vevent());
    const std::string uid = std::to_string(r.id) + "-" + filekey + "@quillory";
    const std::string name = cp1252_to_utf8(fieldtext(r.name));
    addproperty(event.get(), icalproperty_new_uid(uid.c_str()));
    addproperty(event.get(), icalproperty_new_dtstamp(stamp));
    addproperty(event.get(), icalproperty_new_dtstart(ical::dayvalue(plan.dtstart)));
    addproperty(event.get(), icalproperty_new_summary(name.c_str()));
    if (!plan.rrule.empty())
        addproperty(event.get(), icalproperty_new_rrule(icalrecurrencetype_from_string(plan.rrule.c_str())));
    for (const int day : rdates) {
        icaldatetimeperiodtype date{};
        date.time = ical::dayvalue(day);
        date.period = icalperiodtype_null_period();
        addproperty(event.get(), icalproperty_new_rdate(date));
    }
    if (const std::string text = description(r, datafile); !text.empty())
        addproperty(event.get(), icalproperty_new_description(text.c_str()));
    if (const std::string url = trimspaces(fieldtext(r.url)); !url.empty()) {
        const std::string address =
            cp1252_to_utf8(makefullurl(url, [](const std::string&) { return false; }));
        addproperty(event.get(), icalproperty_new_url(address.c_str()));
    }
    // A reminder takes no time in the day: other calendars should not show it as busy.
    addproperty(event.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    if (r.noticedays >= 0) icalcomponent_add_component(event.get(), noticealarm(r.noticedays, name));
    return event;
}

}  // namespace

std::vector<int> occurrencedays(const treminder& r, int from, int days) {
    std::vector<int> due;
    for (int day = from; day < from + days; ++day) {
        const Occurrence o = occurrence(r, day);
        if (o.exists && o.due == day) due.push_back(day);
    }
    return due;
}

std::optional<RecurrenceRule> recurrencerule(const treminder& r, int from) {
    const int start = wholeday(r.date);
    const civildate s = civilofday(start);
    const RuleDays d(r, start, s);
    const bool shifts = r.nearestweekday != 0;
    // A weekday that "Nearest weekday" never moves: a rule can follow it.
    const bool steady = !shifts || isweekday(start);
    const std::string day = ical::weekdaycode(dayofweek(start));
    const auto monthly = [&](int n) { return "FREQ=MONTHLY;BYDAY=" + std::to_string(n) + day; };
    const auto inmonth = [&](int n) {
        return "FREQ=YEARLY;BYMONTH=" + std::to_string(s.month) + ";BYDAY=" + std::to_string(n) + day;
    };
    const civildate first = civilofday(std::min(start, from));
    const tperiod kind = periodof(r);
    switch (kind) {
        case tperiod::onceonly:
            return RecurrenceRule{"", d.toweekday(start)};
        case tperiod::yearly:
        case tperiod::twoyearly:
        case tperiod::threeyearly: {
            if (shifts) return std::nullopt;
            const int n = kind == tperiod::yearly ? 1 : kind == tperiod::twoyearly ? 2 : 3;
            std::string rule = everyinterval("YEARLY", n);
            // The 28th stands in for the 29th in common years: February's last day.
            if (s.month == 2 && s.day == 29) rule += ";BYMONTH=2;BYMONTHDAY=-1";
            return RecurrenceRule{rule, start};
        }
        case tperiod::twiceyearly:
        case tperiod::quarterly:
        case tperiod::bimonthly:
        case tperiod::everyfourmonths: {
            if (shifts) return std::nullopt;
            const int k = kind == tperiod::twiceyearly ? 6
                          : kind == tperiod::quarterly ? 3
                          : kind == tperiod::bimonthly ? 2
                                                       : 4;
            // A day a month lacks is skipped, as in a rule, except that the shorter steps put February's
            // occurrence on the 28th.
            if (kind != tperiod::twiceyearly && s.day > 28 && cyclehasfebruary(s.month, k))
                return std::nullopt;
            return RecurrenceRule{everyinterval("MONTHLY", k), start};
        }
        case tperiod::monthly:
            // From the 31st the rule also passes over a month whose previous month is short.
            if (shifts || s.day == 31) return std::nullopt;
            return RecurrenceRule{"FREQ=MONTHLY", start};
        case tperiod::weekly:
        case tperiod::fortnightly:
        case tperiod::everythreeweeks:
        case tperiod::everyfourweeks: {
            // Each step counts from the moved day, so the series keeps the weekday of the first occurrence.
            const int weeks = kind == tperiod::weekly            ? 1
                              : kind == tperiod::fortnightly     ? 2
                              : kind == tperiod::everythreeweeks ? 3
                                                                 : 4;
            return RecurrenceRule{everyinterval("WEEKLY", weeks), d.toweekday(start)};
        }
        case tperiod::everytwodays:
        case tperiod::everythreedays:
        case tperiod::everyfourdays:
        case tperiod::everyfivedays:
        case tperiod::everysixdays:
            if (shifts) return std::nullopt;
            return RecurrenceRule{
                everyinterval("DAILY", static_cast<int>(kind) - static_cast<int>(tperiod::everytwodays) + 2),
                start};
        case tperiod::daily:
            if (shifts) return RecurrenceRule{"FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR", d.toweekday(start)};
            return RecurrenceRule{"FREQ=DAILY", start};
        case tperiod::firstweekdayeachmonth:
        case tperiod::secondweekdayeachmonth:
        case tperiod::thirdweekdayeachmonth:
        case tperiod::fourthweekdayeachmonth: {
            if (!steady) return std::nullopt;
            const int n = static_cast<int>(kind) - static_cast<int>(tperiod::firstweekdayeachmonth) + 1;
            return RecurrenceRule{monthly(n), d.nthweekday(n, first.year, first.month)};
        }
        case tperiod::firstweekdayinmonth:
        case tperiod::secondweekdayinmonth:
        case tperiod::thirdweekdayinmonth:
        case tperiod::fourthweekdayinmonth: {
            if (!steady) return std::nullopt;
            const int n = static_cast<int>(kind) - static_cast<int>(tperiod::firstweekdayinmonth) + 1;
            return RecurrenceRule{inmonth(n), d.nthweekday(n, first.year, s.month)};
        }
        case tperiod::lastdaynameeachmonth:
            if (!steady) return std::nullopt;
            return RecurrenceRule{monthly(-1), d.lastweekday(s.year, s.month)};
        case tperiod::lastdaynameinmonth:
            if (!steady) return std::nullopt;
            return RecurrenceRule{inmonth(-1), d.lastweekday(s.year, s.month)};
    }
    return std::nullopt;
}

namespace {

ical::Component newcalendar() {
    ical::Component calendar(icalcomponent_new_vcalendar());
    addproperty(calendar.get(), icalproperty_new_version("2.0"));
    addproperty(calendar.get(), icalproperty_new_prodid("-//Brenvolt//Quillory 3.36//EN"));
    addproperty(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    return calendar;
}

// Each enabled reminder's event, in table order, with its UID; the one writer of both the file
// and the calendar server's resources.
template <typename Take>
void eachevent(const ReminderTable& table, const std::filesystem::path& datafile, int from, int days,
               std::chrono::sys_seconds stamp, Take take) {
    const icaltimetype stamptime = icaltime_from_timet_with_zone(
        static_cast<time_t>(stamp.time_since_epoch().count()), 0, icaltimezone_get_utc_timezone());
    const std::string filekey = datafilekey(datafile);
    for (int i = 1; i <= table.numreminders; ++i) {
        const treminder& r = table[i];
        if (!r.enabled) continue;
        if (ical::Component event = reminderevent(r, datafile, filekey, from, days, stamptime))
            take(std::move(event));
    }
}

}  // namespace

std::string icalendar(const ReminderTable& table, const std::filesystem::path& datafile, int from, int days,
                      std::chrono::sys_seconds stamp) {
    ical::Component calendar = newcalendar();
    eachevent(table, datafile, from, days, stamp,
              [&](ical::Component event) { icalcomponent_add_component(calendar.get(), event.release()); });
    return ical::takestring(icalcomponent_as_ical_string_r(calendar.get()));
}

std::vector<CalendarResource> calendarresources(const ReminderTable& table,
                                                const std::filesystem::path& datafile, int from, int days,
                                                std::chrono::sys_seconds stamp) {
    std::vector<CalendarResource> resources;
    eachevent(table, datafile, from, days, stamp, [&](ical::Component event) {
        CalendarResource resource;
        resource.uid = icalcomponent_get_uid(event.get());
        ical::Component calendar = newcalendar();
        icalcomponent_add_component(calendar.get(), event.release());
        resource.text = ical::takestring(icalcomponent_as_ical_string_r(calendar.get()));
        resources.push_back(std::move(resource));
    });
    return resources;
}

void exportremindersasicalendar(const ReminderTable& table, const std::filesystem::path& datafile, double now,
                                std::chrono::sys_seconds stamp, Dialogs& dialogs) {
    FilePrompt request;
    request.filters = "iCalendar files (*.ics)|*.ics|All files (*.*)|*.*";
    request.mode = FileDialogMode::save;
    request.overwriteprompt = true;
    request.mustexist = false;
    request.filename = "reminders.ics";
    request.title = "Export reminders as iCalendar file";
    if (!dialogs.promptforfile(request) || request.filename.empty()) return;
    std::filesystem::path path = request.filename;
    if (!path.has_extension()) {
        // The dialog asked about the name as typed, not about the one with ".ics".
        path += ".ics";
        if (!confirmoverwrite(dialogs, path)) return;
    }
    const std::string text = icalendar(table, datafile, wholeday(now), icalexportdays, stamp);
    tellexportwritten(dialogs, path, writecsvfile(path, text));
}

}  // namespace quillory
