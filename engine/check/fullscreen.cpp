#include "engine/check/fullscreen.h"

namespace quillory {

bool coversScreen(const ScreenRect& window, int screenWidth, int screenHeight) {
    return window.top < 10 && window.left < 10 && window.right > screenWidth - 10 &&
           window.bottom > screenHeight - 10;
}

}  // namespace quillory
