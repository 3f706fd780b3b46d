#include "desktop/widgets/linklabel.h"

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QTest>
#include <QWidget>

#include "support/popup_fixture.h"

namespace quillory {
namespace {

void enter(QWidget* w) {
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(w, &event);
}

void leave(QWidget* w) {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(w, &event);
}

TEST(urlLabel, HoverUnderlinesAndRecoloursThenRestores) {
    testing::RecordingOpen opener;
    LinkLabel label(nullptr, opener);
    EXPECT_EQ(label.fontColor(), QColor(56, 121, 190));
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    enter(&label);
    EXPECT_TRUE(label.font().underline());
    EXPECT_EQ(label.fontColor(), QColor(Qt::red));
    leave(&label);
    EXPECT_FALSE(label.font().underline());
    EXPECT_EQ(label.fontColor(), QColor(56, 121, 190));

    label.setColorChange(false);
    enter(&label);
    EXPECT_TRUE(label.font().underline());
    EXPECT_EQ(label.fontColor(), QColor(56, 121, 190));
}

TEST(urlLabel, SettingTheUrlFillsAnEmptyCaptionOnly) {
    testing::RecordingOpen opener;
    LinkLabel label(nullptr, opener);
    label.setObjectName("homepage");
    label.setText("homepage");
    label.setUrl("http://example.com");
    EXPECT_EQ(label.text().toStdString(), "http://example.com");
    label.setText("Visit us");
    label.setUrl("http://example.org");
    EXPECT_EQ(label.text().toStdString(), "Visit us");
}

TEST(urlLabel, ClickRunsTheHandlerThenOpensTheMailWithItsSubject) {
    testing::RecordingOpen opener;
    LinkLabel label(nullptr, opener);
    label.setText("Write to us");
    label.setEmailAddress("help@example.org");
    label.setEmailSubject("Quillory question");
    label.setUrl("http://example.com");
    std::size_t openedAtClicked = 99;
    QObject::connect(&label, &LinkLabel::clicked, [&] { openedAtClicked = opener.opened.size(); });
    label.resize(100, 20);
    label.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_EQ(openedAtClicked, 0u);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0].target, "mailto:help@example.org?subject=Quillory question");
}

}  // namespace
}  // namespace quillory
