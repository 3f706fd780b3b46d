#include "platform/dailytimer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/durablefile.h"
#include "support/standin_systemctl.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

namespace fs = std::filesystem;

using testing::readFile;

// Replaces through the durable write and counts the files it was asked to replace.
class CountingReplacer final : public FileReplacer {
public:
    bool replace(const fs::path& path, std::string_view bytes) override {
        replaced.push_back(path.filename().string());
        return !refuse && DurableFileReplacer().replace(path, bytes);
    }
    std::vector<std::string> replaced;
    bool refuse = false;
};

class DailyTimer : public ::testing::Test {
protected:
    testing::TempFolder temp;
    testing::StandInSystemctl systemctl{temp.path()};
    CountingReplacer files;
    SystemdDailyCheck timer{files};
};

TEST_F(DailyTimer, OnWritesBothUnitsAndEnablesTheTimerOffDisablesItAndRemovesThem) {
    const fs::path program = "/opt/My Quillory/100%$/quillory";
    ASSERT_EQ(timer.set("07:30", program), DailyCheckOutcome::Done);
    EXPECT_EQ(systemctl.calls(),
              "--user show-environment\n--user daemon-reload\n--user enable --now quillory-check.timer\n");
    EXPECT_EQ(files.replaced, (std::vector<std::string>{"quillory-check.service", "quillory-check.timer"}));
    const std::string service = readFile(systemctl.units() / "quillory-check.service");
    const std::string unit = readFile(systemctl.units() / "quillory-check.timer");
    // Blanks kept inside the quotes, "%" and "$" doubled so that systemd takes them literally.
    EXPECT_NE(service.find("\nExecStart=\"/opt/My Quillory/100%%$$/quillory\" -c\n"), std::string::npos)
        << service;
    EXPECT_NE(unit.find("\nOnCalendar=*-*-* 07:30:00\n"), std::string::npos) << unit;
    EXPECT_NE(unit.find("\nPersistent=true\n"), std::string::npos);
    EXPECT_NE(unit.find("[Install]\nWantedBy=timers.target\n"), std::string::npos);

    // Another time replaces the timer in place.
    ASSERT_EQ(timer.set("21:05", program), DailyCheckOutcome::Done);
    EXPECT_NE(readFile(systemctl.units() / "quillory-check.timer").find("OnCalendar=*-*-* 21:05:00"),
              std::string::npos);
    systemctl.calls();

    ASSERT_EQ(timer.set("", program), DailyCheckOutcome::Done);
    EXPECT_EQ(systemctl.calls(),
              "--user show-environment\n--user disable --now quillory-check.timer\n--user daemon-reload\n");
    EXPECT_FALSE(fs::exists(systemctl.units() / "quillory-check.service"));
    EXPECT_FALSE(fs::exists(systemctl.units() / "quillory-check.timer"));
}

TEST_F(DailyTimer, WithoutAUserManagerNothingIsWrittenAndAFailedWriteEnablesNothing) {
    systemctl.managerRuns(false);
    EXPECT_EQ(timer.set("07:30", "/usr/bin/quillory"), DailyCheckOutcome::NoUserManager);
    EXPECT_EQ(systemctl.calls(), "--user show-environment\n");
    EXPECT_TRUE(files.replaced.empty());
    EXPECT_FALSE(fs::exists(systemctl.units()));

    // No systemctl at all is the same.
    ::setenv("PATH", (temp.path() / "nothing-here").c_str(), 1);
    EXPECT_EQ(timer.set("07:30", "/usr/bin/quillory"), DailyCheckOutcome::NoUserManager);

    testing::StandInSystemctl again{temp.path() / "again"};
    files.refuse = true;
    EXPECT_EQ(timer.set("07:30", "/usr/bin/quillory"), DailyCheckOutcome::Failed);
    EXPECT_EQ(again.calls(), "--user show-environment\n");
}

// systemd itself reads the units as written: a bad key or a calendar it cannot parse fails here.
TEST_F(DailyTimer, SystemdAcceptsTheUnits) {
    ASSERT_EQ(timer.set("00:00", "/bin/true"), DailyCheckOutcome::Done);
    const fs::path out = temp.path() / "verify.txt";
    const std::string command =
        "systemd-analyze verify --man=no '" + (systemctl.units() / "quillory-check.timer").string() + "' '" +
        (systemctl.units() / "quillory-check.service").string() + "' >'" + out.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << readFile(out);
    EXPECT_EQ(readFile(out), "");
}

}  // namespace
}  // namespace quillory
