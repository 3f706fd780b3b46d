// quillory-cli check and dealt-with, run as processes on the program's own data file: checks and
// ticks chained day by day, the marks, the last check and the backup they write, and the refusal
// while the program holds its instance lock.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/record/dates.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "platform/inifile.h"
#include "platform/lockfile.h"
#include "support/runcli.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

namespace fs = std::filesystem;

using testing::readFile;

Reminder reminder(const std::string& name, Period period, int date, int noticeDays, bool forced) {
    Reminder r = sampleReminder();
    setFieldText(r.name, name);
    r.period = static_cast<std::uint8_t>(period);
    r.date = date;
    r.noticeDays = noticeDays;
    r.forceDealWith = forced ? 1 : 0;
    r.nearestWeekday = 0;
    r.dealtWithDate = blankDate;
    r.pendingDealWith = 0;
    return r;
}

class CliCheck : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(temp / "machine/Brenvolt/Quillory");
        fs::create_directories(temp / "config/Brenvolt");
        fs::create_directories(temp / "run");
        testing::writeBytes(settings, "[SOFTWARE]\nBrenvolt\\Quillory\\SeparateUsers=0\n");
    }
    void write(ReminderTable& table) {
        testing::ScriptedDialogs dialogs;
        DurableFileReplacer files;
        ASSERT_TRUE(writeFile(table, dataFile, files, dialogs));
    }
    ReminderTable read() const {
        ReminderTable table;
        EXPECT_TRUE(readReminders(table, dataFile).accepted);
        return table;
    }
    testing::CliResult run(const std::string& day, const std::string& arguments) {
        return testing::runCli(temp, "--today " + day + " " + arguments, environment);
    }

    testing::TempFolder temp;
    const fs::path dataFile = temp / "machine/Brenvolt/Quillory/reminders.dat";
    const fs::path settings = temp / "config/Brenvolt/Quillory.ini";
    const std::string environment = "QUILLORY_USER_DATA_DIR='" + (temp / "home").string() +
                                    "' QUILLORY_COMMON_DATA_DIR='" + (temp / "machine").string() +
                                    "' XDG_CONFIG_HOME='" + (temp / "config").string() +
                                    "' XDG_RUNTIME_DIR='" + (temp / "run").string() + "' ";
};

// Monthly rent on the 15th, forced, twenty days of notice; a weekly task on Mondays from 1 February,
// forced, three days of notice.
TEST_F(CliCheck, ChecksAndTicksChainedThroughTheProgramsFile) {
    ReminderTable table;
    table.append(reminder("Rent", Period::Monthly, dayNumber(2026, 12, 15), 20, true));
    table.append(reminder("Bins", Period::Weekly, dayNumber(2027, 2, 1), 3, true));
    table.append(reminder("Far away", Period::OnceOnly, dayNumber(2028, 1, 1), 0, false));
    for (int i = 1; i <= 3; ++i) table[i].id = static_cast<std::uint16_t>(10 + i);
    write(table);
    const int bins = table[2].id;

    // The check on the day prints what due prints and records itself; the month's backup is made.
    const testing::CliResult first = run("2027-01-15", "check");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "Rent\t0\t(Today: 15/01/2027)\n");
    EXPECT_EQ(IniFileReader(settings).readText("LastCheckDay"), std::to_string(dayNumber(2027, 1, 15)));
    EXPECT_TRUE(fs::exists(dataFile.string() + "_bakup_1-2027"));
    EXPECT_EQ(read()[1].pendingDealWith, 1);

    // Not ticked: overdue, also once the notice of 15 February has begun.
    EXPECT_EQ(run("2027-01-27", "check --format {name}:{days}:{date}").out, "Rent:-12:2027-01-15\n");
    const testing::CliResult tick = run("2027-01-27", "dealt-with --name Rent");
    ASSERT_EQ(tick.status, 0) << tick.err;
    EXPECT_EQ(tick.out, "Rent\t2027-01-15\n");
    EXPECT_EQ(read()[1].dealtWithDate, dayNumber(2027, 1, 15));
    // The tick was for 15 January: 15 February is shown in its notice period and on its day.
    EXPECT_EQ(run("2027-01-28", "check --format {name}:{days}").out, "Rent:18\n");

    // Bins ticked on 1 February, then the computer is off over the 8th: overdue on the 9th.
    const testing::CliResult byId = run("2027-02-01", "dealt-with --id " + std::to_string(bins));
    ASSERT_EQ(byId.status, 0) << byId.err;
    EXPECT_EQ(byId.out, "Bins\t2027-02-01\n");
    EXPECT_EQ(run("2027-02-09", "check --format {name}:{days}:{date}").out,
              "Bins:-1:2027-02-08\nRent:6:2027-02-15\n");

    // Nothing to tick: not listed, no such reminder; nothing is written then.
    const std::string before = readFile(dataFile);
    const testing::CliResult notListed = run("2027-02-09", "dealt-with --name 'Far away'");
    EXPECT_EQ(notListed.status, 9);
    EXPECT_EQ(notListed.err,
              "quillory-cli: Far away is not listed today: nothing to tick (nothing was written)\n");
    EXPECT_EQ(run("2027-02-09", "dealt-with --id 60000").status, 9);
    EXPECT_EQ(readFile(dataFile), before);
    EXPECT_EQ(run("2027-02-09", "dealt-with").status, 1);
}

TEST_F(CliCheck, RefusedWhileTheProgramHoldsItsLock) {
    ReminderTable table;
    table.append(reminder("Rent", Period::Monthly, dayNumber(2026, 12, 15), 3, true));
    write(table);
    const std::string before = readFile(dataFile);
    LockFile program(temp / "run/abbkefhe459sf12.lock");
    ASSERT_TRUE(program.tryLock("1\nquillory\nhost\n"));
    for (const char* command : {"check", "dealt-with --name Rent"}) {
        const testing::CliResult refused = run("2027-01-15", command);
        EXPECT_EQ(refused.status, 8) << command;
        EXPECT_NE(refused.err.find("Quillory is running and has the data file open"), std::string::npos)
            << refused.err;
        EXPECT_EQ(refused.out, "");
    }
    EXPECT_EQ(readFile(dataFile), before);
    EXPECT_FALSE(IniFileReader(settings).readText("LastCheckDay"));
}

}  // namespace
}  // namespace quillory
