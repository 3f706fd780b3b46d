// What filling the main list leaves in the table, for check mode, which builds no list.
#include "engine/editor/reminderlist.h"

#include <gtest/gtest.h>

#include "engine/record/dates.h"
#include "support/reminder_builder.h"

namespace quillory {
namespace {

using testing::enabledReminder;

constexpr int today = dayNumber(2026, 3, 14);

TEST(SettleListedFields, MarksExpiryAndClearsOnlyTheFirstListedStaleDealtWithMark) {
    ReminderTable table;
    table.append(enabledReminder("banana", today + 100, Period::Yearly));
    table.append(enabledReminder("Old", today - 1, Period::OnceOnly));  // past: expired
    table.append(enabledReminder("Apple", today + 100, Period::Yearly));
    table.append(enabledReminder("apple", today + 100, Period::Yearly));  // equal name, later in the table
    table[1].expired = 1;  // a stale mark on a reminder that is not once-only
    for (int i : {1, 3, 4}) table[i].dealtWithDate = today - 400;  // before this occurrence's notice
    EXPECT_EQ(firstListed(table), 3);

    settleListedFields(table, today + 0.5);
    EXPECT_EQ(table[1].expired, 0);
    EXPECT_EQ(table[2].expired, 1);
    EXPECT_EQ(table[3].dealtWithDate, blankDate);
    EXPECT_EQ(table[1].dealtWithDate, today - 400);
    EXPECT_EQ(table[4].dealtWithDate, today - 400);

    ReminderTable empty;
    EXPECT_EQ(firstListed(empty), 0);
    settleListedFields(empty, today);  // nothing to settle, nothing touched
}

}  // namespace
}  // namespace quillory
