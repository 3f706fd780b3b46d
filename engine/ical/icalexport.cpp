#include "engine/ical/icalexport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>

#include "engine/check/links.h"
#include "engine/ical/icalsupport.h"
#include "engine/language/translation.h"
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

// The part of the UIDs that tells one data file from another: a random token kept beside the data
// file, so that it moves and is copied with its folder (a publish then finds the same events) while
// any other data file has its own. Where the token cannot be kept, a hash of the file's path.
std::string dataFileKey(const std::filesystem::path& dataFile) {
    const std::filesystem::path tokenFile = calendarTokenPath(dataFile);
    std::string token;
    if (std::ifstream in(tokenFile, std::ios::binary);
        in && std::getline(in, token) && token.size() == 16 &&
        token.find_first_not_of("0123456789abcdef") == std::string::npos)
        return token;
    std::random_device random;
    token = hexDigits16((std::uint64_t{random()} << 32) ^ random());
    const std::filesystem::path partial = tokenFile.string() + ".new";
    std::error_code error;
    if (std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out && (out << token << "\n") && out.flush()) {
        out.close();
        std::filesystem::rename(partial, tokenFile, error);
        if (!error) return token;
    }
    std::filesystem::remove(partial, error);
    std::filesystem::path full = std::filesystem::weakly_canonical(dataFile, error);
    if (error) full = dataFile;
    return hexDigits16(fnv1a(pathText(full)));
}

// The month-stepping kinds' cycle from start month m in steps of k months reaches February.
bool cycleHasFebruary(int m, int k) {
    return ((2 - m) % k + k) % k == 0;
}

std::string everyInterval(const char* freq, int interval) {
    std::string rule = std::string("FREQ=") + freq;
    if (interval > 1) rule += ";INTERVAL=" + std::to_string(interval);
    return rule;
}

// The notes, and the file and e-mail links, which have no property of their own.
std::string description(const Reminder& r, const std::filesystem::path& dataFile) {
    std::string text;
    if (const auto notes = readNotes(dataFile, r.id)) text = cp1252ToUtf8(notesEditorText(*notes));
    std::string links;
    if (const std::string file = fieldText(r.fileName); !isBlank(file)) links = "File: " + cp1252ToUtf8(file);
    if (const std::string email = fieldText(r.email); !isBlank(email))
        links += (links.empty() ? "" : "\n") + ("E-mail: " + cp1252ToUtf8(email));
    if (!links.empty()) text += (text.empty() ? "" : "\n\n") + links;
    return text;
}

void addProperty(icalcomponent* component, icalproperty* property) {
    icalcomponent_add_property(component, property);
}

// The alarm goes off at nine in the morning of the first day of notice (an all-day event starts at
// midnight, and an alarm at midnight would wake nobody in time).
icalcomponent* noticeAlarm(int noticeDays, const std::string& name) {
    icalcomponent* alarm = icalcomponent_new_valarm();
    addProperty(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_null_duration();
    if (noticeDays == 0) {
        trigger.duration.hours = alarmHour;
    } else {
        trigger.duration.is_neg = 1;
        trigger.duration.days = static_cast<unsigned int>(noticeDays - 1);
        trigger.duration.hours = static_cast<unsigned int>(24 - alarmHour);
    }
    addProperty(alarm, icalproperty_new_trigger(trigger));
    addProperty(alarm, icalproperty_new_description(name.c_str()));
    return alarm;
}

void addOwnProperty(icalcomponent* event, const char* name, const std::string& value) {
    icalproperty* p = icalproperty_new_x(value.c_str());
    icalproperty_set_x_name(p, name);
    addProperty(event, p);
}

// The first day after the span on which the reminder's occurrence falls, or 0 when none does
// within the longest step of the kinds (three years and the days a shift can add) from the span's
// end or the reminder's start, whichever is later: a start years ahead has its first day there.
int nextOccurrenceDay(const Reminder& r, int from) {
    from = std::max(from, wholeDay(r.date));
    for (int day = from; day < from + 3 * 366 + 31; ++day) {
        const Occurrence o = occurrence(r, day);
        if (o.exists && o.due == day) return day;
    }
    return 0;
}

// The event of one reminder, or nothing when none of its days falls in the span exported.
ical::Component reminderEvent(const Reminder& r, const std::filesystem::path& dataFile,
                              const std::string& fileKey, int from, int days, icaltimetype stamp) {
    RecurrenceRule plan;
    std::vector<int> rdates;
    // recurrenceRule proposes a rule only where it falls on exactly the kind's days (the tests prove
    // each class against libical's expansion), so nothing is expanded here.
    if (const auto rule = recurrenceRule(r)) {
        plan = *rule;
        if (plan.listsMoved) {
            const int step = kindOf(periodOf(r)).step;
            // A start past the span lists its own first span of moved days.
            const int start = wholeDay(r.date);
            const int listFrom = start >= from + days ? start : from;
            // The steps themselves stay put: only a Saturday's or a Sunday's moves, to the Monday.
            const int firstStep = start + std::max(0, (listFrom - 2 - start) / step) * step;
            for (int day = firstStep; day < listFrom + days; day += step) {
                const int moved = day + (dayOfWeek(day) == 7 ? 2 : dayOfWeek(day) == 1 ? 1 : 0);
                if (moved == day || moved < listFrom || moved >= listFrom + days) continue;
                if (moved < plan.dtstart || (moved - plan.dtstart) % step != 0) rdates.push_back(moved);
            }
        }
    } else if (const std::vector<int> due = occurrenceDays(r, from, days); !due.empty()) {
        plan.dtstart = due.front();
        rdates.assign(due.begin() + 1, due.end());
    } else if (const int next = nextOccurrenceDay(r, from + days); next != 0) {
        // None of its days falls in the span: the event still stands for the reminder, on its next day.
        plan.dtstart = next;
    } else {
        return nullptr;
    }

    ical::Component event(icalcomponent_new_vevent());
    const std::string uid = std::to_string(r.id) + "-" + fileKey + "@quillory";
    const std::string name = cp1252ToUtf8(fieldText(r.name));
    addProperty(event.get(), icalproperty_new_uid(uid.c_str()));
    addProperty(event.get(), icalproperty_new_dtstamp(stamp));
    addProperty(event.get(), icalproperty_new_dtstart(ical::dayValue(plan.dtstart)));
    addProperty(event.get(), icalproperty_new_summary(name.c_str()));
    if (!plan.rrule.empty())
        addProperty(event.get(), icalproperty_new_rrule(icalrecurrencetype_from_string(plan.rrule.c_str())));
    for (const int day : rdates) {
        icaldatetimeperiodtype date{};
        date.time = ical::dayValue(day);
        date.period = icalperiodtype_null_period();
        addProperty(event.get(), icalproperty_new_rdate(date));
    }
    if (const std::string text = description(r, dataFile); !text.empty())
        addProperty(event.get(), icalproperty_new_description(text.c_str()));
    if (const std::string url = trimSpaces(fieldText(r.url)); !url.empty()) {
        const std::string address = cp1252ToUtf8(makeFullUrl(url, [](const std::string&) { return false; }));
        addProperty(event.get(), icalproperty_new_url(address.c_str()));
    }
    // A reminder takes no time in the day: other calendars should not show it as busy.
    addProperty(event.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    if (r.noticeDays >= 0) icalcomponent_add_component(event.get(), noticeAlarm(r.noticeDays, name));
    // What a rule or a list of dates cannot say, for our own import: other programs ignore these.
    addOwnProperty(event.get(), "X-QUILLORY-KIND", std::to_string(static_cast<int>(r.period)));
    addOwnProperty(event.get(), "X-QUILLORY-START", dateStamp(wholeDay(r.date)));
    addOwnProperty(event.get(), "X-QUILLORY-NOTICE", std::to_string(r.noticeDays));
    if (r.nearestWeekday != 0) addOwnProperty(event.get(), "X-QUILLORY-NEAREST-WEEKDAY", "1");
    if (r.forceDealWith != 0) addOwnProperty(event.get(), "X-QUILLORY-FORCE-DEAL-WITH", "1");
    if (r.hide != 0) addOwnProperty(event.get(), "X-QUILLORY-HIDE", "1");
    return event;
}

}  // namespace

std::filesystem::path calendarTokenPath(const std::filesystem::path& dataFile) {
    return dataFile.parent_path() / (pathText(dataFile.filename()) + ".calendar-id");
}

std::string dateStamp(int day) {
    const CivilDate c = civilOfDay(day);
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d", c.year, c.month, c.day);
    return text;
}

std::vector<int> occurrenceDays(const Reminder& r, int from, int days) {
    std::vector<int> due;
    // The occurrence judged on a day is the first one due from that day on, so the days up to it
    // hold none: the listing of a monthly kind asks about 24 days of two years, not 730.
    for (int day = from; day < from + days;) {
        const Occurrence o = occurrence(r, day);
        if (o.exists && o.due == day) due.push_back(day);
        day = o.exists && o.due > day ? o.due : day + 1;
    }
    return due;
}

std::optional<RecurrenceRule> recurrenceRule(const Reminder& r) {
    const int start = wholeDay(r.date);
    const CivilDate s = civilOfDay(start);
    const RuleDays d(r, start, s);
    const bool shifts = r.nearestWeekday != 0;
    // A weekday that "Nearest weekday" never moves: a rule can follow it.
    const bool steady = !shifts || isWeekday(start);
    const std::string day = ical::weekdayCode(dayOfWeek(start));
    const auto monthly = [&](int n) { return "FREQ=MONTHLY;BYDAY=" + std::to_string(n) + day; };
    const auto inMonth = [&](int n) {
        return "FREQ=YEARLY;BYMONTH=" + std::to_string(s.month) + ";BYDAY=" + std::to_string(n) + day;
    };
    // "Nearest weekday" on a day of the month: the first weekday of the day and the two after it, as
    // long as every month of the cycle has them (a Saturday the 30th moves into the next month, which
    // no rule within the month can say). The cycle steps step months from the start's.
    const auto shiftedDay = [&](const std::string& prefix, int step) -> std::optional<RecurrenceRule> {
        int shortest = 31;
        for (int k = 0; k < 12; k += step) {
            const int month = (s.month - 1 + k) % 12 + 1;
            shortest = std::min(shortest, month == 2 ? 28 : daysInMonth(2001, month));
        }
        if (s.day + 2 > shortest) return std::nullopt;
        const std::string days =
            std::to_string(s.day) + "," + std::to_string(s.day + 1) + "," + std::to_string(s.day + 2);
        return RecurrenceRule{prefix + ";BYMONTHDAY=" + days + ";BYDAY=MO,TU,WE,TH,FR;BYSETPOS=1",
                              d.toWeekday(start)};
    };
    // "Nearest weekday" on the n-th Saturday or Sunday: the Monday after it, found among the days of
    // the month that Monday can fall on; nothing where that can be in the next month.
    const auto shiftedNth = [&](const std::string& prefix, int n,
                                int monthLength) -> std::optional<RecurrenceRule> {
        const int lastPossible = 7 * n + (dayOfWeek(start) == 7 ? 2 : 1);
        if (lastPossible > monthLength) return std::nullopt;
        std::string days;
        for (int day = lastPossible - 6; day <= lastPossible; ++day)
            days += (days.empty() ? "" : ",") + std::to_string(day);
        return RecurrenceRule{prefix + ";BYMONTHDAY=" + days + ";BYDAY=MO", 0};
    };
    const KindDescriptor& kind = kindOf(periodOf(r));
    const int n = kind.step;
    switch (kind.shape) {
        case KindShape::OnceOnly:
            return RecurrenceRule{"", d.toWeekday(start)};
        case KindShape::Yearly:
        case KindShape::EveryNYears: {
            std::string rule = everyInterval("YEARLY", n);
            if (shifts) {
                if (s.month == 2 && s.day == 29) return std::nullopt;
                return shiftedDay(rule + ";BYMONTH=" + std::to_string(s.month), 12);
            }
            // The 28th stands in for the 29th in common years: February's last day.
            if (s.month == 2 && s.day == 29) rule += ";BYMONTH=2;BYMONTHDAY=-1";
            return RecurrenceRule{rule, start};
        }
        case KindShape::EveryNMonths: {
            if (shifts) return shiftedDay(everyInterval("MONTHLY", n), n);
            // A day a month lacks is skipped, as in a rule, except that the shorter steps put February's
            // occurrence on the 28th.
            if (kind.period != Period::TwiceYearly && s.day > 28 && cycleHasFebruary(s.month, n))
                return std::nullopt;
            return RecurrenceRule{everyInterval("MONTHLY", n), start};
        }
        case KindShape::Monthly:
            if (shifts) return shiftedDay("FREQ=MONTHLY", 1);
            return RecurrenceRule{"FREQ=MONTHLY", start};
        case KindShape::EveryNWeeks:
            // Each step counts from the moved day, so the series keeps the weekday of the first occurrence.
            return RecurrenceRule{everyInterval("WEEKLY", n), d.toWeekday(start)};
        case KindShape::EveryNDays: {
            if (!shifts) return RecurrenceRule{everyInterval("DAILY", n), start};
            // The steps on weekdays as a rule from the first of them; the ones moved off a weekend
            // land between the steps, where no rule can say them: those are listed.
            int first = start;
            while (!isWeekday(first)) first += n;
            return RecurrenceRule{everyInterval("DAILY", n) + ";BYDAY=MO,TU,WE,TH,FR", first, true};
        }
        case KindShape::Daily:
            if (shifts) return RecurrenceRule{"FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR", d.toWeekday(start)};
            return RecurrenceRule{"FREQ=DAILY", start};
        case KindShape::NthWeekdayEachMonth: {
            // The series begins with the first such day on or after the start.
            int begins = d.nthWeekday(n, s.year, s.month);
            if (begins < start)
                begins = d.nthWeekday(n, s.month == 12 ? s.year + 1 : s.year, s.month % 12 + 1);
            if (!steady) {
                auto rule = shiftedNth("FREQ=MONTHLY", n, 28);
                if (rule) rule->dtstart = d.toWeekday(begins);
                return rule;
            }
            return RecurrenceRule{monthly(n), begins};
        }
        case KindShape::NthWeekdayInMonth: {
            int begins = d.nthWeekday(n, s.year, s.month);
            if (begins < start) begins = d.nthWeekday(n, s.year + 1, s.month);
            if (!steady) {
                auto rule = shiftedNth("FREQ=YEARLY;BYMONTH=" + std::to_string(s.month), n,
                                       s.month == 2 ? 28 : daysInMonth(2001, s.month));
                if (rule) rule->dtstart = d.toWeekday(begins);
                return rule;
            }
            return RecurrenceRule{inMonth(n), begins};
        }
        case KindShape::LastWeekdayEachMonth:
            if (!steady) return std::nullopt;
            return RecurrenceRule{monthly(-1), d.lastWeekday(s.year, s.month)};
        case KindShape::LastWeekdayInMonth:
            if (!steady) return std::nullopt;
            return RecurrenceRule{inMonth(-1), d.lastWeekday(s.year, s.month)};
    }
    return std::nullopt;
}

namespace {

ical::Component newCalendar() {
    ical::Component calendar(icalcomponent_new_vcalendar());
    addProperty(calendar.get(), icalproperty_new_version("2.0"));
    addProperty(calendar.get(), icalproperty_new_prodid("-//Brenvolt//Quillory 3.36//EN"));
    addProperty(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    return calendar;
}

// Each enabled reminder's event, in table order, with its UID; the one writer of both the file
// and the calendar server's resources.
template <typename Take>
void eachEvent(const ReminderTable& table, const std::filesystem::path& dataFile, int from, int days,
               std::chrono::sys_seconds stamp, Take take) {
    const icaltimetype stampTime = icaltime_from_timet_with_zone(
        static_cast<time_t>(stamp.time_since_epoch().count()), 0, icaltimezone_get_utc_timezone());
    const std::string fileKey = dataFileKey(dataFile);
    for (int i = 1; i <= table.numReminders(); ++i) {
        const Reminder& r = table[i];
        if (!r.enabled) continue;
        if (ical::Component event = reminderEvent(r, dataFile, fileKey, from, days, stampTime))
            take(std::move(event));
    }
}

}  // namespace

std::string iCalendar(const ReminderTable& table, const std::filesystem::path& dataFile, int from, int days,
                      std::chrono::sys_seconds stamp) {
    ical::Component calendar = newCalendar();
    eachEvent(table, dataFile, from, days, stamp,
              [&](ical::Component event) { icalcomponent_add_component(calendar.get(), event.release()); });
    return ical::takeString(icalcomponent_as_ical_string_r(calendar.get()));
}

std::vector<CalendarResource> calendarResources(const ReminderTable& table,
                                                const std::filesystem::path& dataFile, int from, int days,
                                                std::chrono::sys_seconds stamp) {
    std::vector<CalendarResource> resources;
    eachEvent(table, dataFile, from, days, stamp, [&](ical::Component event) {
        CalendarResource resource;
        resource.uid = icalcomponent_get_uid(event.get());
        ical::Component calendar = newCalendar();
        icalcomponent_add_component(calendar.get(), event.release());
        resource.text = ical::takeString(icalcomponent_as_ical_string_r(calendar.get()));
        resources.push_back(std::move(resource));
    });
    return resources;
}

void exportRemindersAsICalendar(const ReminderTable& table, const std::filesystem::path& dataFile, double now,
                                std::chrono::sys_seconds stamp, Dialogs& dialogs) {
    FilePrompt request;
    request.filters = translatedFilters("iCalendar files (*.ics)|*.ics|All files (*.*)|*.*");
    request.mode = FileDialogMode::Save;
    request.overwritePrompt = true;
    request.mustExist = false;
    request.fileName = "reminders.ics";
    request.title = translate("dialog", "Export reminders as iCalendar file");
    if (!dialogs.promptForFile(request) || request.fileName.empty()) return;
    std::filesystem::path path = request.fileName;
    if (!path.has_extension()) {
        // The dialog asked about the name as typed, not about the one with ".ics".
        path += ".ics";
        if (!confirmOverwrite(dialogs, path)) return;
    }
    const std::string text = iCalendar(table, dataFile, wholeDay(now), icalExportDays, stamp);
    tellExportWritten(dialogs, path, writeExportFile(path, text));
}

}  // namespace quillory
