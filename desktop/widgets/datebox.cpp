#include "desktop/widgets/datebox.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace quillory {

DateBox::DateBox(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    // The user's short date, with the year in full so that every date can be typed.
    QString format = locale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    setDisplayFormat(format);
}

void DateBox::keyPressEvent(QKeyEvent* event) {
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

void DateBox::mouseReleaseEvent(QMouseEvent* event) {
    QDateEdit::mouseReleaseEvent(event);
    movedOn_ = false;
    if (!lineEdit()->hasSelectedText()) setSelectedSection(currentSection());
}

void DateBox::focusInEvent(QFocusEvent* event) {
    movedOn_ = false;
    QDateEdit::focusInEvent(event);
}

}  // namespace quillory
