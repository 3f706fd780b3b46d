#include "desktop/windows/pagedialog.h"

#include <QLayout>
#include <QScreen>

namespace quillory {

PageDialog::PageDialog(QWidget* owner) : QDialog(owner) {
    setModal(true);
}

void PageDialog::showEvent(QShowEvent* event) {
    if (layout()) layout()->setSizeConstraint(QLayout::SetFixedSize);
    QDialog::showEvent(event);
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

}  // namespace quillory
