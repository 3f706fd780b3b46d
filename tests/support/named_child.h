// A window's control by its object name, for tests of windows that keep their controls private.
#pragma once

#include <QObject>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace quillory::testing {

// The child of parent called name. A name the window does not have is a fault of the test: it
// ends at once, also inside the timer that answers a modal window.
template <class T>
T* namedChild(const QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QLatin1String(name));
    if (found == nullptr) {
        std::fprintf(stderr, "no %s called \"%s\"\n", T::staticMetaObject.className(), name);
        std::abort();
    }
    return found;
}

}  // namespace quillory::testing
