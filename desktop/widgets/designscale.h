// Window layouts are designed at 120 pixels per inch; this turns a design size
// into logical pixels for the screen a widget is on (0.8 of it at the usual 96).
// Qt's own high-DPI scaling does the rest. A window whose design does not fit its
// screen may draw its whole layout smaller: every control of it keeps its place
// relative to the others.
#pragma once

class QWidget;

namespace quillory {

int designPixels(const QWidget* widget, int designSize);

// Draws window's layout (its controls, fonts and distances) at zoom (at most 1) of
// its design size; call before the controls are made.
void setDesignZoom(QWidget* window, double zoom);

}  // namespace quillory
