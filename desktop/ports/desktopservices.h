// The platform services the desktop program's windows use. main() makes each of them once (the
// tests' hosts make their own) and hands them down; no window builds one.
#pragma once

namespace quillory {

class AutostartEntries;
class DesktopNotifier;
class DailyCheckTimer;
class IcalCommands;
class OpenAction;
class SecretStore;
class SoundPlayer;
class SpecialFolders;

struct DesktopServices {
    const SpecialFolders& folders;  // where the data file may live, which the Options command moves between
    AutostartEntries& autostart;    // the log-on entries of the check
    DailyCheckTimer& dailyCheck;    // the check again every day
    OpenAction& opener;             // web addresses, files, e-mail addresses and the pages
    SoundPlayer& sound;             // the bell and the alarm of the pop-ups
    SecretStore& secrets;           // the calendar server's password
    DesktopNotifier& notifier;      // the desktop notification of a check that finds reminders due
    IcalCommands& ical;             // the iCalendar commands and the calendar server, through the module
};

}  // namespace quillory
