// quillory-cli next, run as a process on a data file written for the test.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/record/dates.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "support/reminder_builder.h"
#include "support/runcli.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

Reminder reminder(Period kind, int start, int notice) {
    return testing::enabledReminder("r", start, kind, notice);
}

TEST(NextCommand, OneLinePerReminderAndNothingWritten) {
    testing::TempFolder folder;
    const auto file = folder / "reminders.dat";

    ReminderTable table;
    table.append(reminder(Period::Weekly, dayNumber(2025, 6, 2), 0));    // due on the day
    table.append(reminder(Period::Monthly, dayNumber(2025, 1, 12), 3));  // due in 3 days
    Reminder disabled = reminder(Period::Weekly, dayNumber(2025, 6, 2), 0);
    disabled.enabled = 0;
    table.append(disabled);
    table.append(reminder(Period::Monthly, dayNumber(2025, 1, 31), 3));  // June has no 31st: 31 July
    Reminder forced = reminder(Period::OnceOnly, dayNumber(2025, 6, 1), 0);
    forced.forceDealWith = 1;
    forced.pendingDealWith = 1;
    table.append(forced);                                                // overdue, still shown
    table.append(reminder(Period::Yearly, dayNumber(2003, 12, 25), 9));  // not due
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, file, files, dialogs));
    const std::string before = testing::readFile(file);

    const std::string data = "--data " + testing::quotedarg(file) + " ";
    EXPECT_EQ(testing::runCli(folder, data + "next --date 2025-06-09").out,
              "1\t1\t2025-06-09\t1\n"
              "2\t1\t2025-06-12\t0\n"
              "3\t0\t-\t-\n"
              "4\t0\t2025-07-31\t-\n"
              "5\t1\t2025-06-01\t0\n"
              "6\t0\t2025-12-25\t-\n");
    EXPECT_EQ(testing::readFile(file), before);
    const testing::CliResult wrongDate = testing::runCli(folder, data + "next --date 2025-13-01");
    EXPECT_EQ(wrongDate.out, "");
    EXPECT_EQ(wrongDate.err, "quillory-cli: next --date wants YYYY-MM-DD, not 2025-13-01\n");
}

// --json answers the same questions: one object per line of the text form, with null
// where a line has "-".
TEST(NextCommand, JsonHasTheFieldsOfEveryLine) {
    testing::TempFolder folder;
    const auto file = folder / "reminders.dat";
    ReminderTable table;
    table.append(reminder(Period::Weekly, dayNumber(2025, 6, 2), 0));
    table.append(reminder(Period::Monthly, dayNumber(2025, 1, 12), 3));
    Reminder disabled = reminder(Period::Monthly, dayNumber(2025, 1, 31), 3);
    disabled.enabled = 0;
    table.append(disabled);
    table.append(reminder(Period::Yearly, dayNumber(2003, 12, 25), 9));
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    ASSERT_TRUE(writeFile(table, file, files, dialogs));

    const std::string next = "--data " + testing::quotedarg(file) + " next --date 2025-06-09";
    const testing::CliResult json = testing::runCli(folder, next + " --json");
    ASSERT_EQ(json.status, 0) << json.err;
    const auto answers = nlohmann::json::parse(json.out);
    std::istringstream lines(testing::runCli(folder, next).out);
    auto asField = [](const nlohmann::json& value) {
        return value.is_null()      ? std::string("-")
               : value.is_boolean() ? std::to_string(value.get<bool>())
                                    : value.get<std::string>();
    };
    std::size_t k = 0;
    for (std::string line; std::getline(lines, line); ++k) {
        ASSERT_LT(k, answers.size()) << json.out;
        const auto& a = answers[k];
        EXPECT_EQ(a.size(), 4u);
        EXPECT_EQ(std::to_string(a["index"].get<int>()) + "\t" + asField(a["answer"]) + "\t" +
                      asField(a["nextduedate"]) + "\t" + asField(a["dueonday"]),
                  line);
    }
    EXPECT_EQ(k, 4u);
    EXPECT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[2],
              nlohmann::json::parse(R"({"index":3,"answer":false,"nextduedate":null,"dueonday":null})"));
}

}  // namespace
}  // namespace quillory
