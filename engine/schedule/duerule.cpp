#include "engine/schedule/duerule.h"

#include <cassert>
#include <cstring>

#include "engine/record/dates.h"
#include "engine/schedule/occurrence.h"

namespace quillory {

namespace {

bool isDealtWith(const Reminder& r) {
    return r.dealtWithDate != blankDate;
}

// Forced, listed before and not yet dealt with: it keeps falling due after its day.
bool forcePending(const Reminder& r) {
    return r.forceDealWith && r.pendingDealWith && !isDealtWith(r);
}

// Clears the busy flag on every way out of a call.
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

bool DueRule::needToRemind(int i, double forDate) {
    if (busy) return false;  // a nested call changes nothing
    const BusyScope scope(busy);
    nextDueDate = blankDate;
    if (i < 1 || i > table_.numReminders()) {
        assert(false && "needtoremind: index outside the table");
        return false;
    }
    Reminder& r = table_[i];
    if (!r.enabled) return false;

    const int today = wholeDay(forDate);
    const int start = wholeDay(r.date);
    if (r.pendingDealWith && today < start) r.pendingDealWith = 0;

    if (today != civilDay_) {
        civilDay_ = today;
        civil_ = civilOfDay(today);
    }
    const Occurrence o = occurrence(r, today, civil_);
    if (!o.exists) return false;
    const int w = o.due;
    // Where the kind forms no previous occurrence (its first one is still ahead), the
    // occurrence itself stands in, so a forced entry never shows another reminder's date.
    prevDueDate = o.hasPrevious ? o.previous : w;
    nextDueDate = w;
    const int x = w - today;

    if (!queryMode && isDealtWith(r)) {
        if (r.forceDealWith) {
            // A mark set in the editor carries the time of day, hence the comparison of real numbers.
            if (today - r.dealtWithDate > 14 && !r.pendingDealWith) r.dealtWithDate = blankDate;
        } else if (today < noticeBegins(w, r)) {
            r.dealtWithDate = blankDate;  // the notice period of the next occurrence has not begun
        }
    }

    if (x < 0 && !forcePending(r)) return false;
    bool answer = x <= r.noticeDays || forcePending(r);
    if ((x >= 0 && x <= r.noticeDays) || !answer) r.pendingDealWith = 0;
    dueOnDay = x == 0;

    if (queryMode || !answer) return answer;

    if (isDealtWith(r)) {
        if (periodOf(r) == Period::Daily) {
            if (wholeDay(r.dealtWithDate) == today) return false;
            r.dealtWithDate = blankDate;
        } else if (periodOf(r) == Period::OnceOnly && start < today) {  // NOLINT(bugprone-branch-clone)
            // Kept apart from the next branch: a once-only mark clears for another reason.
            r.dealtWithDate = blankDate;
        } else if (r.dealtWithDate < noticeBegins(w, r)) {
            r.dealtWithDate = blankDate;  // the mark belongs to an earlier occurrence
        }
        if (isDealtWith(r)) answer = false;
    }
    if (answer && !r.hide) listDue(i, w, today, start, x);
    return answer;
}

void DueRule::listDue(int i, int w, int today, int start, int x) {
    Reminder& r = table_[i];
    if (numDue < maxDue) ++numDue;  // a full list keeps overwriting its last entry
    DueEntry& e = due(numDue);
    e.item = i;
    e.dueDate = w;
    e.checkDate = today;
    e.startDate = start;
    std::memcpy(e.url, r.url, sizeof e.url);
    std::memcpy(e.fileName, r.fileName, sizeof e.fileName);
    std::memcpy(e.email, r.email, sizeof e.email);
    e.forceDealWith = r.forceDealWith;
    if (forcePending(r)) {
        e.lastDueDate = prevDueDate;
        const int overdue = daysBetween(prevDueDate, today);
        e.days = overdue < -400 ? x : overdue;
    } else {
        e.days = x;
    }
    r.pendingDealWith = 1;
}

}  // namespace quillory
