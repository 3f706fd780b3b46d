// Keys that went down before a pop-up showed do not act on it: a held Enter's repeats and the
// release of a key pressed elsewhere are dropped; a key pressed once the window is up works.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "desktop/check/reminderlistwindow.h"
#include "desktop/check/reminderwindow.h"
#include "support/popup_fixture.h"

namespace quillory {
namespace {

using testing::PopupFixture;

void key(QWidget* target, QEvent::Type type, Qt::Key code, bool repeat) {
    QKeyEvent event(type, code, Qt::NoModifier, code == Qt::Key_Return ? QStringLiteral("\r") : QString(),
                    repeat);
    QApplication::sendEvent(target, &event);
}

// What each pop-up does with a held Enter that began before it showed, then with a fresh one.
void expectHeldEnterIgnoredAndFreshEnterAccepted(QDialog& form) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    for (int k = 0; k < 10; ++k) {
        key(focus, QEvent::KeyRelease, Qt::Key_Return, true);
        key(focus, QEvent::KeyPress, Qt::Key_Return, true);
    }
    key(focus, QEvent::KeyRelease, Qt::Key_Return, false);  // the held key let go at last
    key(focus, QEvent::KeyRelease, Qt::Key_Space, false);   // a space typed elsewhere
    QTest::qWait(50);
    EXPECT_TRUE(form.isVisible());

    key(focus, QEvent::KeyPress, Qt::Key_Return, false);
    key(focus, QEvent::KeyRelease, Qt::Key_Return, false);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST(FreshKeys, TheListWindowIgnoresAnEnterHeldBeforeItShowed) {
    PopupFixture f;
    f.addDue("A", 0);
    f.addDue("B", 1);
    ReminderListWindow form(f.context);
    expectHeldEnterIgnoredAndFreshEnterAccepted(form);
}

TEST(FreshKeys, EachSingleWindowIgnoresAnEnterHeldFromTheOneBefore) {
    PopupFixture f;
    f.addDue("A", 0);
    f.addDue("B", 1);
    ReminderWindow form(f.context);
    form.fill(1, 2, f.state.dueList.entry(1));
    expectHeldEnterIgnoredAndFreshEnterAccepted(form);
    // The same window again for the next reminder: the Enter that closed the first is still down.
    form.fill(2, 2, f.state.dueList.entry(2));
    key(&form, QEvent::KeyPress, Qt::Key_Return, false);
    expectHeldEnterIgnoredAndFreshEnterAccepted(form);
}

}  // namespace
}  // namespace quillory
