// quillory-cli next, run as a process on a data file written for the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "store/datafile.h"
#include "store/dates.h"
#include "support/scripted_dialogs.h"

namespace quillory {
namespace {

std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[512];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
    return out;
}

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

treminder reminder(tperiod kind, int start, int notice) {
    treminder r{};
    setfieldtext(r.name, "r");
    r.date = start;
    r.period = static_cast<std::uint8_t>(kind);
    r.noticedays = notice;
    r.enabled = 1;
    return r;
}

TEST(NextCommand, OneLinePerReminderAndNothingWritten) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("quillory-next-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "reminders.dat";

    ReminderTable table;
    table.append(reminder(tperiod::weekly, daynumber(2025, 6, 2), 0));    // due on the day
    table.append(reminder(tperiod::monthly, daynumber(2025, 1, 12), 3));  // due in 3 days
    treminder disabled = reminder(tperiod::weekly, daynumber(2025, 6, 2), 0);
    disabled.enabled = 0;
    table.append(disabled);
    table.append(reminder(tperiod::monthly, daynumber(2025, 1, 31), 3));  // 31 April: no occurrence
    treminder forced = reminder(tperiod::onceonly, daynumber(2025, 6, 1), 0);
    forced.forcedealwith = 1;
    forced.pendingdealwith = 1;
    table.append(forced);                                                 // overdue, still shown
    table.append(reminder(tperiod::yearly, daynumber(2003, 12, 25), 9));  // not due
    testing::ScriptedDialogs dialogs;
    ASSERT_TRUE(writefile(table, file, dialogs));
    const std::string before = contents(file);

    const std::string cli = QUILLORY_CLI_PATH;
    EXPECT_EQ(run(cli + " --data " + file.string() + " next --date 2025-06-09"),
              "1\t1\t2025-06-09\t1\n"
              "2\t1\t2025-06-12\t0\n"
              "3\t0\t-\t-\n"
              "4\t0\t-\t-\n"
              "5\t1\t2025-06-01\t0\n"
              "6\t0\t2025-12-25\t-\n");
    EXPECT_EQ(contents(file), before);
    EXPECT_EQ(run(cli + " --data " + file.string() + " next --date 2025-13-01 2>&1"),
              "quillory-cli: next --date wants YYYY-MM-DD, not 2025-13-01\n");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quillory
