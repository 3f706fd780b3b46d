// A date picker in the user's short date format, the year always in full, that takes a date
// typed whole as it is written ("15/03/2027"): a click selects the section under the pointer, so
// typing replaces it, and the separator typed after a section that was already complete (the box
// moves on by itself then) is not taken as a second step to the next section. Alt+Down and F4
// open its calendar.
#pragma once

#include <QDateEdit>

namespace quillory {

class DateBox final : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    // Opens the calendar pop-up, as Alt+Down and F4 do.
    void openCalendar();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool movedOn_ = false;  // the last key completed its section and the box moved to the next
};

}  // namespace quillory
