// A window's control by its object name, for tests that drive or read the real widgets. A name
// the window lacks is the test's fault: it throws, and the test fails naming the control.
#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

namespace quillory::testing {

template <class Control>
Control* control(const QObject& window, const char* objectName) {
    auto* found = window.findChild<Control*>(QString::fromLatin1(objectName));
    if (found == nullptr) throw std::logic_error(std::string("no control named ") + objectName);
    return found;
}

}  // namespace quillory::testing
