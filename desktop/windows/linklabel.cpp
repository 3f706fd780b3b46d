#include "desktop/windows/linklabel.h"

#include <QEnterEvent>
#include <QMouseEvent>

#include "desktop/ports/openaction.h"
#include "engine/check/links.h"

namespace quillory {

LinkLabel::LinkLabel(QWidget* parent, OpenAction* opener) : QLabel(parent), opener_(opener) {
    static DesktopOpenAction desktopopen;  // keeps no state
    if (opener_ == nullptr) opener_ = &desktopopen;
    if (parent != nullptr) {
        QFont f = font();
        const QFont p = parent->font();
        if (p.pixelSize() > 0)
            f.setPixelSize(p.pixelSize());
        else
            f.setPointSizeF(p.pointSizeF());
        setFont(f);
    }
    setfontcolor(QColor(56, 121, 190));
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::seturl(const QString& value) {
    Furl = value;
    if (text().isEmpty() || text() == objectName()) setText(value);
}

void LinkLabel::setfontcolor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::WindowText, color);
    p.setColor(QPalette::Inactive, QPalette::WindowText, color);
    setPalette(p);
}

QColor LinkLabel::fontcolor() const {
    return palette().color(QPalette::Active, QPalette::WindowText);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    if (Fcolorchange) {
        FOrigFontColor = fontcolor();
        setfontcolor(FhighlightFontcolor);
    }
}

void LinkLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    QFont f = font();
    f.setUnderline(false);
    setFont(f);
    if (Fcolorchange && FOrigFontColor.isValid()) setfontcolor(FOrigFontColor);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Click();
}

void LinkLabel::Click() {
    emit clicked();
    const OpenRequest request =
        urllabelrequest(Furl.toStdString(), Femail.toStdString(), FEmailSubject.toStdString());
    if (request.kind != OpenKind::nothing) opener_->open(request);
}

}  // namespace quillory
