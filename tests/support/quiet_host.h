// The main window's host of the tests: it lets the window close, counts the ends asked for, and
// hands the window the program's own services over the freedesktop folders (which the tests point
// at temporary ones).
#pragma once

#include "desktop/windows/mainwindow.h"
#include "platform/datafolders.h"
#include "support/program_services.h"

namespace quillory::testing {

class QuietHost final : public MainWindowHost {
public:
    QuietHost() = default;
    // The pop-ups and links sound and open through these (fakes, say).
    QuietHost(SoundPlayer& sound, OpenAction& opener)
        : services_{folders_, kit_.autostart, kit_.dailyCheck, opener,
                    sound,    kit_.secrets,   kit_.notifier,   kit_.ical} {}

    bool okToQuit() override { return true; }
    void endProgram() override { ++ended; }
    const DesktopServices& services() const override { return services_; }
    int ended = 0;

private:
    EnvironmentFolders folders_;
    ProgramServices kit_;
    DesktopServices services_ = kit_.over(folders_);
};

}  // namespace quillory::testing
