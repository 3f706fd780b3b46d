// Waiting without freezing the windows: timers, clicks and repaints go on
// being handled, nested inside the wait.
#pragma once

namespace quillory {

// Returns after ms milliseconds, processing window messages meanwhile.
void delay(int ms);

// Handles the window messages that are waiting, then returns.
void processMessages();

}  // namespace quillory
