#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/record/dates.h"
#include "engine/record/reminder.h"

namespace quillory {
namespace {

TEST(ReminderTable, SetMaxIdWrapsFrom65535ToZero) {
    ReminderTable table;
    table.append(sampleReminder());
    table.restartIdsAfter(65534);
    table.setMaxId(1);
    EXPECT_EQ(table[1].id, 65535);
    table.setMaxId(1);
    EXPECT_EQ(table[1].id, 0);
}

TEST(ReminderTable, RaiseMaxIdIgnores65535AndNeverLowers) {
    ReminderTable table;
    Reminder r = sampleReminder();
    r.id = 1500;
    table.append(r);
    r.id = 65535;
    table.append(r);
    table.raiseMaxId();
    EXPECT_EQ(table.maxId(), 1500);
    table.setMaxId(2);
    EXPECT_EQ(table[2].id, 1501);

    ReminderTable low;
    r.id = 20;
    low.append(r);
    low.raiseMaxId();
    EXPECT_EQ(low.maxId(), 1000);
}

TEST(ReminderTable, AppendRefusesPastCapacityAndRemoveShiftsDown) {
    ReminderTable table;
    Reminder r = sampleReminder();
    for (int k = 1; k <= maxReminders; ++k) {
        r.id = static_cast<std::uint16_t>(k);
        ASSERT_TRUE(table.append(r));
    }
    EXPECT_FALSE(table.append(r));
    table.remove(3);
    EXPECT_EQ(table.numReminders(), maxReminders - 1);
    EXPECT_EQ(table[3].id, 4);
    EXPECT_EQ(table[maxReminders - 1].id, maxReminders);
}

TEST(ReminderTable, TheAlarmOptionStaysAtPlaceOneWhenTheFirstReminderGoes) {
    ReminderTable table;
    Reminder r = sampleReminder();  // alarm 1: "Alarm bell" ticked
    table.append(r);
    r.alarm = 0;
    r.id = 1002;
    table.append(r);
    table.append(r);
    table.remove(2);
    EXPECT_EQ(table[1].alarm, 1);
    table.remove(1);
    EXPECT_EQ(table[1].id, 1002);
    EXPECT_EQ(table[1].alarm, 1);
}

TEST(ReminderTable, FieldTextIsCutToCapacity) {
    Reminder r = sampleReminder();
    setFieldText(r.email, std::string(150, 'x'));
    EXPECT_EQ(fieldText(r.email).size(), 100u);
    EXPECT_EQ(fieldText(r.name), "Christmas");
    r.period = static_cast<std::uint8_t>(periodKinds.size());  // one beyond the last kind
    EXPECT_EQ(periodOf(r), Period::OnceOnly);
}

// A damaged record's date may be any double; the day arithmetic must stay defined for it.
TEST(Dates, ATwoDigitYearIsTakenFrom80YearsBackTo20Ahead) {
    struct Case {
        int typed, thisYear, year;
    } cases[] = {
        {28, 2027, 2028}, {47, 2027, 2047}, {48, 2027, 1948}, {50, 2027, 1950}, {0, 2027, 2000},
        {99, 2027, 1999}, {27, 2027, 2027}, {20, 2100, 2120}, {21, 2100, 2021}, {5, 2081, 2005},
    };
    for (const Case& c : cases)
        EXPECT_EQ(yearOfTwoDigits(c.typed, c.thisYear), c.year) << c.typed << " in " << c.thisYear;
}

TEST(Dates, WholeDayCutsTheTimeAndKeepsImpossibleValuesInRange) {
    EXPECT_EQ(wholeDay(45000.75), 45000);
    EXPECT_EQ(wholeDay(-1.5), -1);
    EXPECT_EQ(wholeDay(std::nan("")), 0);
    EXPECT_EQ(wholeDay(1e300), wholeDay(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(wholeDay(-1e300), -wholeDay(1e300));
    const CivilDate far = civilOfDay(wholeDay(1e10));  // defined, whatever it is
    EXPECT_TRUE(far.month >= 1 && far.month <= 12);
}

}  // namespace
}  // namespace quillory
