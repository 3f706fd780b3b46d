// Window layouts are designed at 120 pixels per inch; this turns a design size
// into logical pixels for the screen a widget is on (0.8 of it at the usual 96).
// Qt's own high-DPI scaling does the rest.
#pragma once

class QWidget;

namespace quillory {

int designPixels(const QWidget* widget, int designSize);

}  // namespace quillory
