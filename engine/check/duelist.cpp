#include "engine/check/duelist.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string>
#include <utility>

#include "engine/ports/clock.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"

namespace quillory {

namespace {

// Clears the busy flag on every way out of a collection.
class BusyScope {
public:
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& busy_;
};

}  // namespace

const DueEntry& DueList::entry(int n) const {
    assert(n >= 1 && n <= count());
    return entries_[static_cast<std::size_t>(n - 1)];
}

void DueList::collect(DueRule& rule, const Clock& clock) {
    if (busy_) return;
    const BusyScope scope(busy_);
    clear();
    const ReminderTable& table = rule.table();
    // One moment for the whole check: every reminder is judged on the same day, even across midnight.
    const double now = clock.now();
    // Room for every reminder at once: a list that grew by doubling would hold two copies at its peak.
    entries_.reserve(static_cast<std::size_t>(table.numReminders()));
    for (int i = 1; i <= table.numReminders(); ++i) checkReminder(rule, i, now);
}

DueAnswer DueList::checkReminder(DueRule& rule, int i, double forDate) {
    const DueAnswer answer = rule.settle(i, forDate);
    const Reminder& r = rule.table()[i];
    if (!answer.due || r.hide) return answer;
    DueEntry e{};
    e.item = i;
    e.days = answer.days;
    e.dueDate = answer.nextDueDate;
    e.checkDate = wholeDay(forDate);
    e.startDate = wholeDay(r.date);
    e.lastDueDate = answer.prevDueDate;
    std::memcpy(e.url, r.url, sizeof e.url);
    std::memcpy(e.fileName, r.fileName, sizeof e.fileName);
    std::memcpy(e.email, r.email, sizeof e.email);
    e.forceDealWith = r.forceDealWith;
    add(e);
    return answer;
}

void DueList::add(const DueEntry& entry) {
    assert(count() < maxDue && "a check lists each reminder once");
    entries_.push_back(entry);
}

void DueList::sortByDays(const ReminderTable& table) {
    // Each name folded once, not at every comparison.
    std::vector<std::pair<std::string, DueEntry>> keyed;
    keyed.reserve(entries_.size());
    for (const DueEntry& e : entries_) keyed.emplace_back(upperCaseCp1252(fieldText(table[e.item].name)), e);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.second.days != b.second.days) return a.second.days < b.second.days;
        if (a.first != b.first) return a.first < b.first;
        return a.second.item < b.second.item;
    });
    for (std::size_t k = 0; k < keyed.size(); ++k) entries_[k] = keyed[k].second;
}

Presentation choosePresentation(bool useList, int numDue) {
    if (!useList && numDue < 10) return numDue > 0 ? Presentation::SingleWindows : Presentation::Nothing;
    return numDue > 0 ? Presentation::ListWindow : Presentation::Nothing;
}

void markDealtWith(ReminderTable& table, int item, double today) {
    assert(item >= 1 && item <= table.numReminders());
    // The entry the check listed that day, as its marks say: an overdue one records the day of the
    // occurrence it showed, so the mark never reaches into the notice period of the next one.
    DueRule rule(table);
    rule.setLastCheckDay(wholeDay(today));
    const DueAnswer shown = rule.needToRemind(item, today);
    const bool overdue = shown.due && shown.days < 0;
    table[item].dealtWithDate = overdue ? wholeDay(shown.prevDueDate) : wholeDay(today);
    table[item].pendingDealWith = 0;
}

}  // namespace quillory
