#include "reports/pointerform.h"

#include <QDate>
#include <QLayout>
#include <QScreen>

namespace quillory {

namespace {
// The Julian day of 30 December 1899, day 0 of the data file's dates.
constexpr qint64 dayzero = 2415019;
}  // namespace

TPointerform::TPointerform(QWidget* owner) : QDialog(owner) {
    setModal(true);
}

void TPointerform::showEvent(QShowEvent* event) {
    if (layout()) layout()->setSizeConstraint(QLayout::SetFixedSize);
    QDialog::showEvent(event);
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

QDate dateofday(int daynum) {
    return QDate::fromJulianDay(dayzero + daynum);
}
int dayofdate(const QDate& date) {
    return static_cast<int>(date.toJulianDay() - dayzero);
}

}  // namespace quillory
