#include "desktop/widgets/svgpicture.h"

#include <QImage>
#include <QImageReader>

namespace quillory {

QPixmap svgPicture(const QString& file, QSize size, qreal ratio) {
    QImageReader reader(file, "svg");
    // The plugin renders straight into an image of this size: the whole view box, aspect ratio aside.
    reader.setScaledSize((QSizeF(size) * ratio).toSize());
    QPixmap pixmap = QPixmap::fromImage(reader.read());
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

}  // namespace quillory
