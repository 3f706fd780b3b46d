#include "desktop/widgets/dialogbuttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace quillory {

OkCancelButtons addOkCancelButtons(QDialog* dialog, const QString& okName, const QString& cancelName) {
    const OkCancelButtons buttons{new QPushButton(QStringLiteral("&Ok"), dialog),
                                  new QPushButton(QStringLiteral("&Cancel"), dialog)};
    buttons.ok->setObjectName(okName);
    buttons.ok->setDefault(true);
    buttons.cancel->setObjectName(cancelName);
    QObject::connect(buttons.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}

QHBoxLayout* okCancelRow(const OkCancelButtons& buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(buttons.ok);
    row->addWidget(buttons.cancel);
    return row;
}

WeekStartBox::WeekStartBox(bool startWithSunday, QWidget* parent)
    : QCheckBox(QStringLiteral("Start week with Sunday"), parent) {
    setObjectName(QStringLiteral("sundaycheckbox"));
    setChecked(startWithSunday);
}

}  // namespace quillory
