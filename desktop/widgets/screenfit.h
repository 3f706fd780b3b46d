// Keeping a top-level window whole on its screen.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace quillory {

// The part of the window's screen that windows may use (the primary screen's before the window
// has one); empty where no screen is known.
QRect availableArea(const QWidget& window);

// Keeps window, with the window manager's frame once that is known, inside area: no larger than the
// area, its minimum no larger either (minimum where the area allows), moved in where it stands out.
void keepInside(QWidget& window, const QRect& area, QSize minimum);

}  // namespace quillory
