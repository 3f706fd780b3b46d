#include "desktop/widgets/screenfit.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

// A window's rectangle away from the screen's corner, a menu smaller than it and a click or a button
// near each of its edges: the menu opens at the click (under the button) where it fits, turns to the
// other side of it where it would stand out, and stays whole inside the window.
TEST(PopupPosition, AMenuStaysInsideTheWindowForAClickNearEachEdge) {
    const QRect window(300, 200, 900, 560);
    const QSize menu(250, 400);
    const QSize click(0, 0);
    struct Case {
        const char* where;
        QRect anchor;
        QPoint at;
    };
    const Case cases[] = {
        {"click in the middle", {QPoint(600, 300), click}, {600, 300}},
        {"click near the right edge", {QPoint(1190, 300), click}, {940, 300}},
        {"click near the left edge", {QPoint(305, 300), click}, {305, 300}},
        {"click near the bottom edge", {QPoint(600, 750), click}, {600, 350}},
        {"click near the top edge", {QPoint(600, 205), click}, {600, 205}},
        {"click near the bottom right corner", {QPoint(1195, 755), click}, {945, 355}},
        // Neither side of the click has room: moved in as far as it must.
        {"click mid-height in a low window", {QPoint(600, 500), click}, {600, 200}},
        {"under a button at the top right", {QPoint(1114, 200), QSize(64, 31)}, {928, 231}},
        {"under a button at the bottom left", {QPoint(310, 720), QSize(64, 31)}, {310, 320}},
    };
    for (const Case& c : cases) {
        const QPoint at = popupPosition(c.anchor, menu, window);
        EXPECT_EQ(at, c.at) << c.where << ": " << at.x() << "," << at.y();
        EXPECT_TRUE(window.contains(QRect(at, menu))) << c.where;
    }
}

TEST(PopupPosition, AMenuLargerThanTheWindowStartsAtItsTopLeftAndWithoutAWindowAtTheAnchor) {
    const QRect window(300, 200, 200, 150);
    EXPECT_EQ(popupPosition(QRect(QPoint(450, 300), QSize(0, 0)), QSize(250, 400), window), QPoint(300, 200));
    EXPECT_EQ(popupPosition(QRect(QPoint(450, 300), QSize(20, 10)), QSize(250, 400), QRect()),
              QPoint(450, 310));
}

}  // namespace
}  // namespace quillory
