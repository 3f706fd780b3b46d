// The list window's numbers, in pixels at design size: its size for a number of
// due entries, where it is placed and how wide its columns are.
#pragma once

#include <array>

namespace quillory::listWindow {

constexpr int designWidth = 847;
constexpr int designHeight = 293;
constexpr int minimumHeight = 260;
constexpr int minimumWidth = 570;
constexpr int rowHeight = 22;

// (numDue + 1) rows of the grid's row height plus a line, and 130 for the rest, at least the minimum.
int height(int numDue);

struct Point {
    int left = 0;
    int top = 0;
};
struct Size {
    int width = 0;
    int height = 0;
};
enum class Corner { Centre, BottomRight };
// Centred on the screen, or 40 pixels in from its bottom right corner.
Point placement(Size screen, Size window, Corner corner);

// The four column widths for a grid width: 37%, 8% and 12% for the last three, the rest less 14 for the
// first.
std::array<int, 4> columnWidths(int gridWidth, int scrollAllowance = 14);

}  // namespace quillory::listWindow
