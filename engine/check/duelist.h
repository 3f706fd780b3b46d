// The check over the whole table and its due list: collecting it, putting it in
// the order the pop-ups show, how it is shown and what a tick in a pop-up does.
// No window code lives here.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/record/reminder.h"
#include "engine/schedule/duerule.h"

namespace quillory {

class Clock;

// Every reminder of the table can be due on the same day.
constexpr int maxDue = maxReminders;

// One reminder a check found due, with what the pop-ups show of it.
struct DueEntry {
    std::int32_t item;   // table index of the reminder
    std::int32_t days;   // the answer's days: 0 today, negative = overdue
    double dueDate;      // the occurrence judged
    double checkDate;    // the day asked about
    double startDate;    // the reminder's date
    double lastDueDate;  // the occurrence before dueDate: the one an overdue entry shows
    std::uint8_t url[256];
    std::uint8_t fileName[256];
    std::uint8_t email[101];
    std::uint8_t forceDealWith;
};

// The reminders one check found due, every one of them, in the order found until sorted.
class DueList {
public:
    int count() const { return static_cast<int>(entries_.size()); }
    // Entry n, from 1 to count(): the pop-ups count their entries from 1 too.
    const DueEntry& entry(int n) const;

    // Empties the list and checks every reminder of the rule's table in table order, all for the
    // one moment the clock gives at the start. A collection begun while one is under way (by a handler
    // run inside a wait) does nothing.
    void collect(DueRule& rule, const Clock& clock);
    // What a check does for reminder i on the day of forDate: the rule settles it, and the list
    // takes it when it is shown (due and not hidden). Returns the rule's answer.
    DueAnswer checkReminder(DueRule& rule, int i, double forDate);
    bool busy() const { return busy_; }

    // Appends an entry. A check lists each reminder of the table at most once, so the list never
    // holds more than maxDue.
    void add(const DueEntry& entry);
    void clear() { entries_.clear(); }

    // Sorts the entries by days, ascending; entries with equal days by the names their reminders
    // have in table (letters compared regardless of case), then in table order, so that the
    // pop-ups show them in an order the user can see.
    void sortByDays(const ReminderTable& table);

private:
    std::vector<DueEntry> entries_;
    bool busy_ = false;
};

// How a check shows its due reminders.
enum class Presentation { Nothing, SingleWindows, ListWindow };
Presentation choosePresentation(bool useList, int numDue);

// Marks reminder item as dealt with, as a tick in a pop-up on the day of today does: for the
// occurrence the check listed, which for an overdue entry is the day it fell on.
void markDealtWith(ReminderTable& table, int item, double today);

}  // namespace quillory
