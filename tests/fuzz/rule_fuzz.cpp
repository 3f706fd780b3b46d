// The due-date rule over arbitrary records and days: every question answered without undefined
// behaviour, and the arithmetic jumps of the stepping kinds equal to the step-by-step reading
// wherever that reading is short enough to run.
#include <cstdlib>

#include "engine/schedule/duerule.h"
#include "engine/schedule/occurrence.h"
#include "fuzz/fuzzinput.h"
#include "support/literal_occurrence.h"

using namespace quillory;

namespace {

void compareoccurrences(const treminder& r, int today) {
    // The reference steps through every earlier occurrence: only near the start is it quick.
    if (std::abs(static_cast<long long>(today) - wholeday(r.date)) > 20000) return;
    const Occurrence fast = occurrence(r, today);
    const Occurrence slow = testing::literaloccurrence(r, today);
    fuzzing::expect(fast.exists == slow.exists, "occurrence exists as the step-by-step rule says");
    fuzzing::expect(fast.due == slow.due, "occurrence equals the step-by-step one");
    fuzzing::expect(fast.hasprevious == slow.hasprevious, "previous occurrence formed as step by step");
    fuzzing::expect(!slow.hasprevious || fast.previous == slow.previous,
                    "previous occurrence equals the step-by-step one");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    static ReminderTable table;
    fuzzing::filltable(table, in, 8);
    DueRule rule(table);
    rule.querymode = in.ConsumeBool();
    const double asked = fuzzing::fuzzdate(in);
    const int days = in.ConsumeIntegralInRange(0, 31);

    for (int i = 1; i <= table.numreminders; ++i) compareoccurrences(table[i], wholeday(asked));
    for (int d = 0; d <= days; ++d) {
        const double day = asked + d;
        for (int i = 1; i <= table.numreminders; ++i) {
            const bool answer = rule.needtoremind(i, day);
            fuzzing::expect(!answer || table[i].enabled, "a disabled reminder is never due");
            if (answer && rule.dueonday)
                fuzzing::expect(wholeday(rule.nextduedate) == wholeday(day), "due on the day asked about");
            fuzzing::expect(rule.numdue >= 0 && rule.numdue <= maxdue, "the due list stays in its bounds");
        }
    }
    return 0;
}
