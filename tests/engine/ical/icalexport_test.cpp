// The iCalendar export, read back with libical: every kind falls on exactly the
// rule's days, texts survive escaping and folding, and the file is valid.
#include "engine/ical/icalexport.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/record/dates.h"
#include "engine/schedule/duerule.h"
#include "engine/schedule/occurrence.h"
#include "engine/store/notes.h"
#include "platform/durablefile.h"
#include "support/reminder_builder.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::enabledReminder;
using testing::TempFolder;

constexpr std::chrono::sys_seconds stamp{std::chrono::seconds{1767225600}};  // 2026-01-01 00:00:00 UTC

struct ParsedEvent {
    std::string uid, summary, description, url, rrule;
    std::vector<std::string> triggers;
    std::vector<int> days;  // DTSTART, the RRULE's days and the RDATEs within the span asked for
};

int dayOf(const icaltimetype& t) {
    return dayNumber(t.year, t.month, t.day);
}

// The events of an iCalendar text as libical parses and expands them: the RRULE walked
// by libical's iterator from DTSTART, the RDATEs added. Counts the parser's errors.
std::vector<ParsedEvent> readBack(const std::string& text, int from, int until, int& errors) {
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    std::vector<ParsedEvent> events;
    errors = calendar ? icalcomponent_count_errors(calendar) : 1;
    if (!calendar) return events;
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        ParsedEvent event;
        event.uid = icalcomponent_get_uid(e);
        event.summary = icalcomponent_get_summary(e) ? icalcomponent_get_summary(e) : "";
        if (const char* d = icalcomponent_get_description(e)) event.description = d;
        if (icalproperty* p = icalcomponent_get_first_property(e, ICAL_URL_PROPERTY))
            event.url = icalproperty_get_url(p);
        const icaltimetype dtstart = icalcomponent_get_dtstart(e);
        EXPECT_TRUE(dtstart.is_date) << event.uid;
        std::vector<int> days{dayOf(dtstart)};
        if (icalproperty* p = icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY)) {
            const icalrecurrencetype rule = icalproperty_get_rrule(p);
            event.rrule = icalrecurrencetype_as_string(const_cast<icalrecurrencetype*>(&rule));
            icalrecur_iterator* it = icalrecur_iterator_new(rule, dtstart);
            days.clear();
            for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t) && dayOf(t) < until;
                 t = icalrecur_iterator_next(it))
                days.push_back(dayOf(t));
            icalrecur_iterator_free(it);
        }
        for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_RDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(e, ICAL_RDATE_PROPERTY))
            days.push_back(dayOf(icalproperty_get_rdate(p).time));
        for (const int day : days)
            if (day >= from && day < until) event.days.push_back(day);
        std::sort(event.days.begin(), event.days.end());
        for (icalcomponent* a = icalcomponent_get_first_component(e, ICAL_VALARM_COMPONENT); a;
             a = icalcomponent_get_next_component(e, ICAL_VALARM_COMPONENT))
            event.triggers.push_back(
                icalproperty_get_value_as_string(icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY)));
        events.push_back(event);
    }
    icalcomponent_free(calendar);
    return events;
}

// The days on which the due-date rule, asked day by day, finds the occurrence on the day.
std::vector<int> ruleDays(const ReminderTable& table, int i, int from, int until) {
    ReminderTable copy = table;
    DueRule rule(copy);
    std::vector<int> days;
    for (int day = from; day < until; ++day) {
        const DueAnswer answer = rule.needToRemind(i, day + 0.5);
        if (answer.due && answer.dueOnDay) days.push_back(day);
    }
    return days;
}

std::string idOfUid(const std::string& uid) {
    return uid.substr(0, uid.find('-'));
}

TEST(IcalExport, EveryKindFallsOnExactlyTheRulesDaysInAnotherLibrary) {
    // Edge starts: 29 February, the 31st, the 30th before a February, weekend starts with and
    // without "Nearest weekday", a start still ahead, and a plain Wednesday.
    struct Start {
        CivilDate day;
        bool nearestWeekday;
    };
    const Start starts[] = {
        {{2025, 3, 12}, false}, {{2024, 2, 29}, false}, {{2025, 1, 31}, false}, {{2024, 11, 30}, false},
        {{2025, 8, 31}, false}, {{2025, 3, 15}, true},  {{2025, 3, 16}, true},  {{2025, 3, 15}, false},
        {{2024, 2, 29}, true},  {{2027, 5, 31}, false}, {{2025, 3, 12}, true},  {{1988, 12, 31}, true},
    };
    ReminderTable table;
    for (int kind = 0; kind <= maxPeriod; ++kind)
        for (const Start& s : starts) {
            Reminder r =
                enabledReminder("kind " + std::to_string(kind), dayNumber(s.day.year, s.day.month, s.day.day),
                                static_cast<Period>(kind), kind % 8);
            r.nearestWeekday = s.nearestWeekday;
            r.id = static_cast<std::uint16_t>(table.numReminders() + 1);
            ASSERT_TRUE(table.append(r));
        }
    TempFolder temp;
    for (const int span : {730, 3 * 365 + 1}) {
        const int from = dayNumber(2025, 6, 1), until = from + span;
        const std::string text = iCalendar(table, temp / "reminders.dat", from, span, stamp);
        int errors = -1;
        const std::vector<ParsedEvent> events = readBack(text, from, until, errors);
        EXPECT_EQ(errors, 0);
        std::map<int, std::vector<int>> exported;
        std::map<int, std::string> rrules;
        for (const ParsedEvent& e : events) {
            exported[std::stoi(idOfUid(e.uid))] = e.days;
            rrules[std::stoi(idOfUid(e.uid))] = e.rrule;
        }
        for (int i = 1; i <= table.numReminders(); ++i) {
            const std::vector<int> expected = ruleDays(table, i, from, until);
            const auto found = exported.find(i);
            const std::vector<int> got = found == exported.end() ? std::vector<int>{} : found->second;
            const CivilDate s = civilOfDay(wholeDay(table[i].date));
            EXPECT_EQ(got, expected) << "kind " << int(table[i].period) << " from " << s.year << "-"
                                     << s.month << "-" << s.day
                                     << (table[i].nearestWeekday ? " nearest weekday" : "") << " over "
                                     << span << " days";
            // A proposed rule that libical expands to other days would be replaced by a list of dates:
            // the file would still be right, but the proposal is wrong.
            if (const auto rule = recurrenceRule(table[i]); rule && !rule->rrule.empty()) {
                EXPECT_FALSE(rrules[i].empty())
                    << "kind " << int(table[i].period) << ": " << rule->rrule << " was not taken";
            }
        }
    }
}

// The export writes a rule without expanding it, so each rule it proposes must fall on exactly the
// kind's days. Every class of start a kind's rule depends on (the day of the month up to the 31st, each
// month, a leap year, each weekday and its place in the month, with and without "Nearest weekday",
// before and after the first day exported) is read back through libical over eight years.
TEST(IcalExport, EveryProposedRuleFallsOnTheKindsDaysOverEightYearsForEveryClassOfStart) {
    TempFolder temp;
    const int from = dayNumber(2025, 1, 1), span = 8 * 365 + 2, until = from + span;
    for (int kind = 0; kind <= maxPeriod; ++kind) {
        const Period period = static_cast<Period>(kind);
        const bool stepsByDays = (period >= Period::Weekly && period <= Period::EveryFourWeeks) ||
                                 (period >= Period::EveryTwoDays && period <= Period::EverySixDays) ||
                                 period == Period::Daily;
        // Two years of starts, one before the first day exported and one after; the kinds that step by
        // days or weeks depend only on the weekday.
        const int first = stepsByDays ? from - 7 : dayNumber(2024, 1, 1);
        const int last = stepsByDays ? from + 7 : dayNumber(2025, 12, 31);
        ReminderTable table;
        for (int start = first; start <= last; ++start)
            for (const bool nearest : {false, true}) {
                Reminder r = enabledReminder("r", start, period);
                r.nearestWeekday = nearest;
                r.id = static_cast<std::uint16_t>(table.numReminders() + 1);
                ASSERT_TRUE(table.append(r));
            }
        int errors = -1;
        const auto events =
            readBack(iCalendar(table, temp / "reminders.dat", from, span, stamp), from, until, errors);
        EXPECT_EQ(errors, 0);
        ASSERT_EQ(events.size(), static_cast<std::size_t>(table.numReminders())) << "kind " << kind;
        int withRule = 0;
        for (const ParsedEvent& e : events) {
            const int i = std::stoi(idOfUid(e.uid));
            if (e.rrule.empty()) continue;
            ++withRule;
            const CivilDate s = civilOfDay(wholeDay(table[i].date));
            EXPECT_EQ(e.days, occurrenceDays(table[i], from, span))
                << "kind " << kind << " from " << s.year << "-" << s.month << "-" << s.day
                << (table[i].nearestWeekday ? " nearest weekday" : "") << ": " << e.rrule;
        }
        if (period != Period::OnceOnly) {
            EXPECT_GT(withRule, 0) << "kind " << kind;
        }
    }
}

// The listed days skip from one judged occurrence to the next: the same days as asking about every
// day, for every kind, with and without "Nearest weekday", from starts on every weekday and month end.
TEST(IcalExport, ListedDaysAreTheDaysOnWhichTheReminderFallsDue) {
    const int from = dayNumber(2026, 1, 1);
    const int span = 3 * 365 + 40;
    for (int kind = 0; kind <= 28; ++kind) {
        for (int start = dayNumber(2025, 11, 1); start < dayNumber(2027, 3, 1); start += 5) {
            for (const bool nearest : {false, true}) {
                Reminder r = testing::enabledReminder("R", start, static_cast<Period>(kind));
                r.nearestWeekday = nearest ? 1 : 0;
                std::vector<int> everyDay;
                for (int day = from; day < from + span; ++day) {
                    const Occurrence o = occurrence(r, day);
                    if (o.exists && o.due == day) everyDay.push_back(day);
                }
                const CivilDate s = civilOfDay(start);
                ASSERT_EQ(occurrenceDays(r, from, span), everyDay)
                    << "kind " << kind << " from " << s.year << "-" << s.month << "-" << s.day
                    << (nearest ? " nearest weekday" : "");
            }
        }
    }
}

TEST(IcalExport, KindsThatRepeatRegularlyGetARuleTheOthersAListOfDates) {
    struct Case {
        Period kind;
        CivilDate start;
        bool nearestWeekday;
        const char* rrule;  // "" when the dates are listed
        CivilDate dtstart;
    };
    const Case cases[] = {
        {Period::Yearly, {2024, 2, 29}, false, "FREQ=YEARLY;BYMONTHDAY=-1;BYMONTH=2", {2024, 2, 29}},
        {Period::TwoYearly, {2025, 3, 12}, false, "FREQ=YEARLY;INTERVAL=2", {2025, 3, 12}},
        // Saturday 15 March 2025 moves to Monday: the first weekday of the 15th and the two days after.
        {Period::Yearly,
         {2025, 3, 15},
         true,
         "FREQ=YEARLY;BYDAY=MO,TU,WE,TH,FR;BYMONTHDAY=15,16,17;BYMONTH=3;BYSETPOS=1",
         {2025, 3, 17}},
        // From the 27th, a Saturday moves into March in common years: listed.
        {Period::Monthly, {2025, 1, 27}, true, "", {2025, 6, 27}},
        {Period::Monthly, {2025, 1, 30}, false, "FREQ=MONTHLY", {2025, 1, 30}},
        {Period::Monthly, {2025, 1, 31}, false, "FREQ=MONTHLY", {2025, 1, 31}},
        {Period::TwiceYearly, {2025, 8, 31}, false, "FREQ=MONTHLY;INTERVAL=6", {2025, 8, 31}},
        {Period::Quarterly, {2024, 11, 30}, false, "", {2025, 8, 30}},
        {Period::Quarterly, {2025, 1, 31}, false, "FREQ=MONTHLY;INTERVAL=3", {2025, 1, 31}},
        {Period::Fortnightly, {2025, 3, 15}, true, "FREQ=WEEKLY;INTERVAL=2", {2025, 3, 17}},
        {Period::EveryThreeDays, {2025, 3, 12}, false, "FREQ=DAILY;INTERVAL=3", {2025, 3, 12}},
        // The steps on weekdays as a rule, the ones moved off a weekend listed beside it.
        {Period::EveryThreeDays,
         {2025, 3, 12},
         true,
         "FREQ=DAILY;INTERVAL=3;BYDAY=MO,TU,WE,TH,FR",
         {2025, 3, 12}},
        {Period::Daily, {2025, 3, 15}, true, "FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR", {2025, 3, 17}},
        {Period::SecondWeekdayEachMonth, {2025, 3, 12}, true, "FREQ=MONTHLY;BYDAY=2WE", {2025, 3, 12}},
        // The Monday after the first Saturday, from the first after the start; after the fourth it
        // can be in the next month: listed.
        {Period::FirstWeekdayEachMonth,
         {2025, 3, 15},
         true,
         "FREQ=MONTHLY;BYDAY=MO;BYMONTHDAY=3,4,5,6,7,8,9",
         {2025, 4, 7}},
        {Period::FourthWeekdayEachMonth, {2025, 3, 22}, true, "", {2025, 6, 30}},
        {Period::ThirdWeekdayInMonth, {2027, 5, 20}, false, "FREQ=YEARLY;BYDAY=3TH;BYMONTH=5", {2027, 5, 20}},
        {Period::LastDayNameEachMonth, {2025, 3, 12}, false, "FREQ=MONTHLY;BYDAY=-1WE", {2025, 3, 26}},
    };
    TempFolder temp;
    const int from = dayNumber(2025, 6, 1);
    for (const Case& c : cases) {
        ReminderTable table;
        Reminder r = enabledReminder("r", dayNumber(c.start.year, c.start.month, c.start.day), c.kind);
        r.nearestWeekday = c.nearestWeekday;
        table.append(r);
        int errors = -1;
        const auto events =
            readBack(iCalendar(table, temp / "reminders.dat", from, 730, stamp), 0, from + 730, errors);
        ASSERT_EQ(events.size(), 1u) << int(c.kind);
        EXPECT_EQ(events[0].rrule, c.rrule) << int(c.kind) << " " << c.start.year << "-" << c.start.month;
        EXPECT_EQ(events[0].days.front(), dayNumber(c.dtstart.year, c.dtstart.month, c.dtstart.day))
            << int(c.kind) << " " << c.start.year << "-" << c.start.month;
    }
}

TEST(IcalExport, TextsAreEscapedFoldedAndReadBackAsTheyWere) {
    TempFolder temp;
    const auto dataFile = temp / "reminders.dat";
    ReminderTable table;
    // Windows-1252: e acute 0xE9, u umlaut 0xFC, the euro sign 0x80.
    Reminder r = enabledReminder("Caf\xE9, M\xFCller; a\\b \x80", dayNumber(2025, 3, 12), Period::Yearly, 7);
    r.id = 1001;
    setFieldText(r.url, "www.example.com/a,b");
    setFieldText(r.fileName, "/home/me/plan;1.txt");
    setFieldText(r.email, "m\xFCller@example.com");
    table.append(r);
    Reminder off = enabledReminder("Switched off", dayNumber(2025, 3, 12), Period::Yearly);
    off.enabled = 0;
    off.id = 1002;
    table.append(off);
    const std::string notes =
        "Bring cake, candles; \"and\" a card\r\n" + std::string(120, 'x') + " \xE9t\xE9";
    std::filesystem::create_directories(notesFolder(dataFile));
    DurableFileReplacer files;
    ASSERT_TRUE(writeNotes(notesPath(dataFile, 1001), notes, files));

    const std::string text = iCalendar(table, dataFile, dayNumber(2025, 6, 1), 730, stamp);
    EXPECT_NE(text.find("SUMMARY:Caf\xC3\xA9\\, M\xC3\xBC"
                        "ller\\; a\\\\b \xE2\x82\xAC\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("DTSTAMP:20260101T000000Z\r\n"), std::string::npos);
    EXPECT_NE(text.find("DTSTART;VALUE=DATE:20250312\r\n"), std::string::npos);
    EXPECT_NE(text.find("VERSION:2.0\r\n"), std::string::npos);
    EXPECT_NE(text.find("PRODID:"), std::string::npos);
    std::size_t begin = 0, longest = 0;
    for (std::size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1) {
        ASSERT_GT(end, begin);
        EXPECT_EQ(text[end - 1], '\r') << "a line ends in LF alone";
        longest = std::max(longest, end - 1 - begin);
    }
    EXPECT_EQ(begin, text.size()) << "the file ends in CRLF";
    EXPECT_LE(longest, 75u);
    EXPECT_GT(text.find("\r\n "), 0u) << "the long description is folded";

    int errors = -1;
    const auto events = readBack(text, 0, dayNumber(2030, 1, 1), errors);
    EXPECT_EQ(errors, 0);
    ASSERT_EQ(events.size(), 1u) << "the disabled reminder is left out";
    EXPECT_EQ(events[0].summary, "Caf\xC3\xA9, M\xC3\xBCller; a\\b \xE2\x82\xAC");
    EXPECT_EQ(events[0].description,
              "Bring cake, candles; \"and\" a card\n" + std::string(120, 'x') +
                  " \xC3\xA9t\xC3\xA9\n\nFile: /home/me/plan;1.txt\nE-mail: m\xC3\xBCller@example.com");
    EXPECT_EQ(events[0].url, "http://www.example.com/a,b");
    // Seven days of notice: nine in the morning, seven days before.
    EXPECT_EQ(events[0].triggers, std::vector<std::string>{"-P6DT15H"});
}

TEST(IcalExport, UidsSurviveAMoveOfTheDataFolderAndDifferBetweenDataFiles) {
    TempFolder temp;
    ReminderTable table;
    for (const std::uint16_t id : {1001, 1002}) {
        Reminder r = enabledReminder("r", dayNumber(2025, 3, 12), Period::Weekly);
        r.id = id;
        table.append(r);
    }
    const auto uids = [&](const std::filesystem::path& dataFile, std::chrono::sys_seconds when) {
        int errors = -1;
        std::vector<std::string> out;
        for (const auto& e :
             readBack(iCalendar(table, dataFile, dayNumber(2025, 6, 1), 30, when), 0, 0, errors))
            out.push_back(e.uid);
        return out;
    };
    std::filesystem::create_directories(temp / "a");
    const auto first = uids(temp / "a" / "reminders.dat", stamp);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(first[0], first[1]);
    EXPECT_TRUE(std::filesystem::exists(calendarTokenPath(temp / "a" / "reminders.dat")));
    EXPECT_EQ(uids(temp / "a" / "." / "reminders.dat", stamp + std::chrono::hours(30)), first);
    // The folder moved elsewhere keeps its events; a data file in another folder has its own.
    std::filesystem::rename(temp / "a", temp / "moved");
    EXPECT_EQ(uids(temp / "moved" / "reminders.dat", stamp), first);
    std::filesystem::create_directories(temp / "b");
    EXPECT_NE(uids(temp / "b" / "reminders.dat", stamp)[0], first[0]);
    EXPECT_NE(uids(temp / "missing" / "reminders.dat", stamp)[0], first[0]) << "no token can be kept there";
}

TEST(IcalExport, EveryEnabledReminderHasAnEventAlsoWhenItsDaysLieBeyondTheSpan) {
    TempFolder temp;
    ReminderTable table;
    // Saturday 31 August 2024, moved to the Monday in 2026: the next date lies past a short span.
    Reminder r = enabledReminder("Every other year", dayNumber(2024, 8, 31), Period::TwoYearly, 3);
    r.nearestWeekday = 1;
    table.append(r);
    int errors = -1;
    const auto events = readBack(iCalendar(table, temp / "reminders.dat", dayNumber(2025, 6, 1), 30, stamp),
                                 0, dayNumber(2030, 1, 1), errors);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].days, std::vector<int>{dayNumber(2026, 8, 31)});
}

TEST(IcalExport, RemindersThatStartYearsAheadAreExportedFromTheirFirstDay) {
    TempFolder temp;
    struct Case {
        Period kind;
        CivilDate start;
        CivilDate first;  // the event's first day
    };
    // Each with "Nearest weekday": a rule where one says it, a list of dates where none does.
    const Case cases[] = {
        {Period::Monthly, {2032, 3, 8}, {2032, 3, 8}},
        {Period::Monthly, {2032, 1, 31}, {2032, 2, 2}},        // listed: a Saturday the 31st moves on
        {Period::EveryThreeDays, {2033, 7, 2}, {2033, 7, 4}},  // a Saturday start moves to Monday, listed
    };
    for (const Case& c : cases) {
        ReminderTable table;
        Reminder r = enabledReminder("Ahead", dayNumber(c.start.year, c.start.month, c.start.day), c.kind, 2);
        r.nearestWeekday = 1;
        table.append(r);
        int errors = -1;
        const auto events =
            readBack(iCalendar(table, temp / "reminders.dat", dayNumber(2027, 1, 1), icalExportDays, stamp),
                     0, dayNumber(2040, 1, 1), errors);
        ASSERT_EQ(events.size(), 1u) << c.start.year << "-" << c.start.month << "-" << c.start.day;
        EXPECT_EQ(events[0].days.front(), dayNumber(c.first.year, c.first.month, c.first.day));
    }
}

}  // namespace
}  // namespace quillory
