// The font configuration read on a second thread while the program connects to the display.
#pragma once

#include <thread>

namespace quillory {

// Reading the system's font configuration and font list takes several milliseconds, and the first
// text of the main window waits for it; making the display connection is mostly waiting. Started
// before the QApplication and joined once it stands, the reading overlaps the waiting. Qt's own
// first use of the configuration then finds it ready.
class FontConfigWarmup {
public:
    FontConfigWarmup();
    ~FontConfigWarmup();
    FontConfigWarmup(const FontConfigWarmup&) = delete;
    FontConfigWarmup& operator=(const FontConfigWarmup&) = delete;

    // Waits for the reading to end; before anything of Qt reads the configuration itself, or it
    // reads it a second time.
    void join();

private:
    std::thread reader_;
};

}  // namespace quillory
