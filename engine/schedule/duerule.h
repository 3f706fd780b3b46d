// The due-date rule: for a reminder and a day, whether the reminder is to be
// shown and which occurrence is meant, and the due list the pop-ups show.
#pragma once

#include <array>
#include <cstdint>

#include "engine/record/dates.h"
#include "engine/record/reminder.h"

namespace quillory {

constexpr int maxDue = 100;

struct DueEntry {
    std::int32_t item;   // table index of the reminder
    std::int32_t days;   // days from the day asked about to the occurrence; negative = overdue
    double dueDate;      // nextDueDate of the call that made the entry
    double checkDate;    // the day asked about
    double startDate;    // the reminder's date
    double lastDueDate;  // prevDueDate; written for forced pending entries only
    std::uint8_t url[256];
    std::uint8_t fileName[256];
    std::uint8_t email[101];
    std::uint8_t forceDealWith;
};

class DueRule {
public:
    explicit DueRule(ReminderTable& table) : table_(table) {}

    // True when reminder i is to be shown on the day of forDate. Sets
    // nextDueDate (and dueOnDay after a true answer); outside query mode it
    // also keeps the dealt-with marks up to date and appends to the due list.
    bool needToRemind(int i, double forDate);

    DueEntry& due(int k) { return dueList[static_cast<std::size_t>(k)]; }
    const DueEntry& due(int k) const { return dueList[static_cast<std::size_t>(k)]; }

    double nextDueDate = blankDate;  // the occurrence judged by the last call; blank when there was none
    // The occurrence before nextDueDate, or nextDueDate itself when the kind forms none
    // (its first occurrence is still ahead). Read for forced entries that are overdue.
    double prevDueDate = blankDate;
    bool dueOnDay = false;  // the last answered occurrence falls on the day asked about
    bool queryMode = false;
    std::array<DueEntry, maxDue + 1> dueList{};  // 1-based
    int numDue = 0;
    bool busy = false;

    ReminderTable& table() const { return table_; }

private:
    // Appends reminder i to the due list (or overwrites the last entry of a full list).
    void listDue(int i, int w, int today, int start, int x);

    ReminderTable& table_;
    // The year, month and day of the last day asked about: a check or a look-ahead
    // asks about one day for the whole table.
    int civilDay_ = 0;
    CivilDate civil_ = civilOfDay(0);
};

// Sets the rule's query mode for the life of the object, and clears it on every way out.
class QueryModeScope {
public:
    explicit QueryModeScope(DueRule& rule) : rule_(rule) { rule_.queryMode = true; }
    ~QueryModeScope() { rule_.queryMode = false; }
    QueryModeScope(const QueryModeScope&) = delete;
    QueryModeScope& operator=(const QueryModeScope&) = delete;

private:
    DueRule& rule_;
};

}  // namespace quillory
