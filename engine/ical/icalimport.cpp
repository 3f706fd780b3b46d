#include "engine/ical/icalimport.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>
#include <optional>

#include "engine/editor/editorform.h"
#include "engine/editor/reminderlist.h"
#include "engine/ical/calendarfile.h"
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
#include "engine/store/notesbatch.h"

namespace quillory {

namespace {

// How far an event's days are compared with the kind's: four years hold every pattern the kinds
// have (a leap year, the 2- and 3-yearly steps, every weekday on every day of a month).
constexpr int comparedDays = 4 * 366;

std::vector<int> entries(const short* list, int size) {
    std::vector<int> values;
    for (int k = 0; k < size && list[k] != ICAL_RECURRENCE_ARRAY_MAX; ++k) values.push_back(list[k]);
    return values;
}

struct Shape {
    Period kind;
    bool nearestWeekday = false;
};

// The kind whose days a rule of this shape can be, started on the day start; whether it really
// falls on the same days is compared afterwards.
std::optional<Shape> shapeOf(const icalrecurrencetype& rule, int start) {
    const CivilDate s = civilOfDay(start);
    const std::vector<int> byDay = entries(rule.by_day, ICAL_BY_DAY_SIZE);
    const std::vector<int> byMonthDay = entries(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    const std::vector<int> byMonth = entries(rule.by_month, ICAL_BY_MONTH_SIZE);
    if (!entries(rule.by_second, ICAL_BY_SECOND_SIZE).empty() ||
        !entries(rule.by_minute, ICAL_BY_MINUTE_SIZE).empty() ||
        !entries(rule.by_hour, ICAL_BY_HOUR_SIZE).empty() ||
        !entries(rule.by_year_day, ICAL_BY_YEARDAY_SIZE).empty() ||
        !entries(rule.by_week_no, ICAL_BY_WEEKNO_SIZE).empty())
        return std::nullopt;
    const int interval = rule.interval < 1 ? 1 : rule.interval;
    const bool startDay = byMonthDay.empty() || byMonthDay == std::vector<int>{s.day};
    const bool startMonth = byMonth.empty() || byMonth == std::vector<int>{s.month};
    const bool onlyStartMonth = byMonth == std::vector<int>{s.month};  // BYDAY alone counts in the whole year
    // BYDAY=MO,TU,WE,TH,FR: a daily reminder that "Nearest weekday" keeps off weekends.
    bool weekdays = byDay.size() == 5;
    for (std::size_t k = 0; k < byDay.size() && weekdays; ++k)
        weekdays =
            icalrecurrencetype_day_position(static_cast<short>(byDay[k])) == 0 &&
            icalrecurrencetype_day_day_of_week(static_cast<short>(byDay[k])) == static_cast<int>(k) + 2;
    const int position =
        byDay.size() == 1 ? icalrecurrencetype_day_position(static_cast<short>(byDay[0])) : 0;
    const bool nthDay = byDay.size() == 1 && byMonthDay.empty() && position >= 1 && position <= 4;
    const bool lastDay = byDay.size() == 1 && byMonthDay.empty() && position == -1;
    const auto nth = [&](Period first) {
        return static_cast<Period>(static_cast<int>(first) + position - 1);
    };

    switch (rule.freq) {
        case ICAL_YEARLY_RECURRENCE: {
            const bool lastOfFebruary = byMonth == std::vector<int>{2} && byMonthDay == std::vector<int>{-1};
            if (byDay.empty() && (lastOfFebruary || (startMonth && startDay)) && interval <= 3) {
                const Period kinds[] = {Period::Yearly, Period::TwoYearly, Period::ThreeYearly};
                return Shape{kinds[interval - 1]};
            }
            if (interval == 1 && onlyStartMonth && nthDay) return Shape{nth(Period::FirstWeekdayInMonth)};
            if (interval == 1 && onlyStartMonth && lastDay) return Shape{Period::LastDayNameInMonth};
            return std::nullopt;
        }
        case ICAL_MONTHLY_RECURRENCE:
            if (!byMonth.empty()) return std::nullopt;
            if (byDay.empty() && startDay) {
                switch (interval) {
                    case 1:
                        return Shape{Period::Monthly};
                    case 2:
                        return Shape{Period::Bimonthly};
                    case 3:
                        return Shape{Period::Quarterly};
                    case 4:
                        return Shape{Period::EveryFourMonths};
                    case 6:
                        return Shape{Period::TwiceYearly};
                    case 12:
                        return Shape{Period::Yearly};
                    default:
                        return std::nullopt;
                }
            }
            if (interval == 1 && nthDay) return Shape{nth(Period::FirstWeekdayEachMonth)};
            if (interval == 1 && lastDay) return Shape{Period::LastDayNameEachMonth};
            return std::nullopt;
        case ICAL_WEEKLY_RECURRENCE:
        case ICAL_DAILY_RECURRENCE: {
            if (!byMonth.empty() || !byMonthDay.empty()) return std::nullopt;
            if (weekdays && interval == 1) return Shape{Period::Daily, true};
            const bool onStartDay =
                byDay.empty() ||
                (byDay.size() == 1 && position == 0 &&
                 icalrecurrencetype_day_day_of_week(static_cast<short>(byDay[0])) == dayOfWeek(start));
            if (!onStartDay) return std::nullopt;
            const int days = rule.freq == ICAL_WEEKLY_RECURRENCE ? 7 * interval : interval;
            switch (days) {
                case 1:
                    return Shape{Period::Daily};
                case 2:
                    return Shape{Period::EveryTwoDays};
                case 3:
                    return Shape{Period::EveryThreeDays};
                case 4:
                    return Shape{Period::EveryFourDays};
                case 5:
                    return Shape{Period::EveryFiveDays};
                case 6:
                    return Shape{Period::EverySixDays};
                case 7:
                    return Shape{Period::Weekly};
                case 14:
                    return Shape{Period::Fortnightly};
                case 21:
                    return Shape{Period::EveryThreeWeeks};
                case 28:
                    return Shape{Period::EveryFourWeeks};
                default:
                    return std::nullopt;
            }
        }
        default:
            return std::nullopt;
    }
}

std::string rruleText(icalrecurrencetype rule) {
    return ical::takeString(icalrecurrencetype_as_string_r(&rule));
}

// The longest notice of the event's alarms that go off before it, in whole days (an alarm
// 15 minutes before an all-day event is one on the day before). Counted from the duration's
// fields in 64 bits: libical's own sum overflows an int past 68 years. Nothing, with the reason,
// when an alarm comes earlier than a reminder's notice can reach.
std::optional<std::int64_t> noticeDays(icalcomponent* event, std::string& reason) {
    std::int64_t notice = 0;
    for (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); alarm;
         alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
        icalproperty* p = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        if (!p) continue;
        const icaltriggertype trigger = icalproperty_get_trigger(p);
        if (!icaltime_is_null_time(trigger.time)) continue;  // an alarm at a fixed time says nothing of days
        const icaldurationtype& d = trigger.duration;
        if (!d.is_neg) continue;
        const std::int64_t seconds = (std::int64_t{d.weeks} * 7 + d.days) * 86400 +
                                     std::int64_t{d.hours} * 3600 + std::int64_t{d.minutes} * 60 + d.seconds;
        notice = std::max(notice, (seconds + 86399) / 86400);
    }
    if (notice > std::numeric_limits<std::int32_t>::max()) {
        reason = "its alarm comes " + std::to_string(notice) +
                 " days before it, more notice than a reminder gives";
        return std::nullopt;
    }
    return notice;
}

// A text from the file with its control characters (line feeds, escape sequences, C1 codes) made
// spaces, so that it can go into a record or onto a terminal as it is; keepLines keeps line feeds
// and tabs (for notes).
std::string withoutControls(std::string_view text, bool keepLines) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        const bool c1 = c == 0xC2 && k + 1 < text.size() && static_cast<unsigned char>(text[k + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[k + 1]) <= 0x9F;  // U+0080 to U+009F
        const bool control = c1 || c == 0x7F || (c < 0x20 && !(keepLines && (c == '\n' || c == '\t')));
        out += control ? ' ' : static_cast<char>(c);
        if (c1) ++k;
    }
    return out;
}

// The day of a start as the user's calendar shows it: a time in UTC or in a named zone is taken
// in the local zone; a date, or a time without a zone, as written.
int localDayOf(const icaltimetype& t) {
    if (t.is_date || (!icaltime_is_utc(t) && t.zone == nullptr)) return ical::dayOfValue(t);
    const time_t when = icaltime_as_timet_with_zone(t, t.zone ? t.zone : icaltimezone_get_utc_timezone());
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) return ical::dayOfValue(t);
    return dayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string isoDate(int day) {
    const std::string d = dateStamp(day);
    return d.substr(0, 4) + "-" + d.substr(4, 2) + "-" + d.substr(6, 2);
}

// The value of one of our own X- properties, or empty.
std::string ownProperty(icalcomponent* event, std::string_view name) {
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
        const char* n = icalproperty_get_x_name(p);
        if (n != nullptr && name == n) {
            const char* value = icalproperty_get_x(p);
            return value ? value : "";
        }
    }
    return {};
}

template <typename Int>
std::optional<Int> number(std::string_view text) {
    Int value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// What our own export wrote beside the rule: the kind, the start, the nearest-weekday flag and the
// notice. True when they are all there and valid; r then holds them.
bool takeOwnProperties(icalcomponent* event, Reminder& r) {
    const auto kind = number<int>(ownProperty(event, "X-QUILLORY-KIND"));
    const std::string start = ownProperty(event, "X-QUILLORY-START");
    const auto notice = number<std::int32_t>(ownProperty(event, "X-QUILLORY-NOTICE"));
    if (!kind || *kind < 0 || *kind > maxPeriod || start.size() != 8 || !notice) return false;
    const auto y = number<int>(start.substr(0, 4)), m = number<int>(start.substr(4, 2)),
               d = number<int>(start.substr(6, 2));
    if (!y || !m || !d || *m < 1 || *m > 12 || *d < 1 || *d > daysInMonth(*y, *m) || *y < 1753) return false;
    r.period = static_cast<std::uint8_t>(*kind);
    r.date = dayNumber(*y, *m, *d);
    r.noticeDays = *notice;
    r.nearestWeekday = ownProperty(event, "X-QUILLORY-NEAREST-WEEKDAY") == "1" ? 1 : 0;
    return true;
}

// The text of a property libical could not read and removed, from its error note; empty for none.
std::string unreadableProperty(icalcomponent* event, std::string_view property) {
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_XLICERROR_PROPERTY)) {
        const std::string text = icalproperty_get_xlicerror(p) ? icalproperty_get_xlicerror(p) : "";
        if (text.find(std::string(property) + " property") == std::string::npos) continue;
        const std::string marker = "property: ";
        const std::size_t at = text.rfind(marker);
        return at == std::string::npos ? text : text.substr(at + marker.size());
    }
    return {};
}

// Whether the export writes rule, started on start, for r's kind.
bool exportsAs(const Reminder& r, const icalrecurrencetype& rule, int start) {
    const auto ours = recurrenceRule(r, start);
    if (!ours || ours->rrule.empty() || ours->dtstart != start) return false;
    return rruleText(icalrecurrencetype_from_string(ours->rrule.c_str())) == rruleText(rule);
}

// Why no kind falls on the rule's days, naming the start where it is the cause.
std::string mismatchReason(const icalrecurrencetype& rule, int start) {
    const CivilDate s = civilOfDay(start);
    const std::string text = rruleText(rule);
    if (s.month == 2 && s.day == 29 && rule.freq == ICAL_YEARLY_RECURRENCE)
        return "from 29 February: no kind of reminder repeats as " + text +
               " (a yearly reminder falls on 28 February in other years)";
    if (s.day > 28 && rule.freq == ICAL_MONTHLY_RECURRENCE)
        return "on the " + std::to_string(s.day) + (s.day == 31 ? "st" : "th") +
               ": no kind of reminder passes over the short months as " + text + " does";
    return "no kind of reminder repeats as " + text;
}

// The description as notes, and the file and e-mail lines that an export of ours adds after
// a blank line taken back into their fields.
void takeDescription(std::string text, Reminder& r, std::string& notes) {
    text = withoutControls(text, true);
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
        setFieldText(r.fileName, utf8ToCp1252(file).substr(0, linkLimit));
        setFieldText(r.email, utf8ToCp1252(email).substr(0, emailLimit));
        text.erase(split == std::string::npos ? 0 : split);
    }
    notes = notesFileContent(utf8ToCp1252(text));
    if (notes.size() > static_cast<std::size_t>(maxNotesLength)) {
        notes.resize(static_cast<std::size_t>(maxNotesLength));
        if (notes.back() == '\r') notes.pop_back();  // not half a line break
    }
}

// The web address and the description.
void takeLinks(icalcomponent* event, IcalReminder& found) {
    if (icalproperty* p = icalcomponent_get_first_property(event, ICAL_URL_PROPERTY))
        setFieldText(found.reminder.url,
                     utf8ToCp1252(withoutControls(icalproperty_get_url(p), false)).substr(0, linkLimit));
    if (const char* description = icalcomponent_get_description(event))
        takeDescription(description, found.reminder, found.notes);
}

// The reminder of one event, or the reason it is left out.
std::optional<IcalReminder> eventReminder(icalcomponent* event, std::string& reason) {
    const char* summary = icalcomponent_get_summary(event);
    const std::string name =
        utf8ToCp1252(trimSpaces(withoutControls(summary ? summary : "", false))).substr(0, nameLimit);
    if (name.empty()) {
        reason = "it has no name (SUMMARY)";
        return std::nullopt;
    }
    icalproperty* dtstart = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (!dtstart || icaltime_is_null_time(icalproperty_get_dtstart(dtstart))) {
        reason = "it has no start date (DTSTART)";
        return std::nullopt;
    }
    const int start = localDayOf(icalcomponent_get_dtstart(event));

    IcalReminder found;
    Reminder& r = found.reminder;
    std::memset(&r, 0, sizeof r);
    setFieldText(r.name, name);
    r.enabled = 1;
    // Our own export says outright what the rule or the list of dates stands for.
    if (takeOwnProperties(event, r)) {
        takeLinks(event, found);
        return found;
    }
    if (const std::string rule = unreadableProperty(event, "RRULE"); !rule.empty()) {
        reason = "its recurrence rule cannot be read (" + rule + ")";
        return std::nullopt;
    }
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

    r.date = start;
    r.period = static_cast<std::uint8_t>(Period::OnceOnly);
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
        const auto shape = shapeOf(rule, start);
        if (shape) {
            r.period = static_cast<std::uint8_t>(shape->kind);
            r.nearestWeekday = shape->nearestWeekday;
        }
        // The kind counts only when it falls on exactly the rule's days (a monthly reminder on
        // the 31st, say, passes over more months than the rule does). Where the export would write
        // this very rule for the kind from this day, it does (the tests prove every such rule); only
        // the other rules are walked day by day.
        if (!shape ||
            (!exportsAs(r, rule, start) && occurrenceDays(r, start, comparedDays) !=
                                               ical::expandRule(rule, start, start, start + comparedDays))) {
            reason = mismatchReason(rule, start);
            return std::nullopt;
        }
    }
    const auto notice = noticeDays(event, reason);
    if (!notice) return std::nullopt;
    r.noticeDays = static_cast<std::int32_t>(*notice);
    takeLinks(event, found);
    return found;
}

}  // namespace

IcalImport readICalendar(std::string_view text, const ReminderTable& table) {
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

    // A series and the occurrences it moves or cancels (RECURRENCE-ID) share a UID, in any order.
    std::vector<icalcomponent*> events;
    std::map<std::string, std::vector<icalcomponent*>> overrides;
    std::map<std::string, int> series;  // UID -> the events without RECURRENCE-ID
    for (icalcomponent* calendar : calendars)
        for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
             event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
            const char* uid = icalcomponent_get_uid(event);
            if (icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) && uid != nullptr) {
                overrides[uid].push_back(event);
                continue;
            }
            if (uid != nullptr) ++series[uid];
            events.push_back(event);
        }
    for (const auto& [uid, changed] : overrides) {
        if (series.count(uid)) continue;
        for (icalcomponent* event : changed) {
            const char* summary = icalcomponent_get_summary(event);
            result.leftOut.push_back({withoutControls(summary && *summary ? summary : "(no name)", false),
                                      "it changes one occurrence of a series that is not in the file "
                                      "(RECURRENCE-ID)"});
        }
    }

    std::vector<std::string> names;
    for (const Reminder& r : table) names.push_back(fieldText(r.name));
    for (icalcomponent* event : events) {
        const char* summary = icalcomponent_get_summary(event);
        IcalLeftOut out{withoutControls(summary && *summary ? summary : "(no name)", false), {}};
        // Decided before the event is read: past a full list, reading it is wasted.
        if (table.numReminders() + static_cast<int>(result.added.size()) >= maxReminders) {
            out.reason = "the list is full (" + std::to_string(maxReminders) + " reminders)";
            result.leftOut.push_back(std::move(out));
            continue;
        }
        if (icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED) {
            out.reason = "it is cancelled (STATUS:CANCELLED)";
            result.leftOut.push_back(std::move(out));
            continue;
        }
        std::optional<IcalReminder> found = eventReminder(event, out.reason);
        if (found) {
            const std::string name = fieldText(found->reminder.name);
            bool taken = false;
            for (const std::string& other : names) taken = taken || sameTextIgnoreCase(name, other);
            if (taken) out.reason = "a reminder of that name is already in the list";
            if (out.reason.empty()) {
                names.push_back(name);
                result.added.push_back(std::move(*found));
                // What the reminder cannot keep of its series.
                const char* uid = icalcomponent_get_uid(event);
                if (uid == nullptr || !overrides.count(uid)) continue;
                for (icalcomponent* changed : overrides[uid]) {
                    const icaltimetype when = icalcomponent_get_recurrenceid(changed);
                    const bool cancelled = icalcomponent_get_status(changed) == ICAL_STATUS_CANCELLED;
                    result.leftOut.push_back(
                        {out.name, std::string("its ") + (cancelled ? "cancelled" : "moved") +
                                       " occurrence on " + isoDate(localDayOf(when)) + " is not kept"});
                }
                continue;
            }
        }
        result.leftOut.push_back(std::move(out));
    }
    return result;
}

std::vector<std::string> importListing(const IcalImport& import, const LocaleFormats& locale) {
    std::vector<std::string> lines;
    if (!import.added.empty()) lines.push_back("To be added:");
    for (const IcalReminder& a : import.added) {
        const Reminder& r = a.reminder;
        lines.push_back("  " + cp1252ToUtf8(fieldText(r.name)) + " (" +
                        cp1252ToUtf8(trimSpaces(periodDescription(r, locale))) + ", from " +
                        cp1252ToUtf8(locale.shortDate(r.date)) + ")");
    }
    if (!import.leftOut.empty()) lines.push_back("Left out:");
    for (const IcalLeftOut& l : import.leftOut)
        lines.push_back("  " + withoutControls(l.name + ": " + l.reason, false));
    return lines;
}

ImportWrite addImported(ReminderTable& table, const std::filesystem::path& dataFile, FileReplacer& files,
                        Dialogs& dialogs, const std::vector<IcalReminder>& added) {
    NotesBatch notes(dataFile, files);
    for (const IcalReminder& a : added) {
        if (!table.append(a.reminder)) break;
        const int i = table.numReminders();
        giveNewId(table, i, dataFile);
        if (!a.notes.empty()) notes.add(table[i].id, fieldText(table[i].name), a.notes);
    }
    // The notes are on the disk before the data file names their reminders, and in place after it.
    const NotesWrite done = notes.writeWith([&] { return writeFile(table, dataFile, files, dialogs); });
    return {done.dataFileWritten, done.notesNotWritten};
}

namespace {

// The names of the reminders whose notes were not written, each in quotes (UTF-8).
std::string notesNotWrittenNames(const ImportWrite& written) {
    std::string names;
    for (const std::string& name : written.notesNotWritten)
        names += (names.empty() ? "\"" : ", \"") + cp1252ToUtf8(name) + "\"";
    return names;
}

}  // namespace

void importICalendarFile(const DataFileAccess& data, const LocaleFormats& locale,
                         const std::function<void()>& setupFormDisplay) {
    Dialogs& dialogs = data.dialogs;
    FilePrompt request;
    request.filters = "iCalendar files (*.ics)|*.ics|All files (*.*)|*.*";
    request.mode = FileDialogMode::Open;
    request.mustExist = true;
    request.title = "Import reminders from an iCalendar file";
    if (!dialogs.promptForFile(request) || request.fileName.empty()) return;
    const CalendarFile file = readCalendarFile(request.fileName);
    if (!file.problem.empty()) {
        dialogs.informationBox("Cannot read the file", request.fileName + "\r" + file.problem);
        return;
    }
    const IcalImport found = readICalendar(file.text, data.table);
    if (!found.error.empty()) {
        dialogs.informationBox("This is not an iCalendar file.", found.error);
        return;
    }
    std::string listing;
    for (const std::string& line : importListing(found, locale))
        listing += (listing.empty() ? "" : "\r") + line;
    if (found.added.empty()) {
        dialogs.informationBox("There is nothing in this file to add to the reminders.", listing);
        return;
    }
    const std::size_t n = found.added.size();
    if (!dialogs.askYesNo(
            "Add " + std::to_string(n) + (n == 1 ? " reminder" : " reminders") + " from this iCalendar file?",
            listing))
        return;
    const ImportWrite written = addImported(data.table, data.dataFilePath, data.files, dialogs, found.added);
    if (setupFormDisplay) setupFormDisplay();
    if (!written.notesNotWritten.empty())
        dialogs.informationBox("Cannot write the notes of " + notesNotWrittenNames(written) + ".",
                               pathText(notesFolder(data.dataFilePath)));
}

}  // namespace quillory
