#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/record/dates.h"
#include "engine/record/reminder.h"

namespace quillory {
namespace {

TEST(ReminderTable, SetmaxidWrapsFrom65535ToZero) {
    ReminderTable table;
    table.append(samplereminder());
    table.maxid = 65534;
    table.setmaxid(1);
    EXPECT_EQ(table[1].id, 65535);
    table.setmaxid(1);
    EXPECT_EQ(table[1].id, 0);
}

TEST(ReminderTable, RaisemaxidIgnores65535AndNeverLowers) {
    ReminderTable table;
    treminder r = samplereminder();
    r.id = 1500;
    table.append(r);
    r.id = 65535;
    table.append(r);
    table.raisemaxid();
    EXPECT_EQ(table.maxid, 1500);
    table.setmaxid(2);
    EXPECT_EQ(table[2].id, 1501);

    ReminderTable low;
    r.id = 20;
    low.append(r);
    low.raisemaxid();
    EXPECT_EQ(low.maxid, 1000);
}

TEST(ReminderTable, AppendRefusesPastCapacityAndRemoveShiftsDown) {
    ReminderTable table;
    treminder r = samplereminder();
    for (int k = 1; k <= maxreminders; ++k) {
        r.id = static_cast<std::uint16_t>(k);
        ASSERT_TRUE(table.append(r));
    }
    EXPECT_FALSE(table.append(r));
    table.remove(3);
    EXPECT_EQ(table.numreminders, maxreminders - 1);
    EXPECT_EQ(table[3].id, 4);
    EXPECT_EQ(table[maxreminders - 1].id, maxreminders);
}

TEST(ReminderTable, TheAlarmOptionStaysAtPlaceOneWhenTheFirstReminderGoes) {
    ReminderTable table;
    treminder r = samplereminder();  // alarm 1: "Alarm bell" ticked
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
    treminder r = samplereminder();
    setfieldtext(r.email, std::string(150, 'x'));
    EXPECT_EQ(fieldtext(r.email).size(), 100u);
    EXPECT_EQ(fieldtext(r.name), "Christmas");
    r.period = 29;
    EXPECT_EQ(periodof(r), tperiod::onceonly);
}

// A damaged record's date may be any double; the day arithmetic must stay defined for it.
TEST(Dates, WholedayCutsTheTimeAndKeepsImpossibleValuesInRange) {
    EXPECT_EQ(wholeday(45000.75), 45000);
    EXPECT_EQ(wholeday(-1.5), -1);
    EXPECT_EQ(wholeday(std::nan("")), 0);
    EXPECT_EQ(wholeday(1e300), wholeday(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(wholeday(-1e300), -wholeday(1e300));
    const civildate far = civilofday(wholeday(1e10));  // defined, whatever it is
    EXPECT_TRUE(far.month >= 1 && far.month <= 12);
}

}  // namespace
}  // namespace quillory
