#include "desktop/widgets/datebox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace quillory {

DateBox::DateBox(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    // The user's short date, with the year in full so that every date can be typed.
    QString format = locale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    setDisplayFormat(format);
    lineEdit()->installEventFilter(this);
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
