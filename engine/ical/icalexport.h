// The reminders as an iCalendar file (RFC 5545) for other calendars: one all-day
// event per enabled reminder, falling on exactly the days on which the due-date
// rule finds the reminder's occurrence, with its days of notice as an alarm.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/record/reminder.h"

namespace quillory {

class Dialogs;

// The days from from for days days on which the rule's occurrence of r is the day itself
// (before days of notice), in order.
std::vector<int> occurrenceDays(const Reminder& r, int from, int days);

// A recurrence rule that repeats exactly like r's kind, and the day it starts on;
// rrule is empty for a reminder that falls due once. Nothing when the kind moves days
// (the nearest-weekday shift), stands 28 February in for a missing day, or skips months
// in a way a rule cannot say: those are written as a list of dates. Every kind starts at
// its start: the n-th weekday kinds on the first such day on or after it.
struct RecurrenceRule {
    std::string rrule;
    int dtstart = 0;
    // The rule says only the days the nearest-weekday shift leaves alone (every n days with "Nearest
    // weekday"): the moved ones are listed beside it, for the span exported.
    bool listsMoved = false;
};
std::optional<RecurrenceRule> recurrenceRule(const Reminder& r);

// The whole file, UTF-8 with CRLF lines. The events' UIDs come from the reminders' ids and the
// token kept beside datafile (made at the first export), so that the same reminder keeps its UID
// from one export to the next; every enabled reminder has an event (one whose days all lie past
// the span falls on its next day); their notes
// are read from the notes folder beside datafile. Kinds without a rule list their dates from
// from for days days. stamp is the moment of the export (DTSTAMP).
std::string iCalendar(const ReminderTable& table, const std::filesystem::path& dataFile, int from, int days,
                      std::chrono::sys_seconds stamp);

// One enabled reminder's event as a calendar of its own, as a calendar server keeps it
// (a resource named after the UID); the same event as iCalendar writes.
struct CalendarResource {
    std::string uid;
    std::string text;  // a whole VCALENDAR, UTF-8 with CRLF lines
};
std::vector<CalendarResource> calendarResources(const ReminderTable& table,
                                                const std::filesystem::path& dataFile, int from, int days,
                                                std::chrono::sys_seconds stamp);

// The file beside the data file that keeps the token its events' UIDs carry.
std::filesystem::path calendarTokenPath(const std::filesystem::path& dataFile);

// The day as YYYYMMDD, as the events' own properties write their start.
std::string dateStamp(int day);

// The hour of the notice day at which an event's alarm goes off (local time).
constexpr int alarmHour = 9;

// How many days the export covers when nobody says otherwise: two years.
constexpr int icalExportDays = 730;

// The menu's export: a file the user names (".ics"), covering icalExportDays from today.
void exportRemindersAsICalendar(const ReminderTable& table, const std::filesystem::path& dataFile, double now,
                                std::chrono::sys_seconds stamp, Dialogs& dialogs);

}  // namespace quillory
