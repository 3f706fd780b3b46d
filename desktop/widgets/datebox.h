// A date picker in the user's short date format, the year always in full, that takes a date
// typed whole as it is written ("15/03/2027"): a click selects the section under the pointer, so
// typing replaces it, and the separator typed after a section that was already complete (the box
// moves on by itself then) is not taken as a second step to the next section. Alt+Down and F4
// open its calendar, where Escape goes back to the date it held. A year may be typed with two digits (taken
// within 79 years back and 20 ahead), a month by its number where the format names it; a date the calendar
// lacks
// ("31/02/2027") or a text that is no date is refused with a word beside the box, never replaced
// by a nearby date.
#pragma once

#include <QDateEdit>

class QCalendarWidget;

#include "engine/ports/clock.h"

namespace quillory {

class DateBox final : public QDateEdit {
    Q_OBJECT
public:
    // clock says which hundred years a two-digit year lies in.
    explicit DateBox(const Clock& clock, QWidget* parent = nullptr);

    // Opens the calendar pop-up, as Alt+Down and F4 do.
    void openCalendar();

    // What the box's text says, read as the user typed it.
    struct Reading {
        enum Kind { Unreadable, Incomplete, Impossible, Date } kind = Unreadable;
        QDate date;  // for Date
    };
    // The text in the box's format, a month also as a number, a year also with two digits;
    // final: the text is done with (a two-digit year is taken as a full one then).
    Reading read(const QString& text, bool final) const;

signals:
    // The box did not take what was typed: why, in a sentence (also shown beside the box).
    void dateRefused(const QString& why);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QDateTime dateTimeFromText(const QString& text) const override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Takes the date the text says, or says beside the box why the text is not taken (and returns true).
    bool takeOrRefuseTyped();

    const Clock& clock_;
    QDate dateBeforeCalendar_;             // the date when the calendar last opened
    QCalendarWidget* calendar_ = nullptr;  // the calendar once made (a child), with this box's event filter
    bool movedOn_ = false;                 // the last key completed its section and the box moved to the next
};

}  // namespace quillory
