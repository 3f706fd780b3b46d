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
    bool overdueInNotice = false;  // listed as overdue while the next occurrence's notice runs
};

namespace {

bool validIndex(const ReminderTable& table, int i) {
    const bool valid = i >= 1 && i <= table.numReminders();
    assert(valid && "needToRemind: index outside the table");
    return valid;
}

}  // namespace

// Inlined into the two calls: the rule is asked about every reminder for every day of a look-ahead.
//
// A dealt-with mark is a day: the tick of an entry shown ahead of its occurrence records the day of
// the tick, the tick of an overdue entry the day of the occurrence it showed. So a mark from the
// notice period of an occurrence (reaching back no further than the day after the occurrence
// before) up to that occurrence's day is for that occurrence; a mark written on a later day, by an
// older version, is read as for the occurrence before it.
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

    const Occurrence o = occurrence(r, today, civilOfDay(today));
    if (!o.exists) return answer;
    const int w = o.due;
    // Where the kind forms no previous occurrence (its first one is still ahead), the
    // occurrence itself stands in, so a forced entry never shows another reminder's date.
    answer.prevDueDate = o.hasPrevious ? o.previous : w;
    answer.nextDueDate = w;
    // A daily reminder on weekdays only has its Monday as the next date at the weekend, but is
    // not shown then.
    if (periodOf(r) == Period::Daily && w > today && today >= start) return answer;
    const int x = w - today;
    // The notice period never reaches back over the occurrence before: a tick for that one must
    // not silence this one. (A blank previous date is none.)
    const bool hasEarlier = o.hasPrevious && o.previous != 0 && o.previous < w;
    const std::int64_t noticeStart = hasEarlier
                                         ? std::max(std::int64_t{w} - notice, std::int64_t{o.previous} + 1)
                                         : std::int64_t{w} - notice;

    // The occurrence an overdue entry shows: the one before, or a once-only day gone by.
    const int missed = wholeDay(answer.prevDueDate);
    // Whether the mark is for that occurrence: from its notice period (after the one before it, which
    // is worked out only when asked) and before the notice period of the next.
    const auto markForMissed = [&] {
        if (r.dealtWithDate == blankDate) return false;
        if (!hasEarlier) return r.dealtWithDate >= noticeBegins(missed, r);
        if (r.dealtWithDate >= noticeStart || r.dealtWithDate < noticeBegins(missed, r)) return false;
        const Occurrence before = occurrence(r, missed);
        return !(before.hasPrevious && before.previous != 0 && before.previous < missed &&
                 r.dealtWithDate < before.previous + 1);
    };
    // A forced reminder whose occurrence passed after the last check, on or after its start, was never
    // shown: it counts as pending unless a mark was set for that occurrence.
    const bool knowsChecks = lastCheckDay_ != 0;
    const bool unseen = knowsChecks && missed < today && missed > lastCheckDay_ && missed >= start;
    // Forced, listed on or after its day (or passed unseen) and not yet dealt with: it keeps falling due
    // after its day.
    const auto forcePending = [&] {
        return r.forceDealWith && ((pending() && !dealtWith()) || (unseen && !markForMissed()));
    };
    // With the days of the checks known, an occurrence owed in this way stays on show as overdue while
    // the notice period of the next one runs, until that one's own day. A pending mark means it only
    // when the last check cannot have listed the next occurrence ahead of its day: it came no later
    // than the missed day, or before the next notice period, or it listed the missed one as overdue
    // within that period (the mark then says so).
    const bool trustedPending = r.pendingDealWith == pendingOverdue || lastCheckDay_ <= missed ||
                                std::int64_t{lastCheckDay_} < noticeStart;
    const bool owedFirst = knowsChecks && hasEarlier && x > 0 && x <= notice && r.forceDealWith &&
                           ((pending() && trustedPending && !dealtWith()) || (unseen && !markForMissed()));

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
    if (!owedFirst && ((x >= 0 && x <= notice) || !answer.due)) endPending();
    answer.dueOnDay = x == 0;
    answer.days = x;

    if (Kind == Call::Check && answer.due && dealtWith()) {
        if (periodOf(r) == Period::Daily && start <= today) {
            // Quiet from the day after the occurrence before (with weekdays only, a tick at the weekend
            // is for the Monday) to its own day.
            const int before = r.nearestWeekday != 0 && dayOfWeek(w) == 2 ? w - 3 : w - 1;
            if (wholeDay(r.dealtWithDate) > before && wholeDay(r.dealtWithDate) <= w) {
                answer.due = false;
                return answer;
            }
            clearDealtWith();
        } else if (r.dealtWithDate < noticeStart ||
                   (periodOf(r) == Period::OnceOnly && start < today && wholeDay(r.dealtWithDate) > w)) {
            // The mark belongs to an earlier occurrence; or, once the start of a once-only reminder has gone
            // by, it lies after the day (one on the weekend day before a Monday it moved to is for it).
            clearDealtWith();
        }
        if (dealtWith() && !owedFirst) answer.due = false;
    }
    // Overdue: counted from the occurrence it missed; only a kind that formed none counts to the next.
    if (answer.due && (owedFirst || forcePending()))
        answer.days = hasEarlier ? daysBetween(answer.prevDueDate, today) : x;
    marks.overdueInNotice = answer.due && owedFirst;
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
    if (answer.due && !r.hide)
        r.pendingDealWith = marks.overdueInNotice ? pendingOverdue : 1;  // shown: pending until dealt with
    return answer;
}

}  // namespace quillory
