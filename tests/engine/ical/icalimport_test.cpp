// The iCalendar import: events another program wrote, and a round trip through our own export.
#include "engine/ical/icalimport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ical/calendarfile.h"
#include "engine/ical/icalexport.h"
#include "engine/record/dates.h"
#include "engine/record/simplelocale.h"
#include "engine/store/notes.h"
#include "platform/durablefile.h"
#include "support/reminder_builder.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::enabledReminder;
using testing::TempFolder;

// The day the tests take as today, unless one says otherwise: the dates of a series that ends count
// from it.
constexpr int today = dayNumber(2025, 1, 1);

// Written by hand as a phone's or a web calendar's export would be: CRLF, a folded line, times
// with a time zone, escaped texts.
const std::string otherCalendar =
    "BEGIN:VCALENDAR\r\n"
    "VERSION:2.0\r\n"
    "PRODID:-//Example Corp//Example Calendar 7.1//EN\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:b1@example.com\r\nDTSTAMP:20250101T120000Z\r\n"
    "DTSTART;VALUE=DATE:19800415\r\nRRULE:FREQ=YEARLY\r\n"
    "SUMMARY:Anna's birthday\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Reminder\r\nTRIGGER:-P7D\r\nEND:VALARM\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:b2@example.com\r\nDTSTAMP:20250101T120000Z\r\n"
    "DTSTART;VALUE=DATE:20000229\r\nRRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1\r\n"
    "SUMMARY:Zo\xC3\xAB's birthday\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:m1@example.com\r\nDTSTAMP:20250101T120000Z\r\n"
    "DTSTART;TZID=Europe/Berlin:20250114T100000\r\nDTEND;TZID=Europe/Berlin:20250114T110000\r\n"
    "RRULE:FREQ=MONTHLY;BYDAY=2TU\r\n"
    "SUMMARY:Team meeting\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Reminder\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:w1@example.com\r\nDTSTAMP:20250101T120000Z\r\n"
    "DTSTART:20250303T180000\r\nRRULE:FREQ=WEEKLY;BYDAY=MO\r\n"
    "SUMMARY:Yoga\r\n"
    "DESCRIPTION:Bring a mat\\, water\\; towel\\nRoom 2 \\\\ upstairs and a rather long line that is\r\n"
    "  folded\r\n"
    "URL:https://example.com/yoga\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:w2@example.com\r\nDTSTAMP:20250101T120000Z\r\n"
    "DTSTART;VALUE=DATE:20250303\r\nRRULE:FREQ=WEEKLY;BYDAY=MO;COUNT=10\r\n"
    "SUMMARY:Course\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:d1@example.com\r\nDTSTAMP:20250101T120000Z\r\n"
    "DTSTART;VALUE=DATE:20250701\r\n"
    "SUMMARY:Dentist\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:x1@example.com\r\nDTSTAMP:20250101T120000Z\r\n"
    "DTSTART;VALUE=DATE:20250131\r\nRRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1\r\n"
    "SUMMARY:Last working day\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:x2@example.com\r\nDTSTAMP:20250101T120000Z\r\n"
    "DTSTART;VALUE=DATE:20250101\r\nRRULE:FREQ=DAILY;UNTIL=20250201\r\n"
    "SUMMARY:January challenge\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:x3@example.com\r\nDTSTAMP:20250101T120000Z\r\n"
    "DTSTART;VALUE=DATE:20250131\r\nRRULE:FREQ=MONTHLY\r\n"
    "SUMMARY:Rent\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:x4@example.com\r\nDTSTAMP:20250101T120000Z\r\n"
    "SUMMARY:Someday\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:x5@example.com\r\nDTSTAMP:20250101T120000Z\r\n"
    "DTSTART;VALUE=DATE:20251225\r\nRRULE:FREQ=YEARLY\r\n"
    "SUMMARY:CHRISTMAS\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:x6@example.com\r\nDTSTAMP:20250101T120000Z\r\n"
    "DTSTART;VALUE=DATE:20250106\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR\r\n"
    "SUMMARY:Stand-up\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:x7@example.com\r\nDTSTAMP:20250101T120000Z\r\n"
    "DTSTART;VALUE=DATE:20250131\r\nRRULE:FREQ=MONTHLY;BYDAY=-1FR\r\n"
    "SUMMARY:Stand-up\r\n"
    "END:VEVENT\r\n"
    "END:VCALENDAR\r\n";

TEST(IcalImport, ACalendarFromAnotherProgramImportsAsExpected) {
    ReminderTable table;
    table.append(enabledReminder("Christmas", dayNumber(2003, 12, 25), Period::Yearly, 9));
    const IcalImport found = readICalendar(otherCalendar, table, dayNumber(2025, 6, 1));
    ASSERT_EQ(found.error, "");

    struct Added {
        std::string name;
        Period kind;
        CivilDate date;
        int notice;
        bool nearestWeekday;
    };
    const Added added[] = {
        {"Anna's birthday", Period::Yearly, {1980, 4, 15}, 7, false},
        {"Zo\xEB's birthday", Period::Yearly, {2000, 2, 29}, 0, false},
        {"Team meeting", Period::SecondWeekdayEachMonth, {2025, 1, 14}, 1, false},  // 15 minutes before
        {"Yoga", Period::Weekly, {2025, 3, 3}, 0, false},
        {"Dentist", Period::OnceOnly, {2025, 7, 1}, 0, false},
        {"Rent", Period::Monthly, {2025, 1, 31}, 0, false},  // months without a 31st skipped, as in the rule
        {"Stand-up", Period::Daily, {2025, 1, 6}, 0, true},
        {"Stand-up (2)", Period::LastDayNameEachMonth, {2025, 1, 31}, 0, false},  // the second of that name
    };
    ASSERT_EQ(found.added.size(), std::size(added));
    for (std::size_t k = 0; k < std::size(added); ++k) {
        const Reminder& r = found.added[k].reminder;
        const Added& a = added[k];
        EXPECT_EQ(fieldText(r.name), a.name);
        EXPECT_EQ(periodOf(r), a.kind) << a.name;
        EXPECT_EQ(r.date, dayNumber(a.date.year, a.date.month, a.date.day)) << a.name;
        EXPECT_EQ(r.noticeDays, a.notice) << a.name;
        EXPECT_EQ(r.nearestWeekday != 0, a.nearestWeekday) << a.name;
        EXPECT_EQ(r.enabled, 1) << a.name;
    }
    EXPECT_EQ(found.added[3].notes,
              "Bring a mat, water; towel\r\nRoom 2 \\ upstairs and a rather long line that is folded");
    EXPECT_EQ(fieldText(found.added[3].reminder.url), "https://example.com/yoga");

    const std::vector<std::pair<std::string, std::string>> leftOut = {
        {"Course", "its series ended after 10 times (COUNT)"},
        {"Last working day",
         "it picks its days by their place in a set (FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1)"},
        {"January challenge", "its series ended on 2025-02-01 (UNTIL)"},
        {"Someday", "it has no start date (DTSTART)"},
        {"CHRISTMAS", "a reminder of that name is already in the list"},
    };
    ASSERT_EQ(found.leftOut.size(), leftOut.size());
    for (std::size_t k = 0; k < leftOut.size(); ++k) {
        EXPECT_EQ(found.leftOut[k].name, leftOut[k].first);
        EXPECT_EQ(found.leftOut[k].reason, leftOut[k].second);
    }

    const SimpleLocale locale;
    const std::vector<std::string> lines = importListing(found, locale);
    ASSERT_EQ(lines.size(), 2 + found.added.size() + found.leftOut.size());
    EXPECT_EQ(lines[0], "To be added:");
    EXPECT_EQ(lines[1], "  Anna's birthday (Yearly, from 15/04/1980, 7 days of notice)");
    EXPECT_EQ(lines[2], "  Zo\xC3\xAB's birthday (Yearly, from 29/02/2000)");
    EXPECT_EQ(lines[9], "Left out:");
    EXPECT_EQ(lines[10], "  Course: its series ended after 10 times (COUNT)");
}

TEST(IcalImport, TextThatIsNotICalendarIsRefused) {
    const ReminderTable table;
    for (const std::string text :
         {"", "hello world\n", "\"Name\",\"Date\"\r\n\"Christmas\",\"25/12/2003\"\r\n",
          "BEGIN:VEVENT\r\nSUMMARY:x\r\nDTSTART:20250101\r\nEND:VEVENT\r\n"}) {
        const IcalImport found = readICalendar(text, table, today);
        EXPECT_NE(found.error, "") << text;
        EXPECT_TRUE(found.added.empty() && found.leftOut.empty()) << text;
    }
}

TEST(IcalImport, TheTableLimitAndTheNameLengthAreKeptAsTheEditorKeepsThem) {
    ReminderTable table;
    for (int i = 1; i < maxReminders; ++i)
        table.append(enabledReminder("r" + std::to_string(i), dayNumber(2025, 1, 1), Period::Yearly));
    const std::string longName(250, 'n');
    const std::string text =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n"
        "BEGIN:VEVENT\r\nUID:1\r\nDTSTAMP:20250101T000000Z\r\nDTSTART;VALUE=DATE:20250101\r\n"
        "SUMMARY:" +
        longName +
        "\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:2\r\nDTSTAMP:20250101T000000Z\r\nDTSTART;VALUE=DATE:20250101\r\n"
        "SUMMARY:One too many \xE4\xB8\xAD\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const IcalImport found = readICalendar(text, table, today);
    ASSERT_EQ(found.added.size(), 1u);
    EXPECT_EQ(fieldText(found.added[0].reminder.name), std::string(200, 'n'));
    ASSERT_EQ(found.leftOut.size(), 1u);
    EXPECT_EQ(found.leftOut[0].name, "One too many \xE4\xB8\xAD");
    EXPECT_EQ(found.leftOut[0].reason, "the list is full (2000 reminders)");

    TempFolder temp;
    DurableFileReplacer files;
    testing::ScriptedDialogs dialogs;
    EXPECT_TRUE(addImported(table, temp / "reminders.dat", files, dialogs, found.added).dataFileWritten);
    EXPECT_EQ(table.numReminders(), maxReminders);
    EXPECT_EQ(table[maxReminders].id, table.maxId()) << "a fresh id";
}

TEST(IcalImport, ARoundTripGivesTheSameKindsDatesNamesNoticeDaysAndMarks) {
    // Each start is the kind's own first occurrence, as the editor's captions suggest: the n-th
    // Tuesday kinds start on the n-th Tuesday of March 2024.
    const int tuesday = dayNumber(2024, 3, 5);
    const auto startOf = [&](Period kind) {
        const int k = static_cast<int>(kind);
        if (kind >= Period::FirstWeekdayEachMonth && kind <= Period::FourthWeekdayEachMonth)
            return tuesday + 7 * (k - static_cast<int>(Period::FirstWeekdayEachMonth));
        if (kind >= Period::FirstWeekdayInMonth && kind <= Period::FourthWeekdayInMonth)
            return tuesday + 7 * (k - static_cast<int>(Period::FirstWeekdayInMonth));
        if (kind == Period::LastDayNameEachMonth || kind == Period::LastDayNameInMonth) return tuesday + 21;
        return dayNumber(2024, 2, 29) + 3 - k;  // every day of the week; yearly from the 29th of February
    };
    TempFolder temp;
    const auto dataFile = temp / "reminders.dat";
    std::filesystem::create_directories(notesFolder(dataFile));
    DurableFileReplacer files;
    ReminderTable table;
    for (int kind = 0; kind <= maxPeriod; ++kind) {
        Reminder r = enabledReminder("Kind " + std::to_string(kind) + ", \"a;b\\c\" \xE9",
                                     startOf(static_cast<Period>(kind)), static_cast<Period>(kind), kind % 9);
        r.id = static_cast<std::uint16_t>(1001 + kind);
        r.forceDealWith = kind % 2;
        r.hide = kind % 3 == 0 ? 1 : 0;
        setFieldText(r.fileName, "/home/me/f" + std::to_string(kind) + ".txt");
        setFieldText(r.email, "me@example.com");
        table.append(r);
        writeNotes(notesPath(dataFile, r.id), "Line one, \xE9\r\nline two", files);
    }
    // What a rule cannot say comes back through our own properties: a shifted monthly reminder, a
    // 2-yearly one whose span holds one date, negative notice, a start years past the span.
    Reminder moved = enabledReminder("Moved", dayNumber(2025, 3, 15), Period::Monthly, -3);
    moved.nearestWeekday = 1;
    table.append(moved);
    Reminder rare = enabledReminder("Rare", dayNumber(2024, 8, 31), Period::TwoYearly, 2);
    rare.nearestWeekday = 1;
    table.append(rare);
    Reminder ahead = enabledReminder("Ahead", dayNumber(2032, 1, 31), Period::Monthly, 1);
    ahead.nearestWeekday = 1;
    ahead.forceDealWith = 1;
    ahead.hide = 1;
    table.append(ahead);
    const std::string text =
        iCalendar(table, dataFile, dayNumber(2025, 6, 1), icalExportDays, std::chrono::sys_seconds{});
    const IcalImport found = readICalendar(text, ReminderTable(), today);
    ASSERT_EQ(found.error, "");
    ASSERT_EQ(found.added.size(), static_cast<std::size_t>(table.numReminders()));
    EXPECT_TRUE(found.leftOut.empty());
    for (int i = 1; i <= table.numReminders(); ++i) {
        const Reminder& original = table[i];
        const IcalReminder& back = found.added[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(fieldText(back.reminder.name), fieldText(original.name));
        EXPECT_EQ(back.reminder.period, original.period) << fieldText(original.name);
        EXPECT_EQ(back.reminder.date, original.date) << fieldText(original.name);
        EXPECT_EQ(back.reminder.noticeDays, original.noticeDays) << fieldText(original.name);
        EXPECT_EQ(back.reminder.nearestWeekday, original.nearestWeekday) << fieldText(original.name);
        EXPECT_EQ(back.reminder.forceDealWith, original.forceDealWith) << fieldText(original.name);
        EXPECT_EQ(back.reminder.hide, original.hide) << fieldText(original.name);
        if (i > maxPeriod + 1) continue;
        EXPECT_EQ(fieldText(back.reminder.fileName), fieldText(original.fileName));
        EXPECT_EQ(fieldText(back.reminder.email), "me@example.com");
        EXPECT_EQ(back.notes, "Line one, \xE9\r\nline two");
    }
}

std::string calendarOf(const std::string& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n" + events + "END:VCALENDAR\r\n";
}

std::string eventOf(const std::string& uid, const std::string& lines) {
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20250101T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

TEST(IcalImport, ASeriesIsJudgedWithItsMovedAndCancelledOccurrencesInAnyOrder) {
    const std::string weekly = "DTSTART;VALUE=DATE:20250303\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:Yoga\r\n";
    const std::string text = calendarOf(
        // The moved occurrence comes before its series.
        eventOf("y", "RECURRENCE-ID;VALUE=DATE:20250310\r\nDTSTART;VALUE=DATE:20250311\r\nSUMMARY:Yoga\r\n") +
        eventOf("y", weekly) +
        eventOf("y",
                "RECURRENCE-ID;VALUE=DATE:20250317\r\nSTATUS:CANCELLED\r\nDTSTART;VALUE=DATE:20250317\r\n"
                "SUMMARY:Yoga\r\n") +
        eventOf("c", "DTSTART;VALUE=DATE:20250401\r\nSTATUS:CANCELLED\r\nSUMMARY:Called off\r\n") +
        eventOf("o",
                "RECURRENCE-ID;VALUE=DATE:20250401\r\nDTSTART;VALUE=DATE:20250402\r\nSUMMARY:Orphan\r\n") +
        eventOf("i0", "DTSTART;VALUE=DATE:20250401\r\nRRULE:FREQ=WEEKLY;INTERVAL=0\r\nSUMMARY:Zero\r\n") +
        eventOf("i5", "DTSTART;VALUE=DATE:20250401\r\nRRULE:FREQ=WEEKLY;INTERVAL=-5\r\nSUMMARY:Minus\r\n") +
        eventOf("n",
                "DTSTART;VALUE=DATE:20250401\r\nRRULE:FREQ=DAILY;COUNT=99999999999999999999\r\n"
                "SUMMARY:Huge\r\n") +
        eventOf("f", "DTSTART;VALUE=DATE:20240229\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Leap\r\n"));
    const IcalImport found = readICalendar(text, ReminderTable(), today);
    ASSERT_EQ(found.added.size(), 3u);
    EXPECT_EQ(fieldText(found.added[0].reminder.name), "Yoga");
    EXPECT_EQ(periodOf(found.added[0].reminder), Period::Weekly);
    // The yearly reminder from 29 February, which says where it falls in common years.
    EXPECT_EQ(fieldText(found.added[1].reminder.name), "Leap");
    EXPECT_EQ(periodOf(found.added[1].reminder), Period::Yearly);
    EXPECT_EQ(found.added[1].remark, "on 28 February in common years");
    // An occurrence whose series is not in the file is a dated event of its own.
    EXPECT_EQ(fieldText(found.added[2].reminder.name), "Orphan");
    EXPECT_EQ(periodOf(found.added[2].reminder), Period::OnceOnly);
    EXPECT_EQ(found.added[2].reminder.date, dayNumber(2025, 4, 2));
    const std::vector<std::pair<std::string, std::string>> leftOut = {
        {"Yoga", "its moved occurrence on 2025-03-10 is not kept"},
        {"Yoga", "its cancelled occurrence on 2025-03-17 is not kept"},
        {"Called off", "it is cancelled (STATUS:CANCELLED)"},
        {"Zero", "its recurrence rule cannot be read (FREQ=WEEKLY;INTERVAL=0)"},
        {"Minus", "its recurrence rule cannot be read (FREQ=WEEKLY;INTERVAL=-5)"},
        {"Huge", "its recurrence rule cannot be read (FREQ=DAILY;COUNT=99999999999999999999)"},
    };
    ASSERT_EQ(found.leftOut.size(), leftOut.size());
    for (std::size_t k = 0; k < leftOut.size(); ++k) {
        EXPECT_EQ(found.leftOut[k].name, leftOut[k].first);
        EXPECT_EQ(found.leftOut[k].reason, leftOut[k].second);
    }
}

TEST(IcalImport, TimesAreTakenOnTheUsersLocalDay) {
    const char* saved = std::getenv("TZ");
    const std::string before = saved ? saved : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    const IcalImport found =
        readICalendar(calendarOf(eventOf("u", "DTSTART:20270305T233000Z\r\nSUMMARY:Late call\r\n") +
                                 eventOf("f", "DTSTART:20270305T233000\r\nSUMMARY:Floating\r\n") +
                                 // A zone of the file's own, defined after the event that names it.
                                 eventOf("z", "DTSTART;TZID=Far East:20270305T053000\r\nSUMMARY:Early\r\n") +
                                 "BEGIN:VTIMEZONE\r\nTZID:Far East\r\nBEGIN:STANDARD\r\n"
                                 "DTSTART:19700101T000000\r\nTZOFFSETFROM:+1400\r\nTZOFFSETTO:+1400\r\n"
                                 "END:STANDARD\r\nEND:VTIMEZONE\r\n"),
                      ReminderTable(), today);
    if (saved)
        setenv("TZ", before.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    ASSERT_EQ(found.added.size(), 3u);
    EXPECT_EQ(found.added[2].reminder.date, dayNumber(2027, 3, 4)) << "05:30 at +14:00 is 16:30 in Berlin";
    EXPECT_EQ(found.added[0].reminder.date, dayNumber(2027, 3, 6))
        << "23:30 UTC is half past midnight in Berlin";
    EXPECT_EQ(found.added[1].reminder.date, dayNumber(2027, 3, 5))
        << "a time without a zone stays as written";
}

TEST(IcalImport, AlarmsBeyondAnyNoticeAreRefusedAndLongOnesCountedExactly) {
    const auto withAlarm = [](const std::string& trigger) {
        return calendarOf(eventOf("a",
                                  "DTSTART;VALUE=DATE:20250401\r\nSUMMARY:A\r\nBEGIN:VALARM\r\n"
                                  "ACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER:" +
                                      trigger + "\r\nEND:VALARM\r\n"));
    };
    struct Case {
        const char* trigger;
        int notice;  // -1: left out
    };
    const Case cases[] = {
        {"-P24855D", 24855}, {"-P9999999W", 69999993}, {"-PT15M", 1}, {"PT9H", 0}, {"-P400000000W", -1}};
    for (const Case& c : cases) {
        const IcalImport found = readICalendar(withAlarm(c.trigger), ReminderTable(), today);
        if (c.notice < 0) {
            ASSERT_EQ(found.leftOut.size(), 1u) << c.trigger;
            EXPECT_EQ(found.leftOut[0].reason,
                      "its alarm comes 2800000000 days before it, more notice than a reminder gives");
            continue;
        }
        ASSERT_EQ(found.added.size(), 1u) << c.trigger;
        EXPECT_EQ(found.added[0].reminder.noticeDays, c.notice) << c.trigger;
    }
}

TEST(IcalImport, ControlCharactersNeverReachTheRecordOrTheListing) {
    // A name with an escaped line feed that would forge a listing line, an OSC title, a C1 code.
    const std::string text = calendarOf(
        eventOf("a",
                "DTSTART;VALUE=DATE:20250401\r\nSUMMARY:Tea\\nTo be added:\x1B]0;owned\x07 x\xC2\x9B\r\n"
                "DESCRIPTION:one\\ntwo\x1B[2J\r\n") +
        eventOf("b", "SUMMARY:No\\nstart\x1B[2J\r\n"));
    const IcalImport found = readICalendar(text, ReminderTable(), today);
    ASSERT_EQ(found.added.size(), 1u);
    EXPECT_EQ(fieldText(found.added[0].reminder.name), "Tea To be added: ]0;owned  x");
    EXPECT_EQ(found.added[0].notes, "one\r\ntwo [2J");
    const SimpleLocale locale;
    for (const std::string& line : importListing(found, locale))
        for (const char c : line) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << line;
}

TEST(IcalImport, CalendarFilesAreReadUpToTheirOwnLimit) {
    TempFolder temp;
    const auto big = temp / "big.ics";
    {
        std::ofstream out(big, std::ios::binary);
        out << calendarOf(eventOf("a", "DTSTART;VALUE=DATE:20250401\r\nSUMMARY:A\r\n"));
    }
    std::filesystem::resize_file(big, 2 * 1024 * 1024);  // past the notes' limit, within the calendar's
    const CalendarFile file = readCalendarFile(big);
    EXPECT_EQ(file.problem, "");
    EXPECT_EQ(file.text.size(), 2u * 1024 * 1024);
    std::filesystem::resize_file(big, maxCalendarFileSize + 1);
    EXPECT_EQ(readCalendarFile(big).problem, "It is larger than 16 MiB, the most an iCalendar file may be.");
    EXPECT_EQ(readCalendarFile(temp / "missing.ics").problem, "It does not exist.");
}

// Sets TZ for as long as it lives, so that times with a zone fall on a known local day.
class ZoneForTest {
public:
    explicit ZoneForTest(const char* zone) {
        const char* saved = std::getenv("TZ");
        had_ = saved != nullptr;
        if (had_) before_ = saved;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneForTest() {
        if (had_)
            setenv("TZ", before_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ZoneForTest(const ZoneForTest&) = delete;
    ZoneForTest& operator=(const ZoneForTest&) = delete;

private:
    bool had_ = false;
    std::string before_;
};

// Written from RFC 5545 in the ways the big web calendars, the desktop mail programs and a contacts
// export write their events: zones of their own (VTIMEZONE), deleted occurrences as EXDATE, "the last
// Friday" as BYSETPOS, alarms at a fixed time and from the end, a weekly series on three weekdays,
// series that end, a holiday calendar's one event per year, a list of dates, a task.
const std::string producersCalendar =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Web Calendar//EN\r\nCALSCALE:GREGORIAN\r\n"
    "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\n"
    "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nTZNAME:CEST\r\nDTSTART:19700329T020000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\nEND:DAYLIGHT\r\n"
    "BEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nTZNAME:CET\r\nDTSTART:19701025T030000\r\n"
    "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
    "BEGIN:VTIMEZONE\r\nTZID:W. Europe Standard Time\r\n"
    "BEGIN:STANDARD\r\nDTSTART:16010101T030000\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
    "RRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=-1SU;BYMONTH=10\r\nEND:STANDARD\r\n"
    "BEGIN:DAYLIGHT\r\nDTSTART:16010101T020000\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\n"
    "RRULE:FREQ=YEARLY;INTERVAL=1;BYDAY=-1SU;BYMONTH=3\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n"
    // A weekly meeting without Easter Monday, each deleted occurrence an EXDATE of its own.
    "BEGIN:VEVENT\r\nDTSTART;TZID=Europe/Berlin:20270104T100000\r\nDTEND;TZID=Europe/"
    "Berlin:20270104T110000\r\n"
    "RRULE:FREQ=WEEKLY;BYDAY=MO\r\nEXDATE;TZID=Europe/Berlin:20270329T100000\r\n"
    "EXDATE;TZID=Europe/Berlin:20261228T100000\r\nDTSTAMP:20261201T100000Z\r\n"
    "UID:7kqf2v3o0d8c1r1mhl3lq9cj5s@google.com\r\nSUMMARY:Jour fixe\r\nLOCATION:Room 4.12\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:This is an event reminder\r\nTRIGGER:-P0DT0H10M0S\r\n"
    "END:VALARM\r\nEND:VEVENT\r\n"
    // "The last Friday", an alarm at a fixed time four days before.
    "BEGIN:VEVENT\r\nRRULE:FREQ=MONTHLY;BYDAY=FR;BYSETPOS=-1\r\nUID:"
    "040000008200E00074C5B7101A82E008000000\r\n"
    "SUMMARY;LANGUAGE=en-GB:Month-end review\r\nDTSTART;TZID=W. Europe Standard Time:20270129T140000\r\n"
    "DTEND;TZID=W. Europe Standard Time:20270129T150000\r\nDTSTAMP:20261201T100000Z\r\n"
    "X-MICROSOFT-CDO-BUSYSTATUS:BUSY\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:REMINDER\r\nTRIGGER;VALUE=DATE-TIME:20270125T070000Z\r\n"
    "END:VALARM\r\nEND:VEVENT\r\n"
    // An all-day event whose alarm comes half an hour before its end: on the day.
    "BEGIN:VEVENT\r\nUID:040000008200E00074C5B7101A82E008000001\r\nSUMMARY:Tax return\r\n"
    "DTSTART;VALUE=DATE:20270315\r\nDTEND;VALUE=DATE:20270316\r\nDTSTAMP:20261201T100000Z\r\n"
    "X-MICROSOFT-CDO-ALLDAYEVENT:TRUE\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:REMINDER\r\nTRIGGER;RELATED=END:-PT30M\r\nEND:VALARM\r\n"
    "END:VEVENT\r\n"
    // Three weekdays a week until the end of 2030.
    "BEGIN:VEVENT\r\nCREATED:20261201T100000Z\r\nUID:4E1B6D2C-0F0B-4E55-9B7A-2C5D8C1A9F00\r\n"
    "RRULE:FREQ=WEEKLY;UNTIL=20301231T225959Z;BYDAY=MO,TH,FR\r\nDTEND;VALUE=DATE:20270105\r\n"
    "SUMMARY:Gym\r\nDTSTART;VALUE=DATE:20270104\r\nDTSTAMP:20261201T100000Z\r\nSEQUENCE:0\r\nEND:VEVENT\r\n"
    // A course of four Tuesdays.
    "BEGIN:VEVENT\r\nCREATED:20261201T100000Z\r\nDTSTAMP:20261201T100000Z\r\n"
    "UID:a5c2e0f4-8a7b-4c3e-9d12-3f0e5b6a7c81\r\nSUMMARY:Course\r\nRRULE:FREQ=WEEKLY;COUNT=4\r\n"
    "DTSTART;VALUE=DATE:20270302\r\nDTEND;VALUE=DATE:20270303\r\nTRANSP:TRANSPARENT\r\nEND:VEVENT\r\n"
    // A birthday on 29 February, as a contacts export writes it.
    "BEGIN:VEVENT\r\nUID:contact-17-birthday\r\nDTSTAMP:20261201T100000Z\r\nDTSTART;VALUE=DATE:19880229\r\n"
    "RRULE:FREQ=YEARLY\r\nSUMMARY:Leo's birthday\r\nCATEGORIES:Birthday\r\nEND:VEVENT\r\n"
    // A holiday calendar: one event per year and day, all of the same name.
    "BEGIN:VEVENT\r\nUID:h1@holidays\r\nDTSTAMP:20261201T100000Z\r\nDTSTART;VALUE=DATE:20270405\r\n"
    "DTEND;VALUE=DATE:20270406\r\nSUMMARY:Bank holiday\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:h2@holidays\r\nDTSTAMP:20261201T100000Z\r\nDTSTART;VALUE=DATE:20270419\r\n"
    "DTEND;VALUE=DATE:20270420\r\nSUMMARY:Bank holiday\r\nEND:VEVENT\r\n"
    // No title; a list of dates; a task.
    "BEGIN:VEVENT\r\nUID:n1@example\r\nDTSTAMP:20261201T100000Z\r\nDTSTART;VALUE=DATE:20270210\r\nEND:"
    "VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:r1@example\r\nDTSTAMP:20261201T100000Z\r\nDTSTART;VALUE=DATE:20270203\r\n"
    "RDATE;VALUE=DATE:20270303,20270403\r\nSUMMARY:Meter reading\r\nEND:VEVENT\r\n"
    "BEGIN:VTODO\r\nUID:t1@example\r\nDTSTAMP:20261201T100000Z\r\nSUMMARY:Buy stamps\r\nEND:VTODO\r\n"
    "END:VCALENDAR\r\n";

TEST(IcalImport, EventsInTheProducersStylesKeepTheirComingDays) {
    const ZoneForTest zone("UTC");
    const int from = dayNumber(2027, 2, 1), until = dayNumber(2027, 5, 1);
    const IcalImport found = readICalendar(producersCalendar, ReminderTable(), dayNumber(2027, 1, 1));
    ASSERT_EQ(found.error, "");
    const auto weekly = [&](int first) {
        std::vector<int> days;
        for (int day = first; day < until; day += 7) days.push_back(day);
        return days;
    };
    const auto on = [](std::initializer_list<CivilDate> dates) {
        std::vector<int> days;
        for (const CivilDate& c : dates) days.push_back(dayNumber(c.year, c.month, c.day));
        return days;
    };
    struct Expected {
        std::string name;
        Period kind;
        int notice;
        std::vector<int> days;  // from February to April 2027
    };
    const Expected expected[] = {
        {"Jour fixe", Period::Weekly, 1, weekly(dayNumber(2027, 2, 1))},
        {"Month-end review", Period::LastDayNameEachMonth, 4,
         on({{2027, 2, 26}, {2027, 3, 26}, {2027, 4, 30}})},
        {"Tax return", Period::OnceOnly, 0, on({{2027, 3, 15}})},
        {"Gym (Monday)", Period::Weekly, 0, weekly(dayNumber(2027, 2, 1))},
        {"Gym (Thursday)", Period::Weekly, 0, weekly(dayNumber(2027, 2, 4))},
        {"Gym (Friday)", Period::Weekly, 0, weekly(dayNumber(2027, 2, 5))},
        {"Course", Period::OnceOnly, 0, on({{2027, 3, 2}})},
        {"Course (2027-03-09)", Period::OnceOnly, 0, on({{2027, 3, 9}})},
        {"Course (2027-03-16)", Period::OnceOnly, 0, on({{2027, 3, 16}})},
        {"Course (2027-03-23)", Period::OnceOnly, 0, on({{2027, 3, 23}})},
        {"Leo's birthday", Period::Yearly, 0, on({{2027, 2, 28}})},
        {"Bank holiday", Period::OnceOnly, 0, on({{2027, 4, 5}})},
        {"Bank holiday (2027-04-19)", Period::OnceOnly, 0, on({{2027, 4, 19}})},
        {"(No title)", Period::OnceOnly, 0, on({{2027, 2, 10}})},
        {"Meter reading", Period::OnceOnly, 0, on({{2027, 2, 3}})},
        {"Meter reading (2027-03-03)", Period::OnceOnly, 0, on({{2027, 3, 3}})},
        {"Meter reading (2027-04-03)", Period::OnceOnly, 0, on({{2027, 4, 3}})},
    };
    ASSERT_EQ(found.added.size(), std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        const Reminder& r = found.added[k].reminder;
        EXPECT_EQ(fieldText(r.name), expected[k].name);
        EXPECT_EQ(periodOf(r), expected[k].kind) << expected[k].name;
        EXPECT_EQ(r.noticeDays, expected[k].notice) << expected[k].name;
        EXPECT_EQ(occurrenceDays(r, from, until - from), expected[k].days) << expected[k].name;
    }
    EXPECT_EQ(found.added[0].notes, "Location: Room 4.12");
    EXPECT_EQ(found.added[3].remark, "the series ends on 2030-12-31 (UNTIL); the reminder goes on after it");
    EXPECT_EQ(found.added[10].remark, "on 28 February in common years");

    const std::vector<std::pair<std::string, std::string>> leftOut = {
        {"Buy stamps", "tasks are not imported"},
        {"Jour fixe", "its excluded occurrence on 2027-03-29 is not kept"},  // the one still to come
    };
    ASSERT_EQ(found.leftOut.size(), leftOut.size());
    for (std::size_t k = 0; k < leftOut.size(); ++k) {
        EXPECT_EQ(found.leftOut[k].name, leftOut[k].first);
        EXPECT_EQ(found.leftOut[k].reason, leftOut[k].second);
    }
    // Imported again, nothing is added twice: every name is then in the list.
    ReminderTable table;
    for (const IcalReminder& a : found.added) table.append(a.reminder);
    EXPECT_TRUE(readICalendar(producersCalendar, table, dayNumber(2027, 1, 1)).added.empty());
}

TEST(IcalImport, ImpossibleDatesAndBrokenTextAreRefusedEventByEvent) {
    struct Case {
        std::string lines;
        std::string reason;  // empty: added
        std::string name;
    };
    const Case cases[] = {
        {"DTSTART:06507813T100000Z\r\nSUMMARY:A\r\n", "its start (DTSTART) is no real date (0650-78-13)", ""},
        {"DTSTART;VALUE=DATE:20270231\r\nSUMMARY:A\r\n", "its start (DTSTART) is no real date (2027-02-31)",
         ""},
        {"DTSTART;VALUE=DATE:20271301\r\nSUMMARY:A\r\n", "its start (DTSTART) is no real date (2027-13-01)",
         ""},
        {"DTSTART;VALUE=DATE:18000101\r\nSUMMARY:A\r\n",
         "its start (DTSTART) lies outside the years 1900 to 9999 (1800-01-01)", ""},
        {"DTSTART;VALUE=DATE:20270101\r\nRRULE:FREQ=DAILY;UNTIL=20271340\r\nSUMMARY:A\r\n",
         "its end (UNTIL) is no real date (2027-13-40)", ""},
        {"DTSTART;VALUE=DATE:20270101\r\nEXDATE;VALUE=DATE:20270230\r\nRRULE:FREQ=WEEKLY\r\nSUMMARY:A\r\n",
         "its excluded dates (EXDATE) is no real date (2027-02-30)", ""},
        // Walked minute by minute, this would take hours.
        {"DTSTART:20270101T100000Z\r\nRRULE:FREQ=MINUTELY;COUNT=2000000000\r\nSUMMARY:A\r\n",
         "it repeats more often than daily (FREQ=MINUTELY;COUNT=2000000000)", ""},
        // Overlong forms of ESC and line feed are no characters: each of their bytes comes through as "?".
        {"DTSTART;VALUE=DATE:20270101\r\nSUMMARY:Tea\xC0\x9B[2J\xC0\x8Atime\xE0\x80\x8A\r\n", "",
         "Tea??[2J??time???"},
    };
    for (const Case& c : cases) {
        const IcalImport found = readICalendar(calendarOf(eventOf("x", c.lines)), ReminderTable(), today);
        ASSERT_EQ(found.error, "") << c.lines;
        if (c.reason.empty()) {
            ASSERT_EQ(found.added.size(), 1u) << c.lines;
            EXPECT_EQ(fieldText(found.added[0].reminder.name), c.name);
            continue;
        }
        ASSERT_EQ(found.leftOut.size(), 1u) << c.lines;
        EXPECT_EQ(found.leftOut[0].reason, c.reason);
    }
    // A NUL byte leaves its own event out, and names it; the others are read.
    const std::string withNul = calendarOf(
        eventOf("a", "DTSTART;VALUE=DATE:20270101\r\nSUMMARY:Fine\r\n") +
        eventOf("b", std::string("DTSTART;VALUE=DATE:20270101\r\nSUMMARY:Bro") + '\0' + "ken\r\n") +
        eventOf("c", "DTSTART;VALUE=DATE:20270102\r\nSUMMARY:Also fine\r\n"));
    const IcalImport found = readICalendar(withNul, ReminderTable(), today);
    ASSERT_EQ(found.error, "");
    ASSERT_EQ(found.added.size(), 2u);
    ASSERT_EQ(found.leftOut.size(), 1u);
    EXPECT_EQ(found.leftOut[0].name, "Broken");
    EXPECT_EQ(found.leftOut[0].reason, "it holds a NUL byte, which no calendar's text has");
    EXPECT_NE(
        readICalendar(std::string("BEGIN:VCALENDAR\r\n\0\r\nEND:VCALENDAR\r\n", 34), ReminderTable(), today)
            .error,
        "");
}

TEST(IcalImport, AnOverlongLineIsCutAndTheEventStillRead) {
    // A multi-byte character across the cut: what is kept stays UTF-8, and the lines after it are read.
    const std::string description =
        "DESCRIPTION:" + std::string(300 * 1024, 'a') + "\xC3\xA9" + std::string(100 * 1024, 'b') + "\r\n";
    const IcalImport found = readICalendar(
        calendarOf(eventOf("a", "DTSTART;VALUE=DATE:20270101\r\n" + description + "SUMMARY:Long\r\n")),
        ReminderTable(), today);
    ASSERT_EQ(found.added.size(), 1u);
    EXPECT_EQ(fieldText(found.added[0].reminder.name), "Long");
}

TEST(IcalImport, NearestWeekdayRulesComeBackWithoutOurOwnProperties) {
    // As a calendar that keeps only the standard properties gives our events back.
    TempFolder temp;
    ReminderTable table;
    const std::pair<Period, CivilDate> starts[] = {
        {Period::Monthly, {2025, 3, 15}},       // a Saturday
        {Period::Yearly, {2025, 3, 16}},        // a Sunday
        {Period::Quarterly, {2025, 1, 24}},     // a Friday
        {Period::TwiceYearly, {2025, 2, 26}}};  // the latest February day
    for (const auto& [kind, start] : starts) {
        Reminder r = enabledReminder("r" + std::to_string(table.numReminders() + 1),
                                     dayNumber(start.year, start.month, start.day), kind);
        r.nearestWeekday = 1;
        r.id = static_cast<std::uint16_t>(table.numReminders() + 1);
        table.append(r);
    }
    std::string text = iCalendar(table, temp / "reminders.dat", dayNumber(2025, 1, 1), icalExportDays,
                                 std::chrono::sys_seconds{});
    std::string plain;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at) + 1;
        if (text.compare(at, 11, "X-QUILLORY-") != 0) plain.append(text, at, end - at);
        at = end;
    }
    const IcalImport found = readICalendar(plain, ReminderTable(), today);
    ASSERT_EQ(found.added.size(), std::size(starts));
    for (int i = 1; i <= table.numReminders(); ++i) {
        const Reminder& back = found.added[static_cast<std::size_t>(i - 1)].reminder;
        EXPECT_EQ(back.period, table[i].period) << i;
        EXPECT_EQ(back.nearestWeekday, 1) << i;
        EXPECT_EQ(back.date, table[i].date) << i;
        EXPECT_EQ(occurrenceDays(back, today, 8 * 365), occurrenceDays(table[i], today, 8 * 365)) << i;
    }
}

TEST(IcalImport, EveryKindsRuleAloneComesBackAsThatKind) {
    // A calendar that keeps only the standard properties: the importer knows each kind's shape.
    TempFolder temp;
    ReminderTable table;
    for (const KindDescriptor& kind : periodKinds) {
        Reminder r = enabledReminder(std::string(kind.caption.text), dayNumber(2025, 1, 15), kind.period);
        r.id = static_cast<std::uint16_t>(table.numReminders() + 1);
        table.append(r);
    }
    const std::string text = iCalendar(table, temp / "reminders.dat", dayNumber(2025, 1, 1), icalExportDays,
                                       std::chrono::sys_seconds{});
    std::string plain;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at) + 1;
        if (text.compare(at, 11, "X-QUILLORY-") != 0) plain.append(text, at, end - at);
        at = end;
    }
    const IcalImport found = readICalendar(plain, ReminderTable(), today);
    ASSERT_EQ(found.added.size(), periodKinds.size());
    for (std::size_t k = 0; k < periodKinds.size(); ++k)
        EXPECT_EQ(periodOf(found.added[k].reminder), periodKinds[k].period) << periodKinds[k].caption.text;
}

}  // namespace
}  // namespace quillory
