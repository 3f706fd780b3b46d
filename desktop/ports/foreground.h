// The window in front: its rectangle on the screen, where the window system tells.
#pragma once

#include <optional>

#include "engine/check/fullscreen.h"

namespace quillory {

// The active window's rectangle in screen pixels on X11 (_NET_ACTIVE_WINDOW); nothing
// on other window systems (Wayland, offscreen) or when no window is active.
std::optional<ScreenRect> foregroundwindowrect();

// Whether the window in front covers the primary screen; false when that cannot be known.
bool fullScreenInFront();

}  // namespace quillory
