// The look-ahead dialog: three preset periods and a custom one, from a date for
// a number of days or till a date.
#pragma once

#include "desktop/windows/pagecommands.h"
#include "desktop/windows/pagedialog.h"
#include "engine/pages/lookahead.h"

class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;

namespace quillory {

class WeekStartBox;

class LookAheadDialog : public PageDialog {
    Q_OBJECT
public:
    LookAheadDialog(ProgramState& state, const EditorHooks& editor, OpenAction& open, QWidget* owner);

    // Writes and opens the page for days + 1 days from from; false when it could not be written.
    bool run(int days, double from);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void switchMode();
    // False, after saying so, when the look-ahead would be longer than the program makes them.
    bool fitsLookAhead(int from, long long days);
    void storeWeekStart();
    // The week start the Sunday box chooses.
    WeekStart weekStart() const;
    // A preset's period: the week start is kept, the page written and the dialog closed.
    void runPreset(const LookAheadSpan& span);
    void restOfWeekClicked();
    void nextWeekClicked();
    void restOfMonthClicked();
    void okButtonClicked();

    ProgramState& state_;
    EditorHooks editor_;
    OpenAction& open_;

    QPushButton* restOfWeekButton_;
    QPushButton* nextWeekButton_;
    QPushButton* restOfMonthButton_;
    WeekStartBox* sundayCheckBox_;
    QDateEdit* fromPicker_;
    QRadioButton* daysRadio_;
    QComboBox* daysComboBox_;
    QRadioButton* tillRadio_;
    QDateEdit* tillPicker_;
};

}  // namespace quillory
