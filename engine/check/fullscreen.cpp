#include "engine/check/fullscreen.h"

namespace quillory {

bool coversScreen(const ScreenRect& window, int screenWidth, int screenHeight) {
    return window.top < 10 && window.left < 10 && window.right > screenWidth - 10 &&
           window.bottom > screenHeight - 10;
}

bool coversItsMonitor(const ScreenRect& window, const std::vector<ScreenRect>& monitors) {
    const int x = window.left + (window.right - window.left) / 2;
    const int y = window.top + (window.bottom - window.top) / 2;
    for (const ScreenRect& m : monitors) {
        if (x < m.left || x >= m.right || y < m.top || y >= m.bottom) continue;
        const ScreenRect relative{window.left - m.left, window.top - m.top, window.right - m.left,
                                  window.bottom - m.top};
        return coversScreen(relative, m.right - m.left, m.bottom - m.top);
    }
    return false;
}

}  // namespace quillory
