#include "engine/ical/icalimport.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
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
#include "engine/language/translation.h"
#include "engine/ports/clock.h"
#include "engine/ports/dialogs.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"
#include "engine/schedule/periodtext.h"
#include "engine/store/datafile.h"
#include "engine/store/datafileaccess.h"
#include "engine/store/exportimport.h"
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

// The kind that repeats every n years, or every n months, on the start's day.
std::optional<Period> yearsKind(int n) {
    return n == 1 ? kindWith(KindShape::Yearly, 1) : kindWith(KindShape::EveryNYears, n);
}
std::optional<Period> monthsKind(int n) {
    return n == 1 ? kindWith(KindShape::Monthly, 1) : kindWith(KindShape::EveryNMonths, n);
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
    const auto shape = [](std::optional<Period> kind, bool weekdaysOnly = false) -> std::optional<Shape> {
        if (!kind) return std::nullopt;
        return Shape{*kind, weekdaysOnly};
    };

    switch (rule.freq) {
        case ICAL_YEARLY_RECURRENCE: {
            const bool lastOfFebruary = byMonth == std::vector<int>{2} && byMonthDay == std::vector<int>{-1};
            if (byDay.empty() && (lastOfFebruary || (startMonth && startDay)))
                if (const auto kind = yearsKind(interval)) return shape(kind);
            if (interval == 1 && onlyStartMonth && nthDay)
                return shape(kindWith(KindShape::NthWeekdayInMonth, position));
            if (interval == 1 && onlyStartMonth && lastDay)
                return shape(kindWith(KindShape::LastWeekdayInMonth, 1));
            return std::nullopt;
        }
        case ICAL_MONTHLY_RECURRENCE:
            if (!byMonth.empty()) return std::nullopt;
            // Twelve months are a year.
            if (byDay.empty() && startDay) return shape(interval == 12 ? yearsKind(1) : monthsKind(interval));
            if (interval == 1 && nthDay) return shape(kindWith(KindShape::NthWeekdayEachMonth, position));
            if (interval == 1 && lastDay) return shape(kindWith(KindShape::LastWeekdayEachMonth, 1));
            return std::nullopt;
        case ICAL_WEEKLY_RECURRENCE:
        case ICAL_DAILY_RECURRENCE: {
            if (!byMonth.empty() || !byMonthDay.empty()) return std::nullopt;
            if (weekdays && interval == 1) return shape(kindWith(KindShape::Daily, 1), true);
            const bool onStartDay =
                byDay.empty() ||
                (byDay.size() == 1 && position == 0 &&
                 icalrecurrencetype_day_day_of_week(static_cast<short>(byDay[0])) == dayOfWeek(start));
            if (!onStartDay) return std::nullopt;
            // Whole weeks are a weekly kind, whichever frequency says them.
            const int days = rule.freq == ICAL_WEEKLY_RECURRENCE ? 7 * interval : interval;
            if (days == 1) return shape(kindWith(KindShape::Daily, 1));
            if (days % 7 == 0) return shape(kindWith(KindShape::EveryNWeeks, days / 7));
            return shape(kindWith(KindShape::EveryNDays, days));
        }
        default:
            return std::nullopt;
    }
}

std::string rruleText(icalrecurrencetype rule) {
    return ical::takeString(icalrecurrencetype_as_string_r(&rule));
}

// A text from the file with its control characters (line feeds, escape sequences, C1 codes) made
// spaces, so that it can go into a record or onto a terminal as it is; keepLines keeps line feeds
// and tabs (for notes).
std::string withoutControls(std::string_view raw, bool keepLines) {
    // Decoded strictly first: an overlong form of a control character is no character at all.
    const std::string text = validUtf8(raw);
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
    r.forceDealWith = ownProperty(event, "X-QUILLORY-FORCE-DEAL-WITH") == "1" ? 1 : 0;
    r.hide = ownProperty(event, "X-QUILLORY-HIDE") == "1" ? 1 : 0;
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
    const auto ours = recurrenceRule(r);
    if (!ours || ours->rrule.empty() || ours->listsMoved || ours->dtstart != start) return false;
    return rruleText(icalrecurrencetype_from_string(ours->rrule.c_str())) == rruleText(rule);
}

// Why no kind falls on the rule's days, naming the start where it is the cause.
std::string mismatchReason(const icalrecurrencetype& rule, int start) {
    const CivilDate s = civilOfDay(start);
    const std::string text = rruleText(rule);
    const std::vector<int> byMonthDay = entries(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    if (std::any_of(byMonthDay.begin(), byMonthDay.end(), [](int d) { return d < 0; }))
        return fillText(
            // Translators: %1 is the recurrence rule as the file writes it (FREQ=MONTHLY;BYMONTHDAY=-1).
            translate("import", "no kind of reminder counts days from the end of the month as %1 does"),
            {text});
    if (s.day > 28 && rule.freq == ICAL_MONTHLY_RECURRENCE &&
        (byMonthDay.empty() || byMonthDay == std::vector<int>{s.day})) {
        if (s.day == 31)
            return fillText(
                translate("import",
                          "on the 31st: no kind of reminder passes over the short months as %1 does"),
                {text});
        return fillText(
            // Translators: %1 is the day of the month (29 or 30), %2 the recurrence rule.
            translate("import", "on the %1th: no kind of reminder passes over the short months as %2 does"),
            {std::to_string(s.day), text});
    }
    return fillText(translate("import", "no kind of reminder repeats as %1"), {text});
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
    std::string text;
    if (const char* location = icalcomponent_get_location(event); location && *location)
        text = fillText(translate("notes", "Location: %1"), {location});
    if (const char* description = icalcomponent_get_description(event); description && *description)
        text += (text.empty() ? "" : "\n\n") + std::string(description);
    if (!text.empty()) takeDescription(text, found.reminder, found.notes);
}

// The years a reminder's date can have; a calendar's date outside them is a mistake, not a plan.
constexpr int firstYear = 1900;
constexpr int lastYear = 9999;

// Why t cannot be a reminder's date (property names it, "its start (DTSTART)"), or empty. Checked before
// any conversion: a month of 78 would overflow the day arithmetic and a 31 February roll on.
std::string dateProblem(const icaltimetype& t, const std::string& property) {
    const std::string text = isoDate(t.year, t.month, t.day);
    const bool clock = t.is_date || (t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 &&
                                     t.second >= 0 && t.second <= 60);
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.year < 1 || t.day > daysInMonth(t.year, t.month) ||
        !clock)
        // Translators: %1 names the property ("its start (DTSTART)"), %2 is the date as the file has it.
        return fillText(translate("import", "%1 is no real date (%2)"), {property, text});
    if (t.year < firstYear || t.year > lastYear)
        // Translators: %1 names the property ("its start (DTSTART)"), %2 and %3 are years, %4 the date.
        return fillText(translate("import", "%1 lies outside the years %2 to %3 (%4)"),
                        {property, std::to_string(firstYear), std::to_string(lastYear), text});
    return {};
}

// Seconds from the event's start to its end: DTEND or DURATION, else a day for an all-day event.
// A duration's length in seconds, its sign aside, summed in 64 bits: libical's own sum overflows an int
// past 68 years.
std::int64_t durationSeconds(const icaldurationtype& d) {
    return (std::int64_t{d.weeks} * 7 + d.days) * 86400 + std::int64_t{d.hours} * 3600 +
           std::int64_t{d.minutes} * 60 + d.seconds;
}

std::int64_t eventLength(icalcomponent* event, const icaltimetype& start) {
    icaltimetype end = icaltime_null_time();
    if (icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
        end = icalcomponent_get_dtend(event);
    } else if (icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
        const icaldurationtype d = icalcomponent_get_duration(event);
        return d.is_neg ? 0 : durationSeconds(d);
    }
    if (icaltime_is_null_time(end) || !dateProblem(end, "end").empty()) return start.is_date ? 86400 : 0;
    if (start.is_date || end.is_date)
        return std::int64_t{ical::dayOfValue(end) - ical::dayOfValue(start)} * 86400;
    const auto seconds = [](const icaltimetype& t) {
        const icaltimezone* zone = t.zone ? t.zone : icaltimezone_get_utc_timezone();
        return static_cast<std::int64_t>(icaltime_as_timet_with_zone(t, zone));
    };
    return std::max<std::int64_t>(0, seconds(end) - seconds(start));
}

// The longest notice of the event's alarms that go off before it, in whole days (an alarm
// 15 minutes before an all-day event is one on the day before): a trigger at a fixed time counts
// from its own local day, one related to the end from the event's end. Nothing, with the reason, when
// an alarm comes earlier than a reminder's notice can reach.
std::optional<std::int64_t> noticeDays(icalcomponent* event, const icaltimetype& start, int startDay,
                                       std::string& reason) {
    std::int64_t notice = 0;
    for (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); alarm;
         alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
        icalproperty* p = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        if (!p) continue;
        const icaltriggertype trigger = icalproperty_get_trigger(p);
        if (!icaltime_is_null_time(trigger.time)) {
            if (dateProblem(trigger.time, translate("import", "its alarm")).empty())
                notice = std::max<std::int64_t>(notice, startDay - localDayOf(trigger.time));
            continue;
        }
        const icaldurationtype& d = trigger.duration;
        std::int64_t seconds = d.is_neg ? -durationSeconds(d) : durationSeconds(d);
        icalparameter* related = icalproperty_get_first_parameter(p, ICAL_RELATED_PARAMETER);
        if (related && icalparameter_get_related(related) == ICAL_RELATED_END)
            seconds += eventLength(event, start);
        if (seconds < 0) notice = std::max(notice, (-seconds + 86399) / 86400);
    }
    if (notice > std::numeric_limits<std::int32_t>::max()) {
        // The form for a number past an unsigned long's range (a 32-bit build) is the plural's.
        const unsigned long form = notice > 1000000 ? 1000000UL : static_cast<unsigned long>(notice);
        reason = fillText(
            translatePlural("import", "its alarm comes %1 day before it, more notice than a reminder gives",
                            "its alarm comes %1 days before it, more notice than a reminder gives", form),
            {std::to_string(notice)});
        return std::nullopt;
    }
    return notice;
}

// A rule's BYSETPOS over one weekday, as Outlook writes "the last Friday": the same days as the
// weekday's place in BYDAY (BYDAY=-1FR), which the kinds know. Other uses are left as they are.
void placeInBYDAY(icalrecurrencetype& rule) {
    const std::vector<int> setPos = entries(rule.by_set_pos, ICAL_BY_SETPOS_SIZE);
    const std::vector<int> byDay = entries(rule.by_day, ICAL_BY_DAY_SIZE);
    if (setPos.size() != 1 || byDay.size() != 1 ||
        icalrecurrencetype_day_position(static_cast<short>(byDay[0])) != 0 ||
        !entries(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE).empty())
        return;
    const int place = setPos[0];
    if (place == 0 || place < -1 || place > 4) return;
    const int weekday = icalrecurrencetype_day_day_of_week(static_cast<short>(byDay[0]));
    rule.by_day[0] = static_cast<short>(place < 0 ? -(8 + weekday) : place * 8 + weekday);
    rule.by_set_pos[0] = ICAL_RECURRENCE_ARRAY_MAX;
}

// A weekday's name as a reminder's name takes it (Windows-1252).
std::string weekdayName(int weekday) {
    static constexpr CatalogueText names[] = {
        catalogueText("name", "Sunday"),   catalogueText("name", "Monday"),
        catalogueText("name", "Tuesday"),  catalogueText("name", "Wednesday"),
        catalogueText("name", "Thursday"), catalogueText("name", "Friday"),
        catalogueText("name", "Saturday")};
    return utf8ToCp1252(translate(names[weekday - 1]));
}

// A part of a rule that one reminder can follow, from the day of its first occurrence.
struct RulePart {
    icalrecurrencetype rule;
    int start;
    int weekday = 0;  // the weekday of a weekly rule on several, split into one per weekday; 0 for whole
};

// A weekly rule on several weekdays is a weekly series on each of them, from its first day on that
// weekday (INTERVAL and WKST then count as in the whole); every other rule is one part.
std::vector<RulePart> partsOf(const icalrecurrencetype& rule, int start) {
    const std::vector<int> byDay = entries(rule.by_day, ICAL_BY_DAY_SIZE);
    bool split = rule.freq == ICAL_WEEKLY_RECURRENCE && byDay.size() > 1 &&
                 entries(rule.by_month, ICAL_BY_MONTH_SIZE).empty() &&
                 entries(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE).empty() &&
                 entries(rule.by_set_pos, ICAL_BY_SETPOS_SIZE).empty();
    for (const int d : byDay) split = split && icalrecurrencetype_day_position(static_cast<short>(d)) == 0;
    // Monday to Friday every week is one daily reminder kept off weekends.
    const bool workdays = byDay.size() == 5 && (rule.interval <= 1);
    if (!split || (workdays && shapeOf(rule, start))) return {RulePart{rule, start}};
    const std::vector<int> firstWeeks = ical::expandRule(rule, start, start, start + 7 * (rule.interval + 1));
    std::vector<RulePart> parts;
    for (const int d : byDay) {
        const int weekday = icalrecurrencetype_day_day_of_week(static_cast<short>(d));
        const auto first = std::find_if(firstWeeks.begin(), firstWeeks.end(),
                                        [&](int day) { return dayOfWeek(day) == weekday; });
        if (first == firstWeeks.end()) continue;
        RulePart part{rule, *first, weekday};
        part.rule.by_day[0] = static_cast<short>(weekday);
        part.rule.by_day[1] = ICAL_RECURRENCE_ARRAY_MAX;
        parts.push_back(part);
    }
    std::sort(parts.begin(), parts.end(),
              [](const RulePart& x, const RulePart& y) { return x.start < y.start; });
    return parts;
}

// The rule the export writes for "Nearest weekday" on a day of the month: the first weekday of the
// day D and the two after it (BYMONTHDAY=D,D+1,D+2;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=1). The kind it can
// be, and the reminder's start: day D of the first occurrence's month. Whether it falls on the same
// days is compared afterwards.
struct ShiftedShape {
    Period kind;
    int start;
};
std::optional<ShiftedShape> nearestWeekdayShape(const icalrecurrencetype& rule, int first) {
    const std::vector<int> byDay = entries(rule.by_day, ICAL_BY_DAY_SIZE);
    const std::vector<int> byMonthDay = entries(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    const std::vector<int> byMonth = entries(rule.by_month, ICAL_BY_MONTH_SIZE);
    if (entries(rule.by_set_pos, ICAL_BY_SETPOS_SIZE) != std::vector<int>{1} || byDay.size() != 5 ||
        byMonthDay.size() != 3)
        return std::nullopt;
    for (std::size_t k = 0; k < byDay.size(); ++k)
        if (icalrecurrencetype_day_position(static_cast<short>(byDay[k])) != 0 ||
            icalrecurrencetype_day_day_of_week(static_cast<short>(byDay[k])) != static_cast<int>(k) + 2)
            return std::nullopt;
    const int day = byMonthDay[0];
    if (day < 1 || byMonthDay[1] != day + 1 || byMonthDay[2] != day + 2) return std::nullopt;
    const CivilDate f = civilOfDay(first);
    if (f.day < day || f.day > day + 2) return std::nullopt;
    const int start = dayNumber(f.year, f.month, day);
    const int interval = rule.interval < 1 ? 1 : rule.interval;
    if (rule.freq == ICAL_YEARLY_RECURRENCE && byMonth == std::vector<int>{f.month}) {
        if (const auto kind = yearsKind(interval)) return ShiftedShape{*kind, start};
        return std::nullopt;
    }
    if (rule.freq != ICAL_MONTHLY_RECURRENCE || !byMonth.empty()) return std::nullopt;
    if (const auto kind = monthsKind(interval)) return ShiftedShape{*kind, start};
    return std::nullopt;
}

// The kind that falls on exactly the rule's days from start (r then holds it), or the reason none does.
// A yearly rule from 29 February is the yearly reminder from that day, which falls on 28 February in
// common years: remark says so.
bool takeKind(const icalrecurrencetype& rule, int start, Reminder& r, std::string& reason,
              std::string& remark) {
    r.date = start;
    const CivilDate s = civilOfDay(start);
    const bool plainYearly = rule.freq == ICAL_YEARLY_RECURRENCE && rule.interval <= 1 &&
                             entries(rule.by_day, ICAL_BY_DAY_SIZE).empty() &&
                             entries(rule.by_set_pos, ICAL_BY_SETPOS_SIZE).empty() &&
                             (entries(rule.by_month, ICAL_BY_MONTH_SIZE).empty() ||
                              entries(rule.by_month, ICAL_BY_MONTH_SIZE) == std::vector<int>{2}) &&
                             (entries(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE).empty() ||
                              entries(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE) == std::vector<int>{29});
    if (s.month == 2 && s.day == 29 && plainYearly) {
        r.period = static_cast<std::uint8_t>(Period::Yearly);
        r.nearestWeekday = 0;
        remark = translate("import", "on 28 February in common years");
        return true;
    }
    if (const auto shifted = nearestWeekdayShape(rule, start)) {
        r.period = static_cast<std::uint8_t>(shifted->kind);
        r.nearestWeekday = 1;
        r.date = shifted->start;
        if (occurrenceDays(r, start, comparedDays) ==
            ical::expandRule(rule, start, start, start + comparedDays))
            return true;
        reason = mismatchReason(rule, start);
        return false;
    }
    if (!entries(rule.by_set_pos, ICAL_BY_SETPOS_SIZE).empty()) {
        reason = fillText(translate("import", "it picks its days by their place in a set (%1)"),
                          {rruleText(rule)});
        return false;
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
        return false;
    }
    return true;
}

// How many of a finished series' or a list's coming dates become once-only reminders: a few dates
// are worth a reminder each, a long run would fill the list.
constexpr std::size_t maxOnceOnlyDates = 12;

IcalEventReading readEvent(icalcomponent* event, int today) {
    IcalEventReading out;
    std::string& reason = out.reason;
    const char* summary = icalcomponent_get_summary(event);
    std::string name = utf8ToCp1252(trimSpaces(withoutControls(summary ? summary : "", false)));
    // What calendars show for an event without a title.
    if (name.empty()) name = utf8ToCp1252(translate("import", "(No title)"));
    icalproperty* dtstartProperty = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (!dtstartProperty || icaltime_is_null_time(icalproperty_get_dtstart(dtstartProperty))) {
        reason = translate("import", "it has no start date (DTSTART)");
        return out;
    }
    const icaltimetype dtstart = icalcomponent_get_dtstart(event);
    if (reason = dateProblem(dtstart, translate("import", "its start (DTSTART)")); !reason.empty())
        return out;
    const int start = localDayOf(dtstart);

    IcalReminder base;
    Reminder& r = base.reminder;
    std::memset(&r, 0, sizeof r);
    setFieldText(r.name, name.substr(0, nameLimit));
    r.enabled = 1;
    // Our own export says outright what the rule or the list of dates stands for.
    if (takeOwnProperties(event, r)) {
        takeLinks(event, base);
        out.reminders.push_back(std::move(base));
        return out;
    }
    if (const std::string rule = unreadableProperty(event, "RRULE"); !rule.empty()) {
        reason = fillText(translate("import", "its recurrence rule cannot be read (%1)"), {rule});
        return out;
    }
    if (icalcomponent_count_properties(event, ICAL_RRULE_PROPERTY) > 1) {
        reason = translate("import", "it has more than one recurrence rule (RRULE)");
        return out;
    }
    std::vector<int> listed, excluded;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
        const icaltimetype t = icaltime_is_null_time(value.time) ? value.period.start : value.time;
        if (reason = dateProblem(t, translate("import", "its list of dates (RDATE)")); !reason.empty())
            return out;
        listed.push_back(localDayOf(t));
    }
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
        const icaltimetype t = icalproperty_get_exdate(p);
        if (reason = dateProblem(t, translate("import", "its excluded dates (EXDATE)")); !reason.empty())
            return out;
        excluded.push_back(localDayOf(t));
    }
    const auto notice = noticeDays(event, dtstart, start, reason);
    if (!notice) return out;
    r.noticeDays = static_cast<std::int32_t>(*notice);
    r.period = static_cast<std::uint8_t>(Period::OnceOnly);
    r.date = start;
    takeLinks(event, base);

    const auto isExcluded = [&](int day) {
        return std::find(excluded.begin(), excluded.end(), day) != excluded.end();
    };
    // Each of the coming days as a once-only reminder, where no kind says them.
    const auto onceOnly = [&](std::vector<int> days, const std::string& remark, const std::string& none) {
        std::sort(days.begin(), days.end());
        days.erase(std::unique(days.begin(), days.end()), days.end());
        days.erase(
            std::remove_if(days.begin(), days.end(), [&](int day) { return day < today || isExcluded(day); }),
            days.end());
        if (days.empty()) {
            reason = none;
            return;
        }
        for (std::size_t k = 0; k < days.size() && k < maxOnceOnlyDates; ++k) {
            IcalReminder once = base;
            once.reminder.date = days[k];
            once.remark = remark;
            out.reminders.push_back(std::move(once));
        }
        if (days.size() > maxOnceOnlyDates)
            // Translators: %2 is the first date not kept.
            out.notKept.push_back(countText("import", "its %1 dates from %2 on are not kept",
                                            "its %1 dates from %2 on are not kept",
                                            static_cast<unsigned long>(days.size() - maxOnceOnlyDates),
                                            {isoDate(days[maxOnceOnlyDates])}));
    };

    icalproperty* rruleProperty = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    if (!rruleProperty) {
        if (listed.empty()) {
            if (isExcluded(start)) {
                reason = translate("import", "its one date is excluded (EXDATE)");
                return out;
            }
            out.reminders.push_back(std::move(base));
            return out;
        }
        listed.push_back(start);
        onceOnly(listed, translate("import", "one of its dates (RDATE)"),
                 translate("import", "all its dates (RDATE) lie before today"));
        return out;
    }

    icalrecurrencetype rule = icalproperty_get_rrule(rruleProperty);
    const bool untilSet = !icaltime_is_null_time(rule.until);
    if (untilSet) {
        if (reason = dateProblem(rule.until, translate("import", "its end (UNTIL)")); !reason.empty())
            return out;
    }
    placeInBYDAY(rule);
    icalrecurrencetype endless = rule;
    endless.count = 0;
    endless.until = icaltime_null_time();

    // A series that ends: its few coming dates each a reminder, a longer run the kind, which the
    // listing says goes on after the end.
    std::string endRemark;
    // A reminder falls on days: a rule that repeats within the day has no kind, and walking its times
    // would take as long as it has them.
    if (rule.freq == ICAL_SECONDLY_RECURRENCE || rule.freq == ICAL_MINUTELY_RECURRENCE ||
        rule.freq == ICAL_HOURLY_RECURRENCE) {
        reason = fillText(translate("import", "it repeats more often than daily (%1)"), {rruleText(rule)});
        return out;
    }
    if (rule.count > 0 || untilSet) {
        // Only as many coming days as tell a short series from a long one.
        std::vector<int> coming = ical::expandRule(rule, start, today, dayNumber(lastYear, 12, 31) + 1,
                                                   maxOnceOnlyDates + 1 + excluded.size());
        coming.erase(std::remove_if(coming.begin(), coming.end(), isExcluded), coming.end());
        // The end of the series, as the texts below say it.
        std::string end;
        if (rule.count > 0)
            // Translators: the end of a series, as it follows "its series ended" or "the series ends".
            end = countText("import", "after %1 times (COUNT)", "after %1 times (COUNT)",
                            static_cast<unsigned long>(rule.count));
        else
            // Translators: the end of a series, as it follows "its series ended" or "the series ends".
            end = fillText(translate("import", "on %1 (UNTIL)"), {isoDate(ical::dayOfValue(rule.until))});
        if (coming.empty()) {
            reason = fillText(translate("import", "its series ended %1"), {end});
            return out;
        }
        if (coming.size() <= maxOnceOnlyDates) {
            coming.insert(coming.end(), listed.begin(), listed.end());
            onceOnly(coming, fillText(translate("import", "a coming date of a series that ends %1"), {end}),
                     "");
            return out;
        }
        endRemark = fillText(translate("import", "the series ends %1; the reminder goes on after it"), {end});
    }

    const std::vector<RulePart> parts = partsOf(endless, start);
    if (parts.empty()) {
        reason = fillText(translate("import", "no kind of reminder repeats as %1"), {rruleText(rule)});
        return out;
    }
    std::vector<IcalReminder> kept;
    for (const RulePart& part : parts) {
        IcalReminder one = base;
        std::string remark;
        if (!takeKind(part.rule, part.start, one.reminder, reason, remark)) return out;
        if (part.weekday != 0) {
            const std::string suffix = " (" + weekdayName(part.weekday) + ")";
            setFieldText(one.reminder.name,
                         name.substr(0, static_cast<std::size_t>(nameLimit) - suffix.size()) + suffix);
        }
        one.remark = remark;
        if (!endRemark.empty()) one.remark += (remark.empty() ? "" : "; ") + endRemark;
        kept.push_back(std::move(one));
    }
    out.reminders = std::move(kept);
    std::sort(excluded.begin(), excluded.end());
    for (const int day : excluded)
        if (day >= today)
            out.notKept.push_back(
                fillText(translate("import", "its excluded occurrence on %1 is not kept"), {isoDate(day)}));
    // Dates the list adds to the rule are reminders of their own.
    if (!listed.empty()) {
        const std::string keep = reason;
        onceOnly(listed, translate("import", "a date its list (RDATE) adds to the series"), "");
        reason = keep;
    }
    return out;
}

const char* summaryOf(icalcomponent* component) {
    const char* summary = icalcomponent_get_summary(component);
    return summary && *summary ? summary : translate("import", "(No title)");
}

// Each NUL byte ends libical's reading of a text: an event that holds one is cut out, with its
// name, and the rest read. A NUL outside any event leaves nothing to read around it.
struct WithoutNul {
    std::string text;
    std::vector<IcalLeftOut> leftOut;
    std::string error;
};
WithoutNul withoutNulEvents(std::string_view text) {
    WithoutNul result;
    std::size_t copied = 0;
    for (std::size_t nul = text.find('\0'); nul != std::string_view::npos; nul = text.find('\0', copied)) {
        const std::size_t begin = text.rfind("BEGIN:VEVENT", nul);
        const std::size_t endBefore = text.rfind("END:VEVENT", nul);
        const std::size_t end = text.find("END:VEVENT", nul);
        if (begin == std::string_view::npos || begin < copied ||
            (endBefore != std::string_view::npos && endBefore > begin) || end == std::string_view::npos) {
            result.error = fillText(translate("import",
                                              "It holds a NUL byte (at byte %1) outside any "
                                              "event, which no iCalendar text has."),
                                    {std::to_string(nul)});
            return result;
        }
        const std::string_view block = text.substr(begin, end - begin);
        std::string name = translate("import", "(No title)");
        if (const std::size_t at = block.find("\nSUMMARY"); at != std::string_view::npos) {
            const std::size_t colon = block.find(':', at);
            const std::size_t eol = block.find_first_of("\r\n", at + 1);
            if (colon != std::string_view::npos && colon < eol) {
                std::string value(block.substr(colon + 1, eol - colon - 1));
                value.erase(std::remove(value.begin(), value.end(), '\0'), value.end());
                if (!value.empty()) name = withoutControls(value, false);
            }
        }
        result.leftOut.push_back(
            {name, translate("import", "it holds a NUL byte, which no calendar's text has")});
        result.text.append(text.substr(copied, begin - copied));
        copied = text.find('\n', end);
        copied = copied == std::string_view::npos ? text.size() : copied + 1;
    }
    result.text.append(text.substr(copied));
    return result;
}

// Lines are cut at this length before libical reads them: its reading of one line grows as the
// square of its length (16 MiB took 16 seconds), and no property a reminder takes is ever near it.
constexpr std::size_t maxLineLength = 256 * 1024;

// Overlong lines cut to maxLineLength, at a character's start so the rest stays UTF-8.
std::string withLinesCut(std::string text) {
    std::size_t lineStart = 0;
    std::string out;
    bool cut = false;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at < text.size() && text[at] != '\n') continue;
        if (at - lineStart > maxLineLength) {
            if (!cut) out.assign(text, 0, lineStart);
            std::size_t keep = lineStart + maxLineLength;
            while (keep > lineStart && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
            out.append(text, lineStart, keep - lineStart);
            if (at < text.size()) out += "\r\n";
            cut = true;
        } else if (cut) {
            out.append(text, lineStart, at - lineStart + (at < text.size() ? 1 : 0));
        }
        lineStart = at + 1;
    }
    return cut ? out : text;
}

// The names of the table and of the file so far, letter case aside.
class NamesInUse {
public:
    explicit NamesInUse(const ReminderTable& table) {
        for (const Reminder& r : table) table_.push_back(fieldText(r.name));
    }
    bool inTable(const std::string& name) const { return taken(table_, name); }
    bool inFile(const std::string& name) const { return taken(file_, name); }
    void addFromFile(const std::string& name) { file_.push_back(name); }

private:
    static bool taken(const std::vector<std::string>& names, const std::string& name) {
        return std::any_of(names.begin(), names.end(),
                           [&](const std::string& other) { return sameTextIgnoreCase(name, other); });
    }
    std::vector<std::string> table_;
    std::vector<std::string> file_;
};

// A name that no earlier event of the file has: a holiday calendar's one event per year, or three
// series of the same title, each keep a name of their own (a date, a weekday or a number added).
// The table's names are not avoided, so that the same file imported twice adds nothing twice.
std::string distinctName(const std::string& name, const Reminder& r, const NamesInUse& names) {
    if (!names.inFile(name)) return name;
    const Period kind = periodOf(r);
    std::string first;
    if (kind == Period::OnceOnly)
        first = " (" + isoDate(wholeDay(r.date)) + ")";
    else if (kindOf(kind).shape == KindShape::EveryNWeeks)
        first = " (" + weekdayName(dayOfWeek(wholeDay(r.date))) + ")";
    for (int n = 1;; ++n) {
        const std::string suffix = n == 1 && !first.empty() ? first : " (" + std::to_string(n + 1) + ")";
        std::string candidate = name.substr(0, static_cast<std::size_t>(nameLimit) - suffix.size()) + suffix;
        if (!names.inFile(candidate)) return candidate;
    }
}

}  // namespace

// A line of the file without its line end, compared as libical compares names: letter case aside.
bool isLine(std::string_view line, std::string_view wanted) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    return line.size() == wanted.size() &&
           std::equal(line.begin(), line.end(), wanted.begin(),
                      [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
}

// The file's events apart from the rest: each VEVENT's text on its own, so that libical holds one
// event at a time instead of the tree of a whole file (100,000 events took half a gigabyte), and the
// rest (the calendars' own lines, their time zones, the tasks) as one text to read first.
struct EventText {
    std::string_view text;
    std::size_t calendar;  // which VCALENDAR of the file, counted from 0
    std::string uid;
    bool changesOccurrence = false;  // it has a RECURRENCE-ID
    std::string summary;             // as the file has it, unescaped
};
struct SplitCalendar {
    std::string rest;
    std::vector<EventText> events;
};

// The value of a property of the event (not of its alarms), lines unfolded and the text's escapes
// undone; nothing when it has none.
std::optional<std::string> propertyOf(std::string_view event, std::string_view name) {
    std::optional<std::string> value;
    bool inAlarm = false;
    for (std::size_t at = 0; at < event.size();) {
        std::size_t end = event.find('\n', at);
        if (end == std::string_view::npos) end = event.size();
        std::string_view line = event.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (value) {
            if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
                value->append(line.substr(1));
                continue;
            }
            break;
        }
        if (isLine(line, "BEGIN:VALARM")) inAlarm = true;
        if (isLine(line, "END:VALARM")) inAlarm = false;
        if (inAlarm || line.size() <= name.size() || (line[name.size()] != ':' && line[name.size()] != ';') ||
            !isLine(line.substr(0, name.size()), name))
            continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        value = std::string(line.substr(colon + 1));
    }
    if (!value) return value;
    std::string text;
    for (std::size_t k = 0; k < value->size(); ++k) {
        if ((*value)[k] == '\\' && k + 1 < value->size()) {
            const char next = (*value)[++k];
            text += next == 'n' || next == 'N' ? '\n' : next;
        } else {
            text += (*value)[k];
        }
    }
    return text;
}

SplitCalendar splitEvents(std::string_view text) {
    SplitCalendar split;
    split.rest.reserve(4096);
    std::size_t calendars = 0;
    int depth = 0;  // inside how many VCALENDARs
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(at, end - at);
        std::string_view bare = line;
        while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r')) bare.remove_suffix(1);
        if (isLine(bare, "BEGIN:VCALENDAR")) ++depth, ++calendars;
        if (isLine(bare, "END:VCALENDAR") && depth > 0) --depth;
        if (depth > 0 && isLine(bare, "BEGIN:VEVENT")) {
            // The event runs to its own END line; one without it is left to libical's reading.
            std::size_t close = at;
            for (std::size_t next = end; next < text.size();) {
                std::size_t lineEnd = text.find('\n', next);
                lineEnd = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
                std::string_view l = text.substr(next, lineEnd - next);
                while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.remove_suffix(1);
                if (isLine(l, "END:VEVENT")) {
                    close = lineEnd;
                    break;
                }
                if (isLine(l, "BEGIN:VEVENT") || isLine(l, "END:VCALENDAR")) break;
                next = lineEnd;
            }
            if (close != at) {
                EventText event{text.substr(at, close - at), calendars - 1, {}, false, {}};
                event.uid = propertyOf(event.text, "UID").value_or("");
                event.changesOccurrence = propertyOf(event.text, "RECURRENCE-ID").has_value();
                event.summary = propertyOf(event.text, "SUMMARY").value_or("");
                split.events.push_back(std::move(event));
                at = close;
                continue;
            }
        }
        split.rest.append(line);
        at = end;
    }
    return split;
}

// The text without END lines that close no component begun before them: libical would read past
// them but say so on the terminal in its own words. dropped counts them.
std::string withoutStrayEnds(std::string_view text, int& dropped) {
    std::string out;
    out.reserve(text.size());
    std::vector<std::string> open;
    const auto upper = [](std::string_view v) {
        std::string u(v);
        for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        while (!u.empty() && (u.back() == '\r' || u.back() == '\n' || u.back() == ' ')) u.pop_back();
        return u;
    };
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(at, end - at);
        at = end;
        if (line.size() > 6 && (line[0] == 'B' || line[0] == 'b' || line[0] == 'E' || line[0] == 'e')) {
            const std::string u = upper(line.substr(0, std::min<std::size_t>(line.size(), 80)));
            if (u.rfind("BEGIN:", 0) == 0) {
                open.push_back(u.substr(6));
            } else if (u.rfind("END:", 0) == 0) {
                const auto found = std::find(open.rbegin(), open.rend(), u.substr(4));
                if (found == open.rend()) {
                    ++dropped;
                    continue;
                }
                open.erase(std::next(found).base(), open.end());
            }
        }
        out.append(line);
    }
    return out;
}

// One event's text read by libical inside its calendar, so that its time zones (TZID) are found;
// taken out of the calendar and freed again at the end of its scope.
class ReadEvent {
public:
    ReadEvent(std::string_view text, icalcomponent* calendar, int& strayEnds) : calendar_(calendar) {
        event_ = icalparser_parse_string(withoutStrayEnds(text, strayEnds).c_str());
        if (event_ && icalcomponent_isa(event_) != ICAL_VEVENT_COMPONENT) {
            icalcomponent_free(event_);
            event_ = nullptr;
        }
        if (event_) icalcomponent_add_component(calendar_, event_);
    }
    ~ReadEvent() {
        if (!event_) return;
        icalcomponent_remove_component(calendar_, event_);
        icalcomponent_free(event_);
    }
    ReadEvent(const ReadEvent&) = delete;
    ReadEvent& operator=(const ReadEvent&) = delete;
    icalcomponent* get() const { return event_; }

private:
    icalcomponent* calendar_;
    icalcomponent* event_ = nullptr;
};

IcalImport readICalendar(std::string_view text, const ReminderTable& table, int today) {
    IcalImport result;
    WithoutNul readable = withoutNulEvents(text);
    if (!readable.error.empty()) {
        result.error = readable.error;
        return result;
    }
    const std::string whole = withLinesCut(std::move(readable.text));
    const SplitCalendar split = splitEvents(whole);
    int strayEnds = 0;
    ical::Component root(icalparser_parse_string(withoutStrayEnds(split.rest, strayEnds).c_str()));
    std::vector<icalcomponent*> calendars;
    if (root && icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) calendars.push_back(root.get());
    if (root && icalcomponent_isa(root.get()) == ICAL_XROOT_COMPONENT)
        for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT); c;
             c = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT))
            calendars.push_back(c);
    if (calendars.empty()) {
        result.error = translate("import", "It holds no calendar (BEGIN:VCALENDAR ... END:VCALENDAR).");
        return result;
    }
    result.leftOut = std::move(readable.leftOut);
    for (icalcomponent* calendar : calendars)
        for (icalcomponent* task = icalcomponent_get_first_component(calendar, ICAL_VTODO_COMPONENT); task;
             task = icalcomponent_get_next_component(calendar, ICAL_VTODO_COMPONENT))
            result.leftOut.push_back(
                {withoutControls(summaryOf(task), false), translate("import", "tasks are not imported")});
    const auto calendarOf = [&](const EventText& e) {
        return calendars[std::min(e.calendar, calendars.size() - 1)];
    };

    // A series and the occurrences it moves or cancels (RECURRENCE-ID) share a UID, in any order.
    // An occurrence whose series is not in the file is an event of its own.
    std::vector<const EventText*> events;
    std::map<std::string, std::vector<const EventText*>> overrides;
    std::map<std::string, int> series;  // UID -> the events without RECURRENCE-ID
    for (const EventText& e : split.events) {
        if (e.changesOccurrence && !e.uid.empty()) {
            overrides[e.uid].push_back(&e);
            continue;
        }
        if (!e.uid.empty()) ++series[e.uid];
        events.push_back(&e);
    }
    for (const auto& [uid, changed] : overrides)
        if (!series.count(uid)) events.insert(events.end(), changed.begin(), changed.end());

    NamesInUse names(table);
    for (const EventText* e : events) {
        IcalLeftOut out{
            withoutControls(e->summary.empty() ? translate("import", "(No title)") : e->summary, false), {}};
        // Decided before the event is read: past a full list, reading it is wasted.
        if (table.numReminders() + static_cast<int>(result.added.size()) >= maxReminders) {
            out.reason = listFullText();
            result.leftOut.push_back(std::move(out));
            continue;
        }
        const ReadEvent read(e->text, calendarOf(*e), strayEnds);
        icalcomponent* event = read.get();
        if (!event) {
            out.reason = translate("import", "it cannot be read as an event");
            result.leftOut.push_back(std::move(out));
            continue;
        }
        out.name = withoutControls(summaryOf(event), false);
        if (icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED) {
            out.reason = translate("import", "it is cancelled (STATUS:CANCELLED)");
            result.leftOut.push_back(std::move(out));
            continue;
        }
        IcalEventReading reading = readEvent(event, today);
        if (reading.reminders.empty()) {
            out.reason = reading.reason;
            result.leftOut.push_back(std::move(out));
            continue;
        }
        bool anyAdded = false;
        for (IcalReminder& found : reading.reminders) {
            const std::string name = distinctName(fieldText(found.reminder.name), found.reminder, names);
            names.addFromFile(name);
            setFieldText(found.reminder.name, name);
            if (names.inTable(name)) {
                result.leftOut.push_back(
                    {cp1252ToUtf8(name),
                     translate("import", "a reminder of that name is already in the list")});
                continue;
            }
            if (table.numReminders() + static_cast<int>(result.added.size()) >= maxReminders) {
                result.leftOut.push_back({cp1252ToUtf8(name), listFullText()});
                continue;
            }
            result.added.push_back(std::move(found));
            anyAdded = true;
        }
        if (!anyAdded) continue;
        for (const std::string& line : reading.notKept) result.leftOut.push_back({out.name, line});
        // What the reminder cannot keep of its series.
        if (e->changesOccurrence || !overrides.count(e->uid)) continue;
        for (const EventText* other : overrides[e->uid]) {
            const ReadEvent readOther(other->text, calendarOf(*other), strayEnds);
            icalcomponent* changed = readOther.get();
            if (!changed) continue;
            const icaltimetype when = icalcomponent_get_recurrenceid(changed);
            if (!dateProblem(when, translate("import", "its occurrence")).empty()) continue;
            const bool cancelled = icalcomponent_get_status(changed) == ICAL_STATUS_CANCELLED;
            result.leftOut.push_back(
                {out.name,
                 fillText(cancelled ? translate("import", "its cancelled occurrence on %1 is not kept")
                                    : translate("import", "its moved occurrence on %1 is not kept"),
                          {isoDate(localDayOf(when))})});
        }
    }
    if (strayEnds > 0)
        result.remarks.push_back(
            countText("import", "The file has %1 END line without a BEGIN before it, passed over.",
                      "The file has %1 END lines without a BEGIN before them, passed over.",
                      static_cast<unsigned long>(strayEnds)));
    return result;
}

IcalEventReading readCalendarEvent(std::string_view calendarText, int today) {
    int strayEnds = 0;
    ical::Component root(icalparser_parse_string(withoutStrayEnds(calendarText, strayEnds).c_str()));
    icalcomponent* event = nullptr;
    if (root && icalcomponent_isa(root.get()) == ICAL_VEVENT_COMPONENT) event = root.get();
    if (root && !event) event = icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT);
    if (!event) {
        IcalEventReading none;
        none.reason = translate("import", "it holds no event (BEGIN:VEVENT ... END:VEVENT)");
        return none;
    }
    return readEvent(event, today);
}

std::string listFullText() {
    return countText("import", "the list is full (%1 reminder)", "the list is full (%1 reminders)",
                     static_cast<unsigned long>(maxReminders));
}

std::vector<std::string> importListing(const IcalImport& import, const LocaleFormats& locale) {
    std::vector<std::string> lines;
    // Translators: a reminder or event and what is said of it.
    const char* withRemark = translate("import", "%1: %2");
    if (!import.added.empty()) lines.emplace_back(translate("import", "To be added:"));
    for (const IcalReminder& a : import.added) {
        const Reminder& r = a.reminder;
        const std::string name = cp1252ToUtf8(fieldText(r.name));
        const std::string kind = cp1252ToUtf8(trimSpaces(periodDescription(r, locale)));
        const std::string from = cp1252ToUtf8(locale.shortDate(r.date));
        std::string line;
        if (r.noticeDays > 0)
            // Translators: %1 is the days of notice, %2 the name, %3 the kind of repeat, %4 the first date.
            line = countText("import", "%2 (%3, from %4, %1 day of notice)",
                             "%2 (%3, from %4, %1 days of notice)", static_cast<unsigned long>(r.noticeDays),
                             {name, kind, from});
        else
            // Translators: %1 is the name, %2 the kind of repeat, %3 the first date.
            line = fillText(translate("import", "%1 (%2, from %3)"), {name, kind, from});
        if (!a.remark.empty()) line = fillText(withRemark, {line, a.remark});
        lines.push_back("  " + line);
    }
    if (!import.leftOut.empty()) lines.emplace_back(translate("import", "Left out:"));
    for (const IcalLeftOut& l : import.leftOut)
        lines.push_back("  " + withoutControls(fillText(withRemark, {l.name, l.reason}), false));
    for (const std::string& remark : import.remarks) lines.push_back(remark);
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
    request.filters = translatedFilters("iCalendar files (*.ics)|*.ics|All files (*.*)|*.*");
    request.mode = FileDialogMode::Open;
    request.mustExist = true;
    request.title = translate("dialog", "Import reminders from an iCalendar file");
    if (!dialogs.promptForFile(request) || request.fileName.empty()) return;
    const CalendarFile file = readCalendarFile(request.fileName);
    if (!file.problem.empty()) {
        dialogs.informationBox(translate("message", "Cannot read the file"),
                               request.fileName + "\r" + file.problem);
        return;
    }
    const IcalImport found = readICalendar(file.text, data.table, wholeDay(data.clock.now()));
    if (!found.error.empty()) {
        dialogs.informationBox(translate("message", "This is not an iCalendar file."), found.error);
        return;
    }
    std::string listing;
    for (const std::string& line : importListing(found, locale))
        listing += (listing.empty() ? "" : "\r") + line;
    if (found.added.empty()) {
        dialogs.informationBox(translate("message", "There is nothing in this file to add to the reminders."),
                               listing);
        return;
    }
    const std::size_t n = found.added.size();
    if (!dialogs.askYesNo(
            countText("message", "Add %1 reminder from this iCalendar file?",
                      "Add %1 reminders from this iCalendar file?", static_cast<unsigned long>(n)),
            listing))
        return;
    const ImportWrite written = addImported(data.table, data.dataFilePath, data.files, dialogs, found.added);
    if (setupFormDisplay) setupFormDisplay();
    if (!written.notesNotWritten.empty())
        dialogs.informationBox(
            fillText(
                // Translators: %1 is a list of reminders' names, each in quotes.
                translate("message", "Cannot write the notes of %1."), {notesNotWrittenNames(written)}),
            pathText(notesFolder(data.dataFilePath)));
}

}  // namespace quillory
