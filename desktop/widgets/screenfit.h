// Keeping a top-level window whole on its screen, and a pop-up whole inside its window.
#pragma once

#include <QPoint>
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

// The top left corner for a pop-up of size popup that opens under anchor, left edges aligned (anchor
// is empty for a click: the pop-up then opens at the point), kept inside area: where it would stand
// out it turns to the other side of the anchor, then moves in; larger than area, it starts at area's
// left or top. Under Wayland a program does not know where its window is on the screen, so the
// screen's edges cannot place a pop-up; its window's rectangle is on screen on every platform.
QPoint popupPosition(const QRect& anchor, QSize popup, const QRect& area);

}  // namespace quillory
