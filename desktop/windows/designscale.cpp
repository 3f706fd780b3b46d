#include "desktop/windows/designscale.h"

#include <QWidget>
#include <cmath>

namespace quillory {

int designpixels(const QWidget* widget, int designsize) {
    const int dpi = widget != nullptr ? widget->logicalDpiX() : 96;
    return static_cast<int>(std::lround(designsize * dpi / 120.0));
}

}  // namespace quillory
