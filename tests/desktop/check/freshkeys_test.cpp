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

// Events carry the window system's time: X sends a held key's repeats as a release and a press
// of the same time, which the pop-up may see as two events of their own.
void key(QWidget* target, QEvent::Type type, Qt::Key code, bool repeat, quint64 time) {
    QKeyEvent event(type, code, Qt::NoModifier, code == Qt::Key_Return ? QStringLiteral("\r") : QString(),
                    repeat);
    event.setTimestamp(time);
    QApplication::sendEvent(target, &event);
}

// What each pop-up does with a held Enter that began before it showed, then with a fresh one.
void expectHeldEnterIgnoredAndFreshEnterAccepted(QDialog& form) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    quint64 time = 1000;
    for (int k = 0; k < 10; ++k) {
        time += 30;
        // Marked as repeats, and as they come when the program is too busy to pair them.
        const bool marked = k % 2 == 0;
        key(focus, QEvent::KeyRelease, Qt::Key_Return, marked, time);
        key(focus, QEvent::ShortcutOverride, Qt::Key_Return, marked, time);
        key(focus, QEvent::KeyPress, Qt::Key_Return, marked, time);
    }
    key(focus, QEvent::KeyRelease, Qt::Key_Return, false, time += 30);  // the held key let go at last
    key(focus, QEvent::KeyRelease, Qt::Key_Space, false, time += 30);   // a space typed elsewhere
    QTest::qWait(50);
    EXPECT_TRUE(form.isVisible());

    key(focus, QEvent::KeyPress, Qt::Key_Return, false, time += 100);
    key(focus, QEvent::KeyRelease, Qt::Key_Return, false, time += 80);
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
    key(&form, QEvent::KeyPress, Qt::Key_Return, false, 500);
    expectHeldEnterIgnoredAndFreshEnterAccepted(form);
}

}  // namespace
}  // namespace quillory
