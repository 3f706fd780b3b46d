// Qt ends a program that cannot reach a window system with abort(), after several lines of its
// own. While the application object is made, this keeps Qt's messages back: a fatal one becomes
// one line saying there is no display and exit status 1; otherwise they are passed on.
#pragma once

#include <QtMessageHandler>

namespace quillory {

class NoDisplayExit {
public:
    NoDisplayExit();
    // Passes on the messages kept back and gives the messages back to the handler before.
    ~NoDisplayExit();
    NoDisplayExit(const NoDisplayExit&) = delete;
    NoDisplayExit& operator=(const NoDisplayExit&) = delete;

private:
    QtMessageHandler previous_;
};

}  // namespace quillory
