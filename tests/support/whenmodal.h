// Window tests answer a modal window from inside its own event loop: the action
// runs on the next turn of the loop, once the window is up.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace quillory::testing {

// Runs action on the modal window of type Window that comes up next; fails the
// test when none of that type is up.
template <typename Window = QWidget, typename Action>
void whenModal(Action action) {
    QTimer::singleShot(0, [action] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        action(window);
    });
}

}  // namespace quillory::testing
