// The look-ahead dialog: three preset periods and a custom one, from a date for
// a number of days or till a date.
#pragma once

#include "reports/commands.h"
#include "reports/pointerform.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;

namespace quillory {

class Tlookaheadform : public TPointerform {
    Q_OBJECT
public:
    Tlookaheadform(ProgramState& state, const EditorHooks& editor, OpenAction& open, QWidget* owner);

    // Writes and opens the page for days + 1 days from from; false when it could not be written.
    bool run(int days, double from);

    QPushButton* restofweekbutton;
    QPushButton* nextweekbutton;
    QPushButton* restofmonthbutton;
    QCheckBox* sundaycb;
    QDateEdit* frompicker;
    QRadioButton* daysradio;
    QComboBox* daysbox;
    QRadioButton* tillradio;
    QDateEdit* tillpicker;
    QPushButton* okbutton;
    QPushButton* cancelbutton;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void switchmode();
    void storeweekstart();
    // Today's place in the week, 1 to 7, from Sunday or from Monday.
    int weekplace() const;
    void restofweekClick();
    void nextweekClick();
    void restofmonthClick();
    void okbuttonClick();

    ProgramState& state_;
    EditorHooks editor_;
    OpenAction& open_;
};

}  // namespace quillory
