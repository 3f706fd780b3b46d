#include "platform/dailytimer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/ports/filereplace.h"
#include "platform/datafolders.h"

extern char** environ;

namespace quillory {

namespace fs = std::filesystem;

namespace {

// One argument of ExecStart: in double quotes, with C escapes for the quote and the backslash;
// "%" starts a specifier and "$" a variable, so both are doubled.
std::string execArgument(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '%' || c == '$') out += c;
        out += c;
    }
    return out + "\"";
}

bool removeUnit(const fs::path& unit) {
    std::error_code error;
    fs::remove(unit, error);
    return !error;
}

}  // namespace

fs::path userUnitFolder() {
    const fs::path config = configHome();
    return config.empty() ? config : config / "systemd" / "user";
}

std::string dailyServiceUnit(const fs::path& program) {
    return "[Unit]\n"
           "Description=Quillory: check the reminders\n"
           // The check shows windows: without a display (a session ended, a manager that lingers)
           // it is skipped rather than failed.
           "ConditionEnvironment=|DISPLAY\n"
           "ConditionEnvironment=|WAYLAND_DISPLAY\n"
           "\n"
           "[Service]\n"
           "Type=exec\n"
           "ExecStart=" +
           execArgument(program.string()) + " -c\n";
}

std::string dailyTimerUnit(std::string_view time) {
    return "[Unit]\n"
           "Description=Quillory: check the reminders every day\n"
           "\n"
           "[Timer]\n"
           "OnCalendar=*-*-* " +
           std::string(time) +
           ":00\n"
           "Persistent=true\n"
           "\n"
           "[Install]\n"
           "WantedBy=timers.target\n";
}

int runSystemctl(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{"systemctl", "--user"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Its words ("Created symlink ...", "Failed to connect to bus") are its own: the caller says
    // in one line what came of it.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int started = posix_spawnp(&child, "systemctl", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

DailyCheckOutcome SystemdDailyCheck::set(std::string_view time, const fs::path& program) {
    const fs::path folder = userUnitFolder();
    // The manager answers show-environment whenever it runs for this user; without it nothing
    // would ever start the timer, so nothing is written.
    if (folder.empty() || runSystemctl({"show-environment"}) != 0) return DailyCheckOutcome::NoUserManager;
    const fs::path service = folder / dailyServiceName;
    const fs::path timer = folder / dailyTimerName;
    const std::string timerName(dailyTimerName);

    if (time.empty()) {
        // Stopped first, so that the manager never holds a timer whose unit file is gone.
        std::error_code error;
        const bool present = fs::exists(timer, error) || fs::exists(service, error);
        if (present && runSystemctl({"disable", "--now", timerName}) != 0) return DailyCheckOutcome::Failed;
        if (!removeUnit(timer) || !removeUnit(service)) return DailyCheckOutcome::Failed;
        if (present) runSystemctl({"daemon-reload"});
        return DailyCheckOutcome::Done;
    }

    std::error_code error;
    fs::create_directories(folder, error);
    if (!files_.replace(service, dailyServiceUnit(program)) || !files_.replace(timer, dailyTimerUnit(time)))
        return DailyCheckOutcome::Failed;
    if (runSystemctl({"daemon-reload"}) != 0 || runSystemctl({"enable", "--now", timerName}) != 0)
        return DailyCheckOutcome::Failed;
    return DailyCheckOutcome::Done;
}

}  // namespace quillory
