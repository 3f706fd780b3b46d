// The look-ahead dialog: three preset periods and a custom one, from a date for
// a number of days or till a date.
#pragma once

#include "desktop/app/pagecommands.h"
#include "desktop/windows/pagedialog.h"
#include "engine/pages/lookahead.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;

namespace quillory {

class LookaheadDialog : public PageDialog {
    Q_OBJECT
public:
    LookaheadDialog(ProgramState& state, const EditorHooks& editor, OpenAction& open, QWidget* owner);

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
    // False, after saying so, when the look-ahead would be longer than the program makes them.
    bool fitslookahead(int from, long long days);
    void storeweekstart();
    // The week start the Sunday box chooses.
    WeekStart weekstart() const;
    // A preset's period: the week start is kept, the page written and the dialog closed.
    void runpreset(const LookaheadSpan& span);
    void restofweekclick();
    void nextweekclick();
    void restofmonthclick();
    void okbuttonclick();

    ProgramState& state_;
    EditorHooks editor_;
    OpenAction& open_;
};

}  // namespace quillory
