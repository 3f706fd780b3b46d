// The check over the whole table and its due list: collecting it, putting it in
// the order the pop-ups show, how it is shown and what a tick in a pop-up does.
// No window code lives here.
#pragma once

#include "engine/record/reminder.h"
#include "engine/schedule/duerule.h"

namespace quillory {

class Clock;

// Empties the due list and asks the rule about every reminder in table order,
// reading the clock anew for every call, as a check does.
void collectDue(DueRule& rule, const ReminderTable& table, const Clock& clock);

// Sorts due entries 1..numDue by days, ascending, with the shell sort the
// pop-ups have always used: entries with equal days end in the order this
// particular sort leaves them, which is not their original order.
void sortDueList(DueRule& rule);

// How a check shows its due reminders.
enum class Presentation { Nothing, SingleWindows, ListWindow };
Presentation choosePresentation(bool useList, int numDue);

// Marks reminder item as dealt with on the day of today, as a tick in a pop-up does.
void markDealtWith(ReminderTable& table, int item, double today);

}  // namespace quillory
