#include "desktop/widgets/dialogbuttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "desktop/ports/widgettext.h"

namespace quillory {

OkCancelButtons addOkCancelButtons(QDialog* dialog, const QString& okName, const QString& cancelName) {
    const OkCancelButtons buttons{new QPushButton(uiText("dialog", "&Ok"), dialog),
                                  new QPushButton(uiText("dialog", "&Cancel"), dialog)};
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
    : QCheckBox(uiText("page dialog", "Start week with Sunday"), parent) {
    setObjectName(QStringLiteral("sundaycheckbox"));
    setChecked(startWithSunday);
}

}  // namespace quillory
