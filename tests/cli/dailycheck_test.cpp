// quillory-cli daily-check: the timer through the stand-in systemctl, the choice in the settings file.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/record/dates.h"
#include "platform/inifile.h"
#include "platform/lockfile.h"
#include "platform/systemclock.h"
#include "support/runcli.h"
#include "support/standin_systemctl.h"

namespace quillory {
namespace {

namespace fs = std::filesystem;

using testing::readFile;
using testing::runCli;

class CliDailyCheck : public ::testing::Test {
protected:
    testing::TempFolder temp;
    testing::StandInSystemctl systemctl{temp.path()};
    const fs::path settings = temp / "config" / "Brenvolt" / "Quillory.ini";
};

TEST_F(CliDailyCheck, AtOffAndShowKeepTheTimerAndTheSettingsTogether) {
    // Values of the desktop program's own stay as they are.
    fs::create_directories(settings.parent_path());
    testing::writeBytes(settings, "[General]\nx=1\n\n[SOFTWARE]\nBrenvolt\\Quillory\\UseList=0\n");
    EXPECT_EQ(runCli(temp, "daily-check --show").out, "off\n");

    const testing::CliResult on = runCli(temp, "daily-check --at 06:45");
    ASSERT_EQ(on.status, 0) << on.err;
    EXPECT_EQ(on.err, "");  // systemctl's own words stay off the terminal
    EXPECT_EQ(systemctl.calls(),
              "--user show-environment\n--user daemon-reload\n--user enable --now quillory-check.timer\n");
    // The service starts the desktop program beside quillory-cli.
    EXPECT_NE(readFile(systemctl.units() / "quillory-check.service")
                  .find("ExecStart=\"" + (fs::path(QUILLORY_CLI_PATH).parent_path() / "quillory").string() +
                        "\" -c\n"),
              std::string::npos);
    EXPECT_EQ(runCli(temp, "daily-check --show").out, "06:45\n");
    const IniFileReader stored(settings);
    EXPECT_EQ(stored.readText("UseList"), "0");
    EXPECT_EQ(readFile(settings).substr(0, 14), "[General]\nx=1\n");

    // A time already past today is caught up at once by the timer, and the command says so. The times
    // are taken around the moment the test runs (a minute before it, two after), so that it holds at any
    // hour; next to midnight the side that would cross it is left out.
    const auto clockTime = [](int minutes) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
        return std::string(text);
    };
    const double now = SystemClock().now();
    // The minute of the day; a whole minute's fraction of a day is no exact double.
    const int minute = static_cast<int>(std::floor((now - wholeDay(now)) * 24 * 60 + 1e-6));
    if (minute >= 1) {
        const std::string before = clockTime(minute - 1);
        EXPECT_EQ(runCli(temp, "daily-check --at " + before).out,
                  before + " has passed today: a check may run now, then every day at " + before + "\n");
    }
    if (minute <= 23 * 60 + 56) {
        EXPECT_EQ(runCli(temp, "daily-check --at " + clockTime(minute + 2)).out, "");
    }

    ASSERT_EQ(runCli(temp, "daily-check --off").status, 0);
    EXPECT_EQ(runCli(temp, "daily-check --show").out, "off\n");
    EXPECT_FALSE(fs::exists(systemctl.units() / "quillory-check.timer"));
    EXPECT_EQ(IniFileReader(settings).readText("DailyCheck"), "");
}

TEST_F(CliDailyCheck, NoUserManagerAndBadTimesAreRefusedAndNothingIsStored) {
    systemctl.managerRuns(false);
    const testing::CliResult refused = runCli(temp, "daily-check --at 06:45");
    EXPECT_EQ(refused.status, 6);
    EXPECT_EQ(refused.err,
              "quillory-cli: Quillory cannot check every day here: no systemd user session was found.\n");
    EXPECT_FALSE(fs::exists(settings));
    EXPECT_EQ(systemctl.calls(), "--user show-environment\n");

    systemctl.managerRuns(true);
    for (const char* arguments :
         {"daily-check --at 24:00", "daily-check --at 6:45", "daily-check", "daily-check --at 06:45 --off"}) {
        const testing::CliResult bad = runCli(temp, arguments);
        EXPECT_EQ(bad.status, 1) << arguments;
        EXPECT_NE(bad.err, "") << arguments;
    }
    EXPECT_EQ(runCli(temp, "daily-check --at 24:00").err,
              "quillory-cli: daily-check --at wants HH:MM (00:00 to 23:59), not 24:00\n");
    EXPECT_EQ(runCli(temp, "daily-check --at ''").err,
              "quillory-cli: daily-check --at wants HH:MM (00:00 to 23:59), not an empty text\n");
    EXPECT_EQ(systemctl.calls(), "");
}

// The desktop program writes the settings file holding its lock (QSettings' FILE.lock): the
// command waits for it rather than writing at the same moment.
TEST_F(CliDailyCheck, TheSettingsFileIsWrittenOnlyOnceItsLockIsFree) {
    fs::create_directories(settings.parent_path());
    auto held = std::make_unique<LockFile>(settings.string() + ".lock");
    ASSERT_TRUE(held->tryLock("1\nquillory\nhost\n"));
    std::thread release([&held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        held.reset();
    });
    const auto started = std::chrono::steady_clock::now();
    const testing::CliResult on = runCli(temp, "daily-check --at 06:45");
    release.join();
    EXPECT_EQ(on.status, 0) << on.err;
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
    EXPECT_EQ(IniFileReader(settings).readText("DailyCheck"), "06:45");
    EXPECT_FALSE(fs::exists(settings.string() + ".lock"));
}

}  // namespace
}  // namespace quillory
