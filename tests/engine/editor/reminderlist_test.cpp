// What filling the main list leaves in the table, for check mode, which builds no list.
#include "engine/editor/reminderlist.h"

#include <gtest/gtest.h>

#include "engine/record/dates.h"
#include "support/reminder_builder.h"

namespace quillory {
namespace {

using testing::enabledreminder;

constexpr int today = daynumber(2026, 3, 14);

TEST(SettleListedFields, MarksExpiryAndClearsOnlyTheFirstListedStaleDealtWithMark) {
    ReminderTable table;
    table.append(enabledreminder("banana", today + 100, tperiod::yearly));
    table.append(enabledreminder("Old", today - 1, tperiod::onceonly));  // past: expired
    table.append(enabledreminder("Apple", today + 100, tperiod::yearly));
    table.append(enabledreminder("apple", today + 100, tperiod::yearly));  // equal name, later in the table
    table[1].expired = 1;  // a stale mark on a reminder that is not once-only
    for (int i : {1, 3, 4}) table[i].dealtwithdate = today - 400;  // before this occurrence's notice
    EXPECT_EQ(firstlisted(table), 3);

    settlelistedfields(table, today + 0.5);
    EXPECT_EQ(table[1].expired, 0);
    EXPECT_EQ(table[2].expired, 1);
    EXPECT_EQ(table[3].dealtwithdate, blankdate);
    EXPECT_EQ(table[1].dealtwithdate, today - 400);
    EXPECT_EQ(table[4].dealtwithdate, today - 400);

    ReminderTable empty;
    EXPECT_EQ(firstlisted(empty), 0);
    settlelistedfields(empty, today);  // nothing to settle, nothing touched
}

}  // namespace
}  // namespace quillory
