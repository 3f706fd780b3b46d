// The calendar dialog: the month, the first day of the week and the background picture.
#pragma once

#include "desktop/windows/pagecommands.h"
#include "desktop/windows/pagedialog.h"

class QDateEdit;
class QRadioButton;

namespace quillory {

class WeekStartBox;

// Writes calendar.html for the month of dt beside the data file, with the
// remembered picture and week start, and opens it.
void showCalendar(ProgramState& state, double dt, OpenAction& open);

class CalendarDialog : public PageDialog {
    Q_OBJECT
public:
    CalendarDialog(ProgramState& state, OpenAction& open, QWidget* owner);

private:
    void setMonthHint();
    void okButtonClicked();

    ProgramState& state_;
    OpenAction& open_;

    QDateEdit* monthPicker_;
    QRadioButton* noneRadio_;
    QRadioButton* skyRadio_;
    QRadioButton* marbleRadio_;
    WeekStartBox* sundayCheckBox_;
};

}  // namespace quillory
