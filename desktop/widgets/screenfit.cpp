#include "desktop/widgets/screenfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace quillory {

QRect availableArea(const QWidget& window) {
    const QScreen* s = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    return s != nullptr ? s->availableGeometry() : QRect();
}

void keepInside(QWidget& window, const QRect& area, QSize minimum) {
    if (area.isEmpty()) return;
    // The placement is of the framed window.
    const QRect framed = window.frameGeometry();
    const QSize frame = framed.size() - window.size();
    const QSize room = (area.size() - frame).expandedTo(QSize(1, 1));
    window.setMinimumSize(minimum.boundedTo(room));
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(window.size().boundedTo(room));
    const QSize outer = window.size() + frame;
    const int left =
        std::clamp(framed.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
    const int top =
        std::clamp(framed.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    if (left != framed.x() || top != framed.y()) window.move(left, top);
}

namespace {

// One axis of popupPosition: the pop-up's start, given the anchor's start and end (one past it).
int popupStart(int anchorStart, int anchorEnd, int length, int areaStart, int areaEnd, bool below) {
    int start = below ? anchorEnd : anchorStart;
    if (start + length > areaEnd) start = (below ? anchorStart : anchorEnd) - length;
    return std::clamp(start, areaStart, std::max(areaStart, areaEnd - length));
}

}  // namespace

QPoint popupPosition(const QRect& anchor, QSize popup, const QRect& area) {
    if (area.isEmpty()) return QPoint(anchor.left(), anchor.bottom() + 1);
    return {
        popupStart(anchor.left(), anchor.right() + 1, popup.width(), area.left(), area.right() + 1, false),
        popupStart(anchor.top(), anchor.bottom() + 1, popup.height(), area.top(), area.bottom() + 1, true)};
}

}  // namespace quillory
