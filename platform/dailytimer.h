// The daily check as two systemd user units in $XDG_CONFIG_HOME/systemd/user (default
// ~/.config/systemd/user): quillory-check.service starts the program in check mode and
// quillory-check.timer starts the service every day at the chosen time, catching up a time
// missed while the machine slept. systemctl is found on PATH.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ports/dailycheck.h"

namespace quillory {

class FileReplacer;

inline constexpr std::string_view dailyServiceName = "quillory-check.service";
inline constexpr std::string_view dailyTimerName = "quillory-check.timer";

// Where the user's units live; empty when neither XDG_CONFIG_HOME nor HOME is an absolute path.
std::filesystem::path userUnitFolder();

// The units' texts: the service runs program with -c, the timer fires daily at time ("HH:MM").
std::string dailyServiceUnit(const std::filesystem::path& program);
std::string dailyTimerUnit(std::string_view time);

// Runs "systemctl --user" with arguments and waits for it; its exit status, or -1 when it could
// not be started (no systemctl on PATH). Its standard output and error are thrown away.
int runSystemctl(const std::vector<std::string>& arguments);

class SystemdDailyCheck final : public DailyCheckTimer {
public:
    explicit SystemdDailyCheck(FileReplacer& files) : files_(files) {}
    // On: the units written, the manager reloaded, the timer enabled and started.
    // Off: the timer disabled and stopped, the units removed, the manager reloaded.
    DailyCheckOutcome set(std::string_view time, const std::filesystem::path& program) override;

private:
    FileReplacer& files_;
};

}  // namespace quillory
