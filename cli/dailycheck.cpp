// daily-check: the check again every day, as the Options dialog sets it.
#include <memory>

#include "cli/cli.h"
#include "engine/language/translation.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"
#include "engine/settings/storedsettings.h"
#include "platform/dailytimer.h"
#include "platform/durablefile.h"
#include "platform/inifile.h"

namespace quillory::cli {

namespace {

struct DailyCheckOptions {
    std::string at;
    bool off = false;
    bool show = false;
};

// Whether "HH:MM" lies before the time of day of now.
bool passedToday(const std::string& time, double now) {
    const int minutes = std::stoi(time.substr(0, 2)) * 60 + std::stoi(time.substr(3, 2));
    return minutes < static_cast<int>((now - wholeDay(now)) * 24 * 60);
}

// --show prints the stored time or "off". --at and --off change the timer first and store the
// choice only once the service manager took it, so the two never disagree.
int runDailyCheck(Context& context, const DailyCheckOptions& options) {
    readStoredSettings(context.settingsStore, context.settings, context.placement, noScreen);
    if (options.show) {
        context.out << (context.settings.dailyCheck.empty() ? "off" : context.settings.dailyCheck) << "\n";
        return 0;
    }
    const std::string time = options.off ? std::string() : options.at;
    DurableFileReplacer files;
    SystemdDailyCheck timer(files);
    switch (timer.set(time, context.exeFolder / "quillory")) {
        case DailyCheckOutcome::NoUserManager:
            context.err << "quillory-cli: " << translate(noUserManagerText) << "\n";
            return dailyCheckStatus;
        case DailyCheckOutcome::Failed:
            context.err << "quillory-cli: " << translate(dailyCheckFailedText) << "\n";
            return dailyCheckStatus;
        case DailyCheckOutcome::Done:
            break;
    }
    if (!writeIniText(context.settingsFile, "DailyCheck", time, files)) {
        context.err << "quillory-cli: "
                    << fillText(translate("quillory-cli", "cannot write %1"),
                                {pathText(context.settingsFile)})
                    << "\n";
        return 3;
    }
    // The timer catches up a time it missed: one already past today runs a check straight away.
    if (!time.empty() && passedToday(time, context.clock.now()))
        context.out << fillText(translate("quillory-cli",
                                          "%1 has passed today: a check may run now, then every day at %1"),
                                {time})
                    << "\n";
    return 0;
}

}  // namespace

Run addDailyCheck(CLI::App& command) {
    auto options = std::make_shared<DailyCheckOptions>();
    const CLI::Validator time(
        [](std::string& text) {
            return isDailyCheckTime(text) ? std::string()
                                          : std::string(translate("quillory-cli", "not HH:MM"));
        },
        "");
    CLI::Option* at =
        command.add_option("--at", options->at, translate("quillory-cli", "check every day at this time"))
            ->type_name("HH:MM")
            ->check(refusedWith(time, [](const std::string& text) {
                return fillText(
                    translate("quillory-cli", "daily-check --at wants HH:MM (00:00 to 23:59), not %1"),
                    {text.empty() ? std::string(translate("quillory-cli", "an empty text")) : text});
            }));
    CLI::Option* off =
        command.add_flag("--off", options->off, translate("quillory-cli", "stop checking every day"));
    // Translators: "off" is what --show prints, in English for scripts.
    CLI::Option* show = command.add_flag(
        "--show", options->show, translate("quillory-cli", "print the time of the daily check, or off"));
    at->excludes(off)->excludes(show);
    off->excludes(show);
    command.require_option(1);
    return [options](Context& context) { return runDailyCheck(context, *options); };
}

}  // namespace quillory::cli
