#include "engine/schedule/duerule.h"

#include <cassert>
#include <cstring>

#include "engine/record/dates.h"
#include "engine/schedule/occurrence.h"

namespace quillory {

namespace {

bool isdealtwith(const treminder& r) {
    return r.dealtwithdate != blankdate;
}

// Forced, listed before and not yet dealt with: it keeps falling due after its day.
bool forcepending(const treminder& r) {
    return r.forcedealwith && r.pendingdealwith && !isdealtwith(r);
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

bool DueRule::needtoremind(int i, double for_date) {
    if (busy) return false;  // a nested call changes nothing
    const BusyScope scope(busy);
    nextduedate = blankdate;
    if (i < 1 || i > table_.numreminders) {
        assert(false && "needtoremind: index outside the table");
        return false;
    }
    treminder& r = table_[i];
    if (!r.enabled) return false;

    const int today = wholeday(for_date);
    const int start = wholeday(r.date);
    if (r.pendingdealwith && today < start) r.pendingdealwith = 0;

    if (today != civilday_) {
        civilday_ = today;
        civil_ = civilofday(today);
    }
    const Occurrence o = occurrence(r, today, civil_);
    if (!o.exists) return false;
    const int w = o.due;
    // Where the kind forms no previous occurrence (its first one is still ahead), the
    // occurrence itself stands in, so a forced entry never shows another reminder's date.
    prevduedate = o.hasprevious ? o.previous : w;
    nextduedate = w;
    const int x = w - today;

    if (!querymode && isdealtwith(r)) {
        if (r.forcedealwith) {
            // A mark set in the editor carries the time of day, hence the comparison of real numbers.
            if (today - r.dealtwithdate > 14 && !r.pendingdealwith) r.dealtwithdate = blankdate;
        } else if (today < noticebegins(w, r)) {
            r.dealtwithdate = blankdate;  // the notice period of the next occurrence has not begun
        }
    }

    if (x < 0 && !forcepending(r)) return false;
    bool answer = x <= r.noticedays || forcepending(r);
    if ((x >= 0 && x <= r.noticedays) || !answer) r.pendingdealwith = 0;
    dueonday = x == 0;

    if (querymode || !answer) return answer;

    if (isdealtwith(r)) {
        if (periodof(r) == tperiod::daily) {
            if (wholeday(r.dealtwithdate) == today) return false;
            r.dealtwithdate = blankdate;
        } else if (periodof(r) == tperiod::onceonly && start < today) {  // NOLINT(bugprone-branch-clone)
            // Kept apart from the next branch: a once-only mark clears for another reason.
            r.dealtwithdate = blankdate;
        } else if (r.dealtwithdate < noticebegins(w, r)) {
            r.dealtwithdate = blankdate;  // the mark belongs to an earlier occurrence
        }
        if (isdealtwith(r)) answer = false;
    }
    if (answer && !r.hide) listdue(i, w, today, start, x);
    return answer;
}

void DueRule::listdue(int i, int w, int today, int start, int x) {
    treminder& r = table_[i];
    if (numdue < maxdue) ++numdue;  // a full list keeps overwriting its last entry
    tdueentry& e = due(numdue);
    e.item = i;
    e.duedate = w;
    e.checkdate = today;
    e.startdate = start;
    std::memcpy(e.url, r.url, sizeof e.url);
    std::memcpy(e.filename, r.filename, sizeof e.filename);
    std::memcpy(e.email, r.email, sizeof e.email);
    e.forcedealwith = r.forcedealwith;
    if (forcepending(r)) {
        e.lastduedate = prevduedate;
        const int overdue = daysbetween(prevduedate, today);
        e.days = overdue < -400 ? x : overdue;
    } else {
        e.days = x;
    }
    r.pendingdealwith = 1;
}

}  // namespace quillory
