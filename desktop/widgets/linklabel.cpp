#include "desktop/widgets/linklabel.h"

#include <QEnterEvent>
#include <QMouseEvent>

#include "desktop/ports/openaction.h"
#include "engine/check/links.h"

namespace quillory {

LinkLabel::LinkLabel(QWidget* parent, OpenAction& opener) : QLabel(parent), opener_(opener) {
    if (parent != nullptr) {
        QFont f = font();
        const QFont p = parent->font();
        if (p.pixelSize() > 0)
            f.setPixelSize(p.pixelSize());
        else
            f.setPointSizeF(p.pointSizeF());
        setFont(f);
    }
    setFontColor(QColor(56, 121, 190));
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::setUrl(const QString& value) {
    url_ = value;
    if (text().isEmpty() || text() == objectName()) setText(value);
}

void LinkLabel::setFontColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::WindowText, color);
    p.setColor(QPalette::Inactive, QPalette::WindowText, color);
    setPalette(p);
}

QColor LinkLabel::fontColor() const {
    return palette().color(QPalette::Active, QPalette::WindowText);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    if (colorChange_) {
        origFontColor_ = fontColor();
        setFontColor(highlightFontColor_);
    }
}

void LinkLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    QFont f = font();
    f.setUnderline(false);
    setFont(f);
    if (colorChange_ && origFontColor_.isValid()) setFontColor(origFontColor_);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) click();
}

void LinkLabel::click() {
    emit clicked();
    const OpenRequest request =
        urlLabelRequest(url_.toStdString(), email_.toStdString(), emailSubject_.toStdString());
    if (request.kind != OpenKind::Nothing) opener_.open(request);
}

}  // namespace quillory
