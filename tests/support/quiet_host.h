// The main window's host of the tests: it lets the window close and counts the ends asked for.
#pragma once

#include "desktop/windows/mainwindow.h"

namespace quillory::testing {

class QuietHost final : public MainWindowHost {
public:
    bool okToQuit() override { return true; }
    void endProgram() override { ++ended; }
    int ended = 0;
};

}  // namespace quillory::testing
