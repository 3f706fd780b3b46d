#include "desktop/widgets/designscale.h"

#include <QWidget>
#include <cmath>

namespace quillory {

int designPixels(const QWidget* widget, int designSize) {
    const int dpi = widget != nullptr ? widget->logicalDpiX() : 96;
    return static_cast<int>(std::lround(designSize * dpi / 120.0));
}

}  // namespace quillory
