#include "engine/schedule/duerule.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "engine/record/dates.h"
#include "engine/schedule/occurrence.h"

namespace quillory {

// How far a call follows the reminder's dealt-with mark: a question leaves it alone (and so is
// not silenced by it), a check keeps it up to date.
enum class DueRule::Call { Question, Check };

// What one call has done to the reminder's marks so far; settle writes it to the record. The marks
// themselves are read from the record only when needed: a look-ahead asks about every reminder
// for every day, and most answers never look at them.
struct DueRule::Marks {
    bool pendingEnded = false;
    bool dealtWithCleared = false;
};

namespace {

bool validIndex(const ReminderTable& table, int i) {
    const bool valid = i >= 1 && i <= table.numReminders();
    assert(valid && "needToRemind: index outside the table");
    return valid;
}

}  // namespace

// Inlined into the two calls: the rule is asked about every reminder for every day of a look-ahead.
template <DueRule::Call Kind>
[[gnu::always_inline]] inline DueAnswer DueRule::judge(const Reminder& r, int today, Marks& marks) const {
    DueAnswer answer;
    const auto pending = [&] { return !marks.pendingEnded && r.pendingDealWith; };
    const auto dealtWith = [&] { return !marks.dealtWithCleared && r.dealtWithDate != blankDate; };
    // Ended within the call in both modes, so that a question answers as a check would; only a
    // check writes it (settle).
    const auto endPending = [&] { marks.pendingEnded = true; };
    const auto clearDealtWith = [&] { marks.dealtWithCleared = true; };
    const int notice = noticeDaysOf(r);

    const int start = wholeDay(r.date);
    if (today < start) endPending();

    if (today != civilDay_) {
        civilDay_ = today;
        civil_ = civilOfDay(today);
    }
    const Occurrence o = occurrence(r, today, civil_);
    if (!o.exists) return answer;
    const int w = o.due;
    // Where the kind forms no previous occurrence (its first one is still ahead), the
    // occurrence itself stands in, so a forced entry never shows another reminder's date.
    answer.prevDueDate = o.hasPrevious ? o.previous : w;
    answer.nextDueDate = w;
    const int x = w - today;
    // The notice period never reaches back over the occurrence before: a tick for that one must
    // not silence this one. (A blank previous date is none.)
    const bool hasEarlier = o.hasPrevious && o.previous != 0 && o.previous < w;
    const std::int64_t noticeStart = hasEarlier
                                         ? std::max(std::int64_t{w} - notice, std::int64_t{o.previous} + 1)
                                         : std::int64_t{w} - notice;

    // A forced reminder whose occurrence passed after the last check, on or after its start, was never
    // shown: it counts as pending unless a mark was set for that occurrence.
    const int missed = wholeDay(answer.prevDueDate);
    const bool unseen = lastCheckDay_ != 0 && missed < today && missed > lastCheckDay_ && missed >= start &&
                        (r.dealtWithDate == blankDate || r.dealtWithDate < noticeBegins(missed, r));
    // Forced, listed before (or passed unseen) and not yet dealt with: it keeps falling due after its day.
    const auto forcePending = [&] { return r.forceDealWith && (pending() || unseen) && !dealtWith(); };

    if (Kind == Call::Check && dealtWith()) {
        if (r.forceDealWith) {
            // A mark set in the editor carries the time of day, hence the comparison of real numbers.
            // It stays while the occurrence it was set for is still ahead.
            if (today - r.dealtWithDate > 14 && !pending() && today < noticeStart) clearDealtWith();
        } else if (today < noticeStart) {
            clearDealtWith();  // the notice period of the next occurrence has not begun
        }
    }

    if (x < 0 && !forcePending()) return answer;
    answer.due = x <= notice || forcePending();
    if ((x >= 0 && x <= notice) || !answer.due) endPending();
    answer.dueOnDay = x == 0;
    answer.days = x;

    if (Kind == Call::Check && answer.due && dealtWith()) {
        if (periodOf(r) == Period::Daily) {
            if (wholeDay(r.dealtWithDate) == today) {
                answer.due = false;
                return answer;
            }
            clearDealtWith();
        } else if (periodOf(r) == Period::OnceOnly && start < today) {  // NOLINT(bugprone-branch-clone)
            // Kept apart from the next branch: a once-only mark clears for another reason.
            clearDealtWith();
        } else if (r.dealtWithDate < noticeStart) {
            clearDealtWith();  // the mark belongs to an earlier occurrence
        }
        if (dealtWith()) answer.due = false;
    }
    // Overdue: counted from the occurrence it missed; only a kind that formed none counts to the next.
    if (answer.due && forcePending()) answer.days = hasEarlier ? daysBetween(answer.prevDueDate, today) : x;
    return answer;
}

DueAnswer DueRule::needToRemind(int i, double forDate) const {
    if (!validIndex(table_, i)) return {};
    const Reminder& r = table_[i];
    if (!r.enabled) return {};
    Marks marks;
    return judge<Call::Question>(r, wholeDay(forDate), marks);
}

DueAnswer DueRule::settle(int i, double forDate) {
    if (!validIndex(table_, i)) return {};
    Reminder& r = table_[i];
    if (!r.enabled) return {};
    Marks marks;
    const DueAnswer answer = judge<Call::Check>(r, wholeDay(forDate), marks);
    if (marks.pendingEnded) r.pendingDealWith = 0;
    if (marks.dealtWithCleared) r.dealtWithDate = blankDate;
    if (answer.due && !r.hide) r.pendingDealWith = 1;  // shown: pending until dealt with
    return answer;
}

}  // namespace quillory
