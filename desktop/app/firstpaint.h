// QUILLORY_EXIT_AFTER_FIRST_PAINT: for timing the start-up from outside, the program ends as soon as
// its first window (the main window, or a check's list or reminder window) has been painted, at once and
// without its shut-down: nothing is written, and the instance lock's file is left to the next start, which
// takes it over.
#pragma once

#include <QObject>

namespace quillory {

// Ends the process once the first paint of a window other than a message box is complete.
class FirstPaintExit final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs a FirstPaintExit on the application when QUILLORY_EXIT_AFTER_FIRST_PAINT is set and not "0".
void exitAfterFirstPaintIfAsked();

}  // namespace quillory
