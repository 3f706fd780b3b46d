// The due-date rule: for a reminder and a day, whether the reminder is to be
// shown and which occurrence is meant, and the due list the pop-ups show.
#pragma once

#include <array>
#include <cstdint>

#include "engine/record/dates.h"
#include "engine/record/reminder.h"

namespace quillory {

constexpr int maxdue = 100;

struct tdueentry {
    std::int32_t item;   // table index of the reminder
    std::int32_t days;   // days from the day asked about to the occurrence; negative = overdue
    double duedate;      // nextduedate of the call that made the entry
    double checkdate;    // the day asked about
    double startdate;    // the reminder's date
    double lastduedate;  // prevduedate; written for forced pending entries only
    std::uint8_t url[256];
    std::uint8_t filename[256];
    std::uint8_t email[101];
    std::uint8_t forcedealwith;
};

class DueRule {
public:
    explicit DueRule(ReminderTable& table) : table_(table) {}

    // True when reminder i is to be shown on the day of for_date. Sets
    // nextduedate (and dueonday after a true answer); outside query mode it
    // also keeps the dealt-with marks up to date and appends to the due list.
    bool needtoremind(int i, double for_date);

    tdueentry& due(int k) { return duelist[static_cast<std::size_t>(k)]; }
    const tdueentry& due(int k) const { return duelist[static_cast<std::size_t>(k)]; }

    double nextduedate = blankdate;  // the occurrence judged by the last call; blank when there was none
    // The occurrence before nextduedate, or nextduedate itself when the kind forms none
    // (its first occurrence is still ahead). Read for forced entries that are overdue.
    double prevduedate = blankdate;
    bool dueonday = false;  // the last answered occurrence falls on the day asked about
    bool querymode = false;
    std::array<tdueentry, maxdue + 1> duelist{};  // 1-based
    int numdue = 0;
    bool busy = false;

    ReminderTable& table() const { return table_; }

private:
    // Appends reminder i to the due list (or overwrites the last entry of a full list).
    void listdue(int i, int w, int today, int start, int x);

    ReminderTable& table_;
    // The year, month and day of the last day asked about: a check or a look-ahead
    // asks about one day for the whole table.
    int civilday_ = 0;
    civildate civil_ = civilofday(0);
};

// Sets the rule's query mode for the life of the object, and clears it on every way out.
class QueryModeScope {
public:
    explicit QueryModeScope(DueRule& rule) : rule_(rule) { rule_.querymode = true; }
    ~QueryModeScope() { rule_.querymode = false; }
    QueryModeScope(const QueryModeScope&) = delete;
    QueryModeScope& operator=(const QueryModeScope&) = delete;

private:
    DueRule& rule_;
};

}  // namespace quillory
