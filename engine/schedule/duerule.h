// The due-date rule: for a reminder and a day, whether the reminder is to be
// shown and which occurrence is meant, and how the reminder's dealt-with and
// pending marks follow from it.
#pragma once

#include <cstdint>

#include "engine/record/dates.h"
#include "engine/record/reminder.h"

namespace quillory {

// The pending mark of a forced reminder listed as overdue while the notice period of its next
// occurrence runs (any other listing leaves 1): the next check keeps showing the overdue one.
inline constexpr std::uint8_t pendingOverdue = 2;

// What the rule answers for one reminder on one day.
struct DueAnswer {
    bool due = false;                // the reminder is to be shown on the day asked about
    double nextDueDate = blankDate;  // the occurrence judged; blank when there is none
    // The occurrence before nextDueDate, or nextDueDate itself when the kind forms none
    // (its first occurrence is still ahead). An overdue forced reminder shows it.
    double prevDueDate = blankDate;
    bool dueOnDay = false;  // nextDueDate is the day asked about; meaningful when due
    // Days from the day asked about to the occurrence the pop-ups show: 0 today, 1 tomorrow,
    // negative for a forced reminder overdue by that many days. Meaningful when due.
    int days = 0;
};

// The const questions keep nothing between calls, so several threads may ask them at once as long
// as none settles a reminder or changes the table meanwhile.
class DueRule {
public:
    explicit DueRule(ReminderTable& table) : table_(table) {}

    // Whether reminder i is to be shown on the day of forDate, and which occurrence is meant,
    // as a question about a day sees it: dealt-with marks do not silence the reminder. Changes
    // nothing, not even a pending mark: the pages and the look-ahead only ask.
    DueAnswer needToRemind(int i, double forDate) const;

    // What a check does to reminder i on the day of forDate: keeps its dealt-with and pending
    // marks up to date, and marks it pending when it is shown (due and not hidden). Answers as
    // the check sees it: a mark for the current occurrence keeps the reminder quiet.
    DueAnswer settle(int i, double forDate);

    const ReminderTable& table() const { return table_; }

    // The day of the last check (0: none recorded). A forced reminder whose occurrence passed after
    // it, unseen while no check ran, counts as pending: it is shown as overdue at the next check.
    void setLastCheckDay(int day) { lastCheckDay_ = day; }
    int lastCheckDay() const { return lastCheckDay_; }

private:
    enum class Call;
    struct Marks;
    // One body for both kinds of call; the kind is fixed when compiled, so a question pays for no check.
    template <Call Kind>
    DueAnswer judge(const Reminder& r, int today, Marks& marks) const;

    ReminderTable& table_;
    int lastCheckDay_ = 0;
};

}  // namespace quillory
