// The window in front: its rectangle on the screen, where the window system tells; and bringing a
// window of the program's own to the front.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/check/fullscreen.h"

class QWidget;

namespace quillory {

// The active window's rectangle in screen pixels on X11 (_NET_ACTIVE_WINDOW); nothing
// on other window systems (Wayland, offscreen) or when no window is active.
std::optional<ScreenRect> foregroundwindowrect();

// Whether the window in front covers its monitor; false when that cannot be known.
bool fullScreenInFront();

// fullScreenInFront for a check that waits: once a full-screen window was seen in front, a window
// of Quillory's own taking the front (another start's message) does not end the wait; the
// full-screen window is then looked at instead, until it is closed or no longer covers its monitor.
class FullScreenWatch {
public:
    bool operator()();

private:
    std::uint32_t seen_ = 0;  // the full-screen window last seen in front, 0 for none
};

// Brings one of the program's windows to the user: out of its minimized state, onto the current
// desktop, raised and active.
void bringToFront(QWidget* window);

}  // namespace quillory
