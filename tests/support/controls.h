// A window's control by its object name, for tests that drive or read the real widgets of windows
// that keep their controls private.
#pragma once

#include <QObject>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace quillory::testing {

// The child of window called objectName. A name the window lacks is the test's fault: it ends at
// once, naming the control, also inside the timer that answers a modal window (where an exception
// could not reach the test).
template <class Control>
Control* control(const QObject& window, const char* objectName) {
    auto* found = window.findChild<Control*>(QString::fromLatin1(objectName));
    if (found == nullptr) {
        std::fprintf(stderr, "no %s called \"%s\"\n", Control::staticMetaObject.className(), objectName);
        std::abort();
    }
    return found;
}

}  // namespace quillory::testing
