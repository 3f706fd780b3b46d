#include "desktop/widgets/designscale.h"

#include <QVariant>
#include <QWidget>
#include <cassert>
#include <cmath>

namespace quillory {

namespace {

constexpr const char* zoomProperty = "quilloryDesignZoom";

}  // namespace

int designPixels(const QWidget* widget, int designSize) {
    const int dpi = widget != nullptr ? widget->logicalDpiX() : 96;
    double zoom = 1.0;
    if (widget != nullptr)
        if (const QVariant z = widget->window()->property(zoomProperty); z.isValid()) zoom = z.toDouble();
    return static_cast<int>(std::lround(designSize * dpi / 120.0 * zoom));
}

void setDesignZoom(QWidget* window, double zoom) {
    assert(window != nullptr && window->isWindow() && zoom > 0.0 && zoom <= 1.0);
    window->setProperty(zoomProperty, zoom);
}

}  // namespace quillory
