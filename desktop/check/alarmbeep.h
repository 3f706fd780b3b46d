// The last-day alarm: two short high tones and a pause, over and over, until
// an acknowledgement in the pop-up sets stopbeeping.
#pragma once

namespace quillory {

struct NotifyContext;

constexpr int beepfrequency = 4700;  // Hz
constexpr int beeplength = 230;      // ms
constexpr int beeppause = 540;       // ms

// Runs inside a pop-up's timer handler; processes messages between the tones so
// that the acknowledgements (which set context.stopbeeping) are seen.
void beeploop(NotifyContext& context);

}  // namespace quillory
