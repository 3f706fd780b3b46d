#include "ui/mainform.h"

#include <QCloseEvent>

#include "ui/designscale.h"

namespace quillory {

TForm1::TForm1(ProgramState& state, MainFormHost& host, QWidget* parent)
    : QMainWindow(parent), state_(state), host_(host) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quillory"));
    setCentralWidget(new QWidget(this));
    resize(designpixels(this, designwidth), designpixels(this, designheight));
}

void TForm1::applyplacement(const WindowPlacement& placement) {
    if (placement.MAX) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    resize(placement.hasWidth ? placement.Width : width(), placement.hasHeight ? placement.Height : height());
    move(placement.hasLeft ? placement.Left : x(), placement.hasTop ? placement.Top : y());
}

WindowPlacement TForm1::currentplacement() const {
    WindowPlacement p;
    p.MAX = isMaximized();
    // A maximised window keeps the size it returns to.
    const QRect normal = p.MAX ? normalGeometry() : QRect(pos(), size());
    p.Left = normal.x();
    p.Top = normal.y();
    p.Width = normal.width();
    p.Height = normal.height();
    p.hasLeft = p.hasTop = p.hasWidth = p.hasHeight = true;
    return p;
}

bool TForm1::checktosave() {
    return true;
}

void TForm1::setupformdisplay() {}

void TForm1::quitbuttonClick() {
    close();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!host_.oktoquit()) {
        event->ignore();
        return;
    }
    event->accept();
    host_.endprogram();
}

}  // namespace quillory
