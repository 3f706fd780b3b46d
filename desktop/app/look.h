// The program's one look, the same in every window and dialog: Qt's Fusion style
// with our palette, and the fonts the windows ask for by name mapped to the
// metric-compatible fonts Debian ships (fonts-liberation2, fonts-dejavu-core)
// when the named ones are not installed.
#pragma once

class QPalette;

namespace quillory {

QPalette quilloryPalette();

// Sets style, palette, font substitutes and the default font for the whole
// application; call once, after the QApplication is made and before any window.
void applyLook();

// The program's icon for every window: the desktop theme's, else our drawing.
void applyWindowIcon();
// Sets the icon just before the first window shows, instead of now; when that window is the main
// window, just after its first paint. Loading the icon loads the SVG icon engine, which a check that
// shows nothing never needs, and the main window's contents need not wait for it.
void applyWindowIconBeforeFirstWindow();

}  // namespace quillory
