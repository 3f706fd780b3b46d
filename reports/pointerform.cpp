#include "reports/pointerform.h"

#include <QLayout>
#include <QScreen>

namespace quillory {

TPointerform::TPointerform(QWidget* owner) : QDialog(owner) {
    setModal(true);
}

void TPointerform::showEvent(QShowEvent* event) {
    if (layout()) layout()->setSizeConstraint(QLayout::SetFixedSize);
    QDialog::showEvent(event);
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

}  // namespace quillory
