// The due-date rule over arbitrary records and days: every question answered without undefined
// behaviour, and the arithmetic jumps of the stepping kinds equal to the step-by-step reading
// wherever that reading is short enough to run.
#include <cstdlib>

#include "engine/check/duelist.h"
#include "engine/schedule/duerule.h"
#include "engine/schedule/occurrence.h"
#include "fuzz/fuzzinput.h"
#include "support/literal_occurrence.h"

using namespace quillory;

namespace {

void compareOccurrences(const Reminder& r, int today) {
    // The reference steps through every earlier occurrence: only near the start is it quick.
    if (std::abs(static_cast<long long>(today) - wholeDay(r.date)) > 20000) return;
    const Occurrence fast = occurrence(r, today);
    const Occurrence slow = testing::literalOccurrence(r, today);
    fuzzing::expect(fast.exists == slow.exists, "occurrence exists as the step-by-step rule says");
    fuzzing::expect(fast.due == slow.due, "occurrence equals the step-by-step one");
    fuzzing::expect(fast.hasPrevious == slow.hasPrevious, "previous occurrence formed as step by step");
    fuzzing::expect(!slow.hasPrevious || fast.previous == slow.previous,
                    "previous occurrence equals the step-by-step one");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    static ReminderTable table;
    fuzzing::fillTable(table, in, 8);
    DueRule rule(table);
    DueList list;
    const bool checking = in.ConsumeBool();  // as a check does, else as a question
    const double asked = fuzzing::fuzzDate(in);
    const int days = in.ConsumeIntegralInRange(0, 31);

    for (int i = 1; i <= table.numReminders(); ++i) compareOccurrences(table[i], wholeDay(asked));
    for (int d = 0; d <= days; ++d) {
        const double day = asked + d;
        for (int i = 1; i <= table.numReminders(); ++i) {
            DueAnswer answer;
            if (checking) {
                answer = list.checkReminder(rule, i, day);
            } else {
                answer = rule.needToRemind(i, day);
            }
            fuzzing::expect(!answer.due || table[i].enabled, "a disabled reminder is never due");
            if (answer.due && answer.dueOnDay)
                fuzzing::expect(wholeDay(answer.nextDueDate) == wholeDay(day), "due on the day asked about");
            fuzzing::expect(list.count() >= 0 && list.count() <= maxDue, "the due list stays in its bounds");
        }
    }
    return 0;
}
