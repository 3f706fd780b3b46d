#include "engine/check/listwindowsizes.h"

#include <cmath>

namespace quillory::listWindow {

namespace {

int roundHalfEven(double x) {
    return static_cast<int>(std::nearbyint(x));
}

}  // namespace

int height(int numDue) {
    const int h = (numDue + 1) * (rowHeight + 1) + 130;
    return h < minimumHeight ? minimumHeight : h;
}

Point placement(Size screen, Size window, Corner corner) {
    if (corner == Corner::BottomRight)
        return {screen.width - window.width - 40, screen.height - window.height - 40};
    return {(screen.width - window.width) / 2, (screen.height - window.height) / 2};
}

std::array<int, 4> columnWidths(int gridWidth, int scrollAllowance) {
    const int c1 = roundHalfEven(gridWidth * 0.37);
    const int c2 = roundHalfEven(gridWidth * 0.08);
    const int c3 = roundHalfEven(gridWidth * 0.12);
    return {gridWidth - (c1 + c2 + c3) - scrollAllowance, c1, c2, c3};
}

}  // namespace quillory::listWindow
