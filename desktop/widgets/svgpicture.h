// A picture from an SVG file, drawn for a label at the screen's device pixel ratio.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace quillory {

// The drawing in file (a resource path such as ":/images/x.svg") stretched to size logical pixels, drawn
// at ratio device pixels per logical pixel on a transparent ground. It goes through Qt's SVG image
// plugin, which is loaded only when a picture is read, so the program does not link the SVG library.
// A null pixmap when the file or the plugin is missing.
QPixmap svgPicture(const QString& file, QSize size, qreal ratio);

}  // namespace quillory
