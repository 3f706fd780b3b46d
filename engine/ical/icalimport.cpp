#include "engine/ical/icalimport.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/editor/editorform.h"
#include "engine/editor/reminderlist.h"
#include "engine/ical/icalexport.h"
#include "engine/ical/icalsupport.h"
#include "engine/ports/clock.h"
#include "engine/ports/dialogs.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"
#include "engine/schedule/periodtext.h"
#include "engine/store/datafile.h"
#include "engine/store/datafileaccess.h"
#include "engine/store/notes.h"

namespace quillory {

namespace {

// How far an event's days are compared with the kind's: four years hold every pattern the kinds
// have (a leap year, the 2- and 3-yearly steps, every weekday on every day of a month).
constexpr int compareddays = 4 * 366;

std::vector<int> entries(const short* list, int size) {
    std::vector<int> values;
    for (int k = 0; k < size && list[k] != ICAL_RECURRENCE_ARRAY_MAX; ++k) values.push_back(list[k]);
    return values;
}

struct Shape {
    tperiod kind;
    bool nearestweekday = false;
};

// The kind whose days a rule of this shape can be, started on the day start; whether it really
// falls on the same days is compared afterwards.
std::optional<Shape> shapeof(const icalrecurrencetype& rule, int start) {
    const civildate s = civilofday(start);
    const std::vector<int> byday = entries(rule.by_day, ICAL_BY_DAY_SIZE);
    const std::vector<int> bymonthday = entries(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    const std::vector<int> bymonth = entries(rule.by_month, ICAL_BY_MONTH_SIZE);
    if (!entries(rule.by_second, ICAL_BY_SECOND_SIZE).empty() ||
        !entries(rule.by_minute, ICAL_BY_MINUTE_SIZE).empty() ||
        !entries(rule.by_hour, ICAL_BY_HOUR_SIZE).empty() ||
        !entries(rule.by_year_day, ICAL_BY_YEARDAY_SIZE).empty() ||
        !entries(rule.by_week_no, ICAL_BY_WEEKNO_SIZE).empty())
        return std::nullopt;
    const int interval = rule.interval < 1 ? 1 : rule.interval;
    const bool startday = bymonthday.empty() || bymonthday == std::vector<int>{s.day};
    const bool startmonth = bymonth.empty() || bymonth == std::vector<int>{s.month};
    const bool onlystartmonth = bymonth == std::vector<int>{s.month};  // BYDAY alone counts in the whole year
    // BYDAY=MO,TU,WE,TH,FR: a daily reminder that "Nearest weekday" keeps off weekends.
    bool weekdays = byday.size() == 5;
    for (std::size_t k = 0; k < byday.size() && weekdays; ++k)
        weekdays =
            icalrecurrencetype_day_position(static_cast<short>(byday[k])) == 0 &&
            icalrecurrencetype_day_day_of_week(static_cast<short>(byday[k])) == static_cast<int>(k) + 2;
    const int position =
        byday.size() == 1 ? icalrecurrencetype_day_position(static_cast<short>(byday[0])) : 0;
    const bool nthday = byday.size() == 1 && bymonthday.empty() && position >= 1 && position <= 4;
    const bool lastday = byday.size() == 1 && bymonthday.empty() && position == -1;
    const auto nth = [&](tperiod first) {
        return static_cast<tperiod>(static_cast<int>(first) + position - 1);
    };

    switch (rule.freq) {
        case ICAL_YEARLY_RECURRENCE: {
            const bool lastoffebruary = bymonth == std::vector<int>{2} && bymonthday == std::vector<int>{-1};
            if (byday.empty() && (lastoffebruary || (startmonth && startday)) && interval <= 3) {
                const tperiod kinds[] = {tperiod::yearly, tperiod::twoyearly, tperiod::threeyearly};
                return Shape{kinds[interval - 1]};
            }
            if (interval == 1 && onlystartmonth && nthday) return Shape{nth(tperiod::firstweekdayinmonth)};
            if (interval == 1 && onlystartmonth && lastday) return Shape{tperiod::lastdaynameinmonth};
            return std::nullopt;
        }
        case ICAL_MONTHLY_RECURRENCE:
            if (!bymonth.empty()) return std::nullopt;
            if (byday.empty() && startday) {
                switch (interval) {
                    case 1:
                        return Shape{tperiod::monthly};
                    case 2:
                        return Shape{tperiod::bimonthly};
                    case 3:
                        return Shape{tperiod::quarterly};
                    case 4:
                        return Shape{tperiod::everyfourmonths};
                    case 6:
                        return Shape{tperiod::twiceyearly};
                    case 12:
                        return Shape{tperiod::yearly};
                    default:
                        return std::nullopt;
                }
            }
            if (interval == 1 && nthday) return Shape{nth(tperiod::firstweekdayeachmonth)};
            if (interval == 1 && lastday) return Shape{tperiod::lastdaynameeachmonth};
            return std::nullopt;
        case ICAL_WEEKLY_RECURRENCE:
        case ICAL_DAILY_RECURRENCE: {
            if (!bymonth.empty() || !bymonthday.empty()) return std::nullopt;
            if (weekdays && interval == 1) return Shape{tperiod::daily, true};
            const bool onstartday =
                byday.empty() ||
                (byday.size() == 1 && position == 0 &&
                 icalrecurrencetype_day_day_of_week(static_cast<short>(byday[0])) == dayofweek(start));
            if (!onstartday) return std::nullopt;
            const int days = rule.freq == ICAL_WEEKLY_RECURRENCE ? 7 * interval : interval;
            switch (days) {
                case 1:
                    return Shape{tperiod::daily};
                case 2:
                    return Shape{tperiod::everytwodays};
                case 3:
                    return Shape{tperiod::everythreedays};
                case 4:
                    return Shape{tperiod::everyfourdays};
                case 5:
                    return Shape{tperiod::everyfivedays};
                case 6:
                    return Shape{tperiod::everysixdays};
                case 7:
                    return Shape{tperiod::weekly};
                case 14:
                    return Shape{tperiod::fortnightly};
                case 21:
                    return Shape{tperiod::everythreeweeks};
                case 28:
                    return Shape{tperiod::everyfourweeks};
                default:
                    return std::nullopt;
            }
        }
        default:
            return std::nullopt;
    }
}

std::string rruletext(icalrecurrencetype rule) {
    return ical::takestring(icalrecurrencetype_as_string_r(&rule));
}

// The longest notice of the event's alarms that go off before it, in whole days (an alarm
// 15 minutes before an all-day event is one on the day before).
int noticedays(icalcomponent* event) {
    int notice = 0;
    for (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); alarm;
         alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
        icalproperty* p = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        if (!p) continue;
        const icaltriggertype trigger = icalproperty_get_trigger(p);
        if (!icaltime_is_null_time(trigger.time)) continue;  // an alarm at a fixed time says nothing of days
        const int seconds = icaldurationtype_as_int(trigger.duration);
        if (seconds < 0) notice = std::max(notice, (-seconds + 86399) / 86400);
    }
    return notice;
}

// The description as notes, and the file and e-mail lines that an export of ours adds after
// a blank line taken back into their fields.
void takedescription(std::string text, treminder& r, std::string& notes) {
    const std::size_t split = text.rfind("\n\n");
    const std::size_t tail = split == std::string::npos ? 0 : split + 2;
    std::string file, email;
    bool links = tail < text.size();
    for (std::size_t at = tail; links && at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        if (line.rfind("File: ", 0) == 0 && file.empty())
            file = line.substr(6);
        else if (line.rfind("E-mail: ", 0) == 0 && email.empty())
            email = line.substr(8);
        else
            links = false;
        at = end + 1;
    }
    if (links) {
        setfieldtext(r.filename, utf8_to_cp1252(file).substr(0, linklimit));
        setfieldtext(r.email, utf8_to_cp1252(email).substr(0, emaillimit));
        text.erase(split == std::string::npos ? 0 : split);
    }
    notes = notesfilecontent(utf8_to_cp1252(text));
    if (notes.size() > static_cast<std::size_t>(maxnoteslength)) {
        notes.resize(static_cast<std::size_t>(maxnoteslength));
        if (notes.back() == '\r') notes.pop_back();  // not half a line break
    }
}

// The reminder of one event, or the reason it is left out.
std::optional<IcalReminder> eventreminder(icalcomponent* event, std::string& reason) {
    const char* summary = icalcomponent_get_summary(event);
    const std::string name = utf8_to_cp1252(trimspaces(summary ? summary : "")).substr(0, namelimit);
    if (name.empty()) {
        reason = "it has no name (SUMMARY)";
        return std::nullopt;
    }
    icalproperty* dtstart = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (!dtstart || icaltime_is_null_time(icalproperty_get_dtstart(dtstart))) {
        reason = "it has no start date (DTSTART)";
        return std::nullopt;
    }
    const int start = ical::dayofvalue(icalproperty_get_dtstart(dtstart));
    if (icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY)) {
        reason = "it falls on a list of dates (RDATE), which no kind of reminder repeats";
        return std::nullopt;
    }
    if (icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY)) {
        reason = "it leaves out some of its dates (EXDATE)";
        return std::nullopt;
    }
    if (icalcomponent_count_properties(event, ICAL_RRULE_PROPERTY) > 1) {
        reason = "it has more than one recurrence rule (RRULE)";
        return std::nullopt;
    }

    IcalReminder found;
    treminder& r = found.reminder;
    std::memset(&r, 0, sizeof r);
    setfieldtext(r.name, name);
    r.date = start;
    r.period = static_cast<std::uint8_t>(tperiod::onceonly);
    r.enabled = 1;
    if (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(p);
        if (rule.count > 0) {
            reason = "it ends after " + std::to_string(rule.count) + " times (COUNT)";
            return std::nullopt;
        }
        if (!icaltime_is_null_time(rule.until)) {
            reason = "it ends on a date (UNTIL)";
            return std::nullopt;
        }
        if (!entries(rule.by_set_pos, ICAL_BY_SETPOS_SIZE).empty()) {
            reason = "it picks its days by their place in a set (BYSETPOS)";
            return std::nullopt;
        }
        const auto shape = shapeof(rule, start);
        if (shape) {
            r.period = static_cast<std::uint8_t>(shape->kind);
            r.nearestweekday = shape->nearestweekday;
        }
        // The kind counts only when it falls on exactly the rule's days (a monthly reminder on
        // the 31st, say, passes over more months than the rule does).
        if (!shape || occurrencedays(r, start, compareddays) !=
                          ical::expandrule(rule, start, start, start + compareddays)) {
            reason = "no kind of reminder repeats as " + rruletext(rule);
            return std::nullopt;
        }
    }
    r.noticedays = noticedays(event);
    if (icalproperty* p = icalcomponent_get_first_property(event, ICAL_URL_PROPERTY))
        setfieldtext(r.url, utf8_to_cp1252(icalproperty_get_url(p)).substr(0, linklimit));
    if (const char* description = icalcomponent_get_description(event))
        takedescription(description, r, found.notes);
    return found;
}

}  // namespace

IcalImport readicalendar(std::string_view text, const ReminderTable& table) {
    IcalImport result;
    const std::string terminated(text);
    ical::Component root(icalparser_parse_string(terminated.c_str()));
    std::vector<icalcomponent*> calendars;
    if (root && icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) calendars.push_back(root.get());
    if (root && icalcomponent_isa(root.get()) == ICAL_XROOT_COMPONENT)
        for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT); c;
             c = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT))
            calendars.push_back(c);
    if (calendars.empty()) {
        result.error = "It holds no calendar (BEGIN:VCALENDAR ... END:VCALENDAR).";
        return result;
    }

    std::vector<std::string> names;
    for (int i = 1; i <= table.numreminders; ++i) names.push_back(fieldtext(table[i].name));
    for (icalcomponent* calendar : calendars) {
        for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
             event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
            const char* summary = icalcomponent_get_summary(event);
            IcalLeftOut out{summary && *summary ? summary : "(no name)", {}};
            std::optional<IcalReminder> found = eventreminder(event, out.reason);
            if (found) {
                const std::string name = fieldtext(found->reminder.name);
                bool taken = false;
                for (const std::string& other : names) taken = taken || sametextignorecase(name, other);
                if (taken)
                    out.reason = "a reminder of that name is already in the list";
                else if (table.numreminders + static_cast<int>(result.added.size()) >= maxreminders)
                    out.reason = "the list is full (" + std::to_string(maxreminders) + " reminders)";
                if (out.reason.empty()) {
                    names.push_back(name);
                    result.added.push_back(std::move(*found));
                    continue;
                }
            }
            result.leftout.push_back(std::move(out));
        }
    }
    return result;
}

std::vector<std::string> importlisting(const IcalImport& import, const LocaleFormats& locale) {
    std::vector<std::string> lines;
    if (!import.added.empty()) lines.push_back("To be added:");
    for (const IcalReminder& a : import.added) {
        const treminder& r = a.reminder;
        lines.push_back("  " + cp1252_to_utf8(fieldtext(r.name)) + " (" +
                        cp1252_to_utf8(trimspaces(perioddescription(r, locale))) + ", from " +
                        cp1252_to_utf8(locale.shortdate(r.date)) + ")");
    }
    if (!import.leftout.empty()) lines.push_back("Left out:");
    for (const IcalLeftOut& l : import.leftout) lines.push_back("  " + l.name + ": " + l.reason);
    return lines;
}

void addimported(ReminderTable& table, const std::filesystem::path& datafile, FileReplacer& files,
                 const std::vector<IcalReminder>& added) {
    for (const IcalReminder& a : added) {
        if (!table.append(a.reminder)) return;
        table.setmaxid(table.numreminders);
        if (a.notes.empty()) continue;
        std::error_code ignored;
        std::filesystem::create_directories(notesfolder(datafile), ignored);
        writenotes(notespath(datafile, table[table.numreminders].id), a.notes, files);
    }
}

void importicalendarfile(const DataFileAccess& data, const LocaleFormats& locale,
                         const std::function<void()>& setupformdisplay) {
    Dialogs& dialogs = data.dialogs;
    FilePrompt request;
    request.filters = "iCalendar files (*.ics)|*.ics|All files (*.*)|*.*";
    request.mode = FileDialogMode::open;
    request.mustexist = true;
    request.title = "Import reminders from an iCalendar file";
    if (!dialogs.promptforfile(request) || request.filename.empty()) return;
    // The whole file, as the notes are read.
    const std::optional<std::string> text = readnotesfile(request.filename);
    if (!text) {
        dialogs.informationbox("Cannot read the file", request.filename);
        return;
    }
    const IcalImport found = readicalendar(*text, data.table);
    if (!found.error.empty()) {
        dialogs.informationbox("This is not an iCalendar file.", found.error);
        return;
    }
    std::string listing;
    for (const std::string& line : importlisting(found, locale))
        listing += (listing.empty() ? "" : "\r") + line;
    if (found.added.empty()) {
        dialogs.informationbox("There is nothing in this file to add to the reminders.", listing);
        return;
    }
    const std::size_t n = found.added.size();
    if (!dialogs.askyesno(
            "Add " + std::to_string(n) + (n == 1 ? " reminder" : " reminders") + " from this iCalendar file?",
            listing))
        return;
    addimported(data.table, data.datafilepath, data.files, found.added);
    // Written at once, so that the new reminders' notes files never lie beside a data file without them.
    writefile(data.table, data.datafilepath, data.files, dialogs);
    if (setupformdisplay) setupformdisplay();
}

}  // namespace quillory
