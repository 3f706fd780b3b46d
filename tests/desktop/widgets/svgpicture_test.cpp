// The main window's picture, drawn through Qt's SVG image plugin: the same pixels as the SVG renderer
// gives when it paints the drawing stretched over a transparent pixmap of the picture's box.
#include "desktop/widgets/svgpicture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <memory>

#include "desktop/windows/mainwindow.h"
#include "support/controls.h"
#include "support/quiet_host.h"
#include "support/state_fixture.h"

namespace quillory {
namespace {

const QString drawing = QStringLiteral(":/images/fingerstring.svg");

QImage rendered(QSize size, qreal ratio) {
    QSvgRenderer renderer(drawing);
    QPixmap pixmap((QSizeF(size) * ratio).toSize());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    return pixmap.toImage();
}

TEST(SvgPicture, GivesTheRenderersPixelsAtEachRatioAndSize) {
    struct Case {
        QSize size;
        qreal ratio;
    };
    // The picture's box at 96 and 120 dots per inch, and one out of the drawing's proportions.
    for (const Case c : {Case{{58, 51}, 1}, Case{{58, 51}, 1.25}, Case{{58, 51}, 1.5}, Case{{58, 51}, 2},
                         Case{{72, 64}, 1}, Case{{72, 64}, 1.75}, Case{{90, 40}, 3}}) {
        SCOPED_TRACE(::testing::Message() << c.size.width() << "x" << c.size.height() << " at " << c.ratio);
        const QPixmap picture = svgPicture(drawing, c.size, c.ratio);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.devicePixelRatio(), c.ratio);
        EXPECT_EQ(picture.deviceIndependentSize().toSize(), c.size);
        const QImage expected = rendered(c.size, c.ratio);
        const QImage got = picture.toImage().convertToFormat(expected.format());
        ASSERT_EQ(got.size(), expected.size());
        EXPECT_TRUE(got == expected);
    }
    EXPECT_TRUE(svgPicture(QStringLiteral(":/images/nonexistent.svg"), {58, 51}, 1).isNull());
}

using testing::QuietHost;

TEST(SvgPicture, TheMainWindowShowsItInItsPictureBox) {
    testing::StateStoreFixture f;
    QuietHost host;
    const auto form = std::make_unique<MainWindow>(f.state, host);
    const QPixmap shown = testing::control<QLabel>(*form, "picture")->pixmap();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.deviceIndependentSize().toSize(), testing::control<QLabel>(*form, "picture")->size());
    EXPECT_TRUE(shown.toImage() == svgPicture(drawing, testing::control<QLabel>(*form, "picture")->size(),
                                              form->devicePixelRatioF())
                                       .toImage());
}

}  // namespace
}  // namespace quillory
