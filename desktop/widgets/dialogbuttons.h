// The controls several dialogs share: their "&Ok" and "&Cancel" buttons, and the
// "Start week with Sunday" box of the pages that lay out weeks.
#pragma once

#include <QCheckBox>
#include <QString>

#include "engine/record/dates.h"

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace quillory {

struct OkCancelButtons {
    QPushButton* ok;
    QPushButton* cancel;
};

// The two buttons of dialog, under the object names the tests and the rest of the program know:
// Ok is the default button and Cancel rejects the dialog. What Ok does is the dialog's own.
OkCancelButtons addOkCancelButtons(QDialog* dialog, const QString& okName = QStringLiteral("okbutton"),
                                   const QString& cancelName = QStringLiteral("cancelbutton"));

// The buttons at the right end of a row, for the foot of a dialog.
QHBoxLayout* okCancelRow(const OkCancelButtons& buttons);

// "Start week with Sunday", checked as the option stands; its choice is stored back by the dialog.
class WeekStartBox final : public QCheckBox {
public:
    WeekStartBox(bool startWithSunday, QWidget* parent);
    WeekStart weekStart() const { return isChecked() ? WeekStart::Sunday : WeekStart::Monday; }
};

}  // namespace quillory
