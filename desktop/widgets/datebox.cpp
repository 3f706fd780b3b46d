#include "desktop/widgets/datebox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace quillory {

DateBox::DateBox(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    // The user's short date, with the year in full so that every date can be typed.
    QString format = locale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    setDisplayFormat(format);
    lineEdit()->installEventFilter(this);
}

void DateBox::openCalendar() {
    if (!calendarPopup() || isReadOnly()) return;
    // The box opens its calendar for a press on its arrow, and has no other way in.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.frame = hasFrame();
    option.subControls = QStyle::SC_All;
    const QPoint arrow =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).center();
    QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QDateEdit::mousePressEvent(&press);
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    // Alt+Down and F4 open the calendar, as in every drop-down box, rather than stepping the day.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Down && modifiers == Qt::AltModifier) ||
        (event->key() == Qt::Key_F4 && modifiers == Qt::NoModifier)) {
        openCalendar();
        return;
    }
    const QString text = event->text();
    const bool typed = text.size() == 1 && text[0].isPrint() &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const bool separator = typed && !text[0].isLetterOrNumber();
    if (separator && movedOn_) {
        // The section was complete and the box is already in the next one.
        movedOn_ = false;
        return;
    }
    const int before = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    movedOn_ = typed && !separator && currentSectionIndex() > before;
}

bool DateBox::eventFilter(QObject* watched, QEvent* event) {
    // A click lands on the line edit inside the box, not on the box: the press has put the cursor,
    // and so the current section, where the click was; a drag has made a selection of its own.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        movedOn_ = false;
        if (!lineEdit()->hasSelectedText()) setSelectedSection(currentSection());
    }
    return QDateEdit::eventFilter(watched, event);
}

void DateBox::focusInEvent(QFocusEvent* event) {
    movedOn_ = false;
    QDateEdit::focusInEvent(event);
}

}  // namespace quillory
