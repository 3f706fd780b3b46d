// The iCalendar import: events another program wrote, and a round trip through our own export.
#include "engine/ical/icalimport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/ical/icalexport.h"
#include "engine/record/dates.h"
#include "engine/record/simplelocale.h"
#include "engine/store/notes.h"
#include "platform/durablefile.h"
#include "support/reminder_builder.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::enabledReminder;
using testing::TempFolder;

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
    const IcalImport found = readICalendar(otherCalendar, table);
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
        {"Course", "it ends after 10 times (COUNT)"},
        {"Last working day", "it picks its days by their place in a set (BYSETPOS)"},
        {"January challenge", "it ends on a date (UNTIL)"},
        {"Someday", "it has no start date (DTSTART)"},
        {"CHRISTMAS", "a reminder of that name is already in the list"},
        {"Stand-up", "a reminder of that name is already in the list"},  // the second one of that name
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
    EXPECT_EQ(lines[2], "  Zo\xC3\xAB's birthday (Yearly, from 29/02/2000)");
    EXPECT_EQ(lines[8], "Left out:");
    EXPECT_EQ(lines[9], "  Course: it ends after 10 times (COUNT)");
}

TEST(IcalImport, TextThatIsNotICalendarIsRefused) {
    const ReminderTable table;
    for (const std::string text :
         {"", "hello world\n", "\"Name\",\"Date\"\r\n\"Christmas\",\"25/12/2003\"\r\n",
          "BEGIN:VEVENT\r\nSUMMARY:x\r\nDTSTART:20250101\r\nEND:VEVENT\r\n"}) {
        const IcalImport found = readICalendar(text, table);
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
    const IcalImport found = readICalendar(text, table);
    ASSERT_EQ(found.added.size(), 1u);
    EXPECT_EQ(fieldText(found.added[0].reminder.name), std::string(200, 'n'));
    ASSERT_EQ(found.leftOut.size(), 1u);
    EXPECT_EQ(found.leftOut[0].name, "One too many \xE4\xB8\xAD");
    EXPECT_EQ(found.leftOut[0].reason, "the list is full (2000 reminders)");

    TempFolder temp;
    DurableFileReplacer files;
    addImported(table, temp / "reminders.dat", files, found.added);
    EXPECT_EQ(table.numReminders(), maxReminders);
    EXPECT_EQ(table[maxReminders].id, table.maxId()) << "a fresh id";
}

TEST(IcalImport, ARoundTripGivesTheSameKindsDatesNamesAndNoticeDays) {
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
        setFieldText(r.fileName, "/home/me/f" + std::to_string(kind) + ".txt");
        setFieldText(r.email, "me@example.com");
        table.append(r);
        writeNotes(notesPath(dataFile, r.id), "Line one, \xE9\r\nline two", files);
    }
    // Lists of dates do not come back: no kind of reminder repeats them.
    Reminder moved = enabledReminder("Moved", dayNumber(2025, 3, 15), Period::Monthly, 2);
    moved.nearestWeekday = 1;
    table.append(moved);

    const std::string text =
        iCalendar(table, dataFile, dayNumber(2025, 6, 1), icalExportDays, std::chrono::sys_seconds{});
    const IcalImport found = readICalendar(text, ReminderTable());
    ASSERT_EQ(found.error, "");
    ASSERT_EQ(found.added.size(), static_cast<std::size_t>(maxPeriod + 1));
    for (int i = 1; i <= maxPeriod + 1; ++i) {
        const Reminder& original = table[i];
        const IcalReminder& back = found.added[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(fieldText(back.reminder.name), fieldText(original.name));
        EXPECT_EQ(back.reminder.period, original.period) << fieldText(original.name);
        EXPECT_EQ(back.reminder.date, original.date) << fieldText(original.name);
        EXPECT_EQ(back.reminder.noticeDays, original.noticeDays) << fieldText(original.name);
        EXPECT_EQ(back.reminder.nearestWeekday, 0);
        EXPECT_EQ(fieldText(back.reminder.fileName), fieldText(original.fileName));
        EXPECT_EQ(fieldText(back.reminder.email), "me@example.com");
        EXPECT_EQ(back.notes, "Line one, \xE9\r\nline two");
    }
    ASSERT_EQ(found.leftOut.size(), 1u);
    EXPECT_EQ(found.leftOut[0].name, "Moved");
    EXPECT_EQ(found.leftOut[0].reason,
              "it falls on a list of dates (RDATE), which no kind of reminder repeats");
}

}  // namespace
}  // namespace quillory
