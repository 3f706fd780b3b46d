// The last-day alarm: two short high tones and a pause, over and over, until
// an acknowledgement in the pop-up sets stopBeeping.
#pragma once

namespace quillory {

struct CheckServices;

constexpr int beepFrequency = 4700;  // Hz
constexpr int beepLength = 230;      // ms
constexpr int beepPause = 540;       // ms

// Runs inside a pop-up's timer handler; processes messages between the tones so
// that the acknowledgements (which set context.stopBeeping) are seen.
void beepLoop(CheckServices& context);

}  // namespace quillory
