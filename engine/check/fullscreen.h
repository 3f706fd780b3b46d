// Whether the window in front covers the screen: a check waits while a
// full-screen application is in front.
#pragma once

#include <vector>

namespace quillory {

// A window's rectangle in screen pixels; right and bottom lie just outside it.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// True when the rectangle reaches within 10 pixels of every edge of a screen of that size.
bool coversScreen(const ScreenRect& window, int screenWidth, int screenHeight);

// True when the window covers the monitor that holds its centre (monitors in the same
// coordinates as the window): a full-screen application on any monitor counts.
bool coversItsMonitor(const ScreenRect& window, const std::vector<ScreenRect>& monitors);

}  // namespace quillory
