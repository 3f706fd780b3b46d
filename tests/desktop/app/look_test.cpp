#include "desktop/app/look.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QIcon>
#include <QMainWindow>
#include <QPalette>
#include <QStyle>
#include <QTest>

namespace quillory {
namespace {

// The look is the whole application's: put back what the other tests run with.
class Look : public ::testing::Test {
protected:
    ~Look() override {
        QApplication::setStyle(style_);
        QApplication::setPalette(palette_);
        QApplication::setFont(font_);
    }

private:
    const QString style_ = QApplication::style()->name();
    const QPalette palette_ = QApplication::palette();
    const QFont font_ = QApplication::font();
};

TEST_F(Look, FusionWithOurPaletteAndTheNamedFontsMappedToInstalledLookAlikes) {
    applyLook();
    EXPECT_EQ(QApplication::style()->name(), "fusion");
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), quilloryPalette().color(QPalette::Window));
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight),
              quilloryPalette().color(QPalette::Highlight));
    EXPECT_EQ(QApplication::font().family(), "Segoe UI");

    // The packages of the set-up provide the first choice of each.
    const struct {
        const char* asked;
        const char* given;
    } cases[] = {
        {"Segoe UI", "Liberation Sans"},
        {"Tahoma", "Liberation Sans"},
        {"Arial", "Liberation Sans"},
        {"Ms Sans Serif", "Liberation Sans"},
        {"Consolas", "Liberation Mono"},
        {"Courier New", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(c.asked))).family(), c.given) << c.asked;
}

// Records whether the window had its icon when it was shown.
class IconAtShow : public QDialog {
public:
    bool hadIcon = false;

protected:
    void showEvent(QShowEvent* event) override {
        hadIcon = !windowIcon().isNull();
        QDialog::showEvent(event);
    }
};

TEST(WindowIcon, SetBeforeTheFirstWindowShowsAndNotEarlier) {
    const QIcon before = QApplication::windowIcon();
    QApplication::setWindowIcon(QIcon());
    applyWindowIconBeforeFirstWindow();
    QWidget never;  // made, never shown: no icon yet
    QCoreApplication::processEvents();
    EXPECT_TRUE(QApplication::windowIcon().isNull());

    IconAtShow window;
    window.show();
    EXPECT_TRUE(window.hadIcon);
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    window.hide();
    QApplication::setWindowIcon(before);
}

// The main window's contents come first: its icon follows its first paint, once that is on the screen.
class IconAtPaint : public QMainWindow {
public:
    int paints = 0;
    bool hadIconAtShow = true, hadIconAtFirstPaint = true;

protected:
    void showEvent(QShowEvent* event) override {
        hadIconAtShow = !QApplication::windowIcon().isNull();
        QMainWindow::showEvent(event);
    }
    void paintEvent(QPaintEvent* event) override {
        if (paints++ == 0) hadIconAtFirstPaint = !QApplication::windowIcon().isNull();
        QMainWindow::paintEvent(event);
    }
};

TEST(WindowIcon, TheMainWindowsFollowsItsFirstPaint) {
    const QIcon before = QApplication::windowIcon();
    QApplication::setWindowIcon(QIcon());
    applyWindowIconBeforeFirstWindow();
    IconAtPaint window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.paints > 0; }));
    EXPECT_FALSE(window.hadIconAtShow);
    EXPECT_FALSE(window.hadIconAtFirstPaint);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::windowIcon().isNull(); }));
    window.hide();
    QApplication::setWindowIcon(before);
}

}  // namespace
}  // namespace quillory
