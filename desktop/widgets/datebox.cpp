#include "desktop/widgets/datebox.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolTip>
#include <algorithm>
#include <vector>

#include "desktop/ports/widgettext.h"
#include "engine/record/dates.h"

namespace quillory {

namespace {

// The format's sections in order: 'd' day (or a weekday name for ddd and longer), 'M' month,
// 'y' year, each with its length.
struct FormatSection {
    char letter;
    qsizetype length;
};
std::vector<FormatSection> sectionsOf(const QString& format) {
    std::vector<FormatSection> sections;
    for (qsizetype k = 0; k < format.size();) {
        const QChar c = format[k];
        qsizetype n = 1;
        while (k + n < format.size() && format[k + n] == c) ++n;
        if (c == u'd' || c == u'M' || c == u'y') sections.push_back({static_cast<char>(c.unicode()), n});
        k += n;
    }
    return sections;
}

// The longest run of characters between the format's sections (at least 1).
qsizetype longestLiteral(const QString& format) {
    qsizetype longest = 1, run = 0;
    for (const QChar c : format) {
        run = c == u'd' || c == u'M' || c == u'y' ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

// The runs of digits and of letters in the text; everything else separates them. Empty when a run
// of separators is longer than longest ("15//03" where the format has one "/").
QStringList tokensOf(const QString& text, qsizetype longest) {
    QStringList tokens;
    QString token;
    qsizetype separators = 0;
    for (const QChar c : text) {
        const bool digit = c.isDigit(), letter = c.isLetter();
        if (!token.isEmpty() && ((!digit && !letter) || digit != token[0].isDigit())) {
            tokens << token;
            token.clear();
        }
        separators = digit || letter ? 0 : separators + 1;
        if (separators > longest) return {};
        if (digit || letter) token += c;
    }
    if (!token.isEmpty()) tokens << token;
    return tokens;
}

// A month's name (or the start of one, when partial) in the locale, either length; 0 for none.
int monthOfName(const QLocale& locale, const QString& name, bool partial) {
    for (int m = 1; m <= 12; ++m)
        for (const auto format : {QLocale::ShortFormat, QLocale::LongFormat})
            for (const QString& candidate :
                 {locale.monthName(m, format), locale.standaloneMonthName(m, format)}) {
                if (candidate.compare(name, Qt::CaseInsensitive) == 0) return m;
                if (partial && candidate.startsWith(name, Qt::CaseInsensitive)) return m;
            }
    return 0;
}

}  // namespace

DateBox::DateBox(const Clock& clock, QWidget* parent) : QDateEdit(parent), clock_(clock) {
    setCalendarPopup(true);
    // The user's short date, with the year in full so that every date can be typed.
    QString format = locale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    setDisplayFormat(format);
    lineEdit()->installEventFilter(this);
}

DateBox::Reading DateBox::read(const QString& text, bool final) const {
    const std::vector<FormatSection> sections = sectionsOf(displayFormat());
    const QStringList tokens = tokensOf(text, longestLiteral(displayFormat()));
    Reading reading;
    if (tokens.isEmpty() || tokens.size() > static_cast<qsizetype>(sections.size())) return reading;
    int day = 0, month = 0, year = 0;
    bool complete = tokens.size() == static_cast<qsizetype>(sections.size());
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        const QString& token = tokens[k];
        const FormatSection section = sections[static_cast<std::size_t>(k)];
        const bool last = k + 1 == tokens.size();
        const bool number = token[0].isDigit();
        if (section.letter == 'd' && section.length >= 3) {
            if (number) return reading;  // a weekday's name, which the date decides
            continue;
        }
        if (section.letter == 'M' && !number) {
            month = monthOfName(locale(), token, last && !final);
            if (month == 0) return reading;
            continue;
        }
        if (!number) return reading;
        const int value = token.toInt();
        if (section.letter == 'd') {
            if (token.size() > 2) return reading;
            day = value;
        } else if (section.letter == 'M') {
            if (token.size() > 2) return reading;
            month = value;
        } else {
            if (token.size() > 4 || (token.size() == 3 && final)) return reading;
            if (token.size() <= 2) {
                // Typing a year goes through its first two digits: only a finished text takes them as the
                // year.
                if (!final) complete = false;
                year = yearOfTwoDigits(value, civilOfDay(wholeDay(clock_.now())).year);
            } else {
                if (token.size() == 3) complete = false;
                year = value;
            }
        }
    }
    if (!complete) {
        reading.kind = Reading::Incomplete;
        return reading;
    }
    const QDate date(year, month, day);
    if (!date.isValid() || date < minimumDate() || date > maximumDate()) {
        reading.kind =
            month >= 1 && month <= 12 && day >= 1 && day <= 31 ? Reading::Impossible : Reading::Unreadable;
        return reading;
    }
    reading.kind = Reading::Date;
    reading.date = date;
    return reading;
}

QValidator::State DateBox::validate(QString& input, int& pos) const {
    QString copy = input;
    int at = pos;
    const QValidator::State state = QDateEdit::validate(copy, at);
    const Reading reading = read(input, false);
    if (state != QValidator::Invalid) {
        // A date the calendar lacks is not taken as the nearest one ("31/02/2027" is no 28 February).
        if (state == QValidator::Acceptable && reading.kind == Reading::Impossible)
            return QValidator::Intermediate;
        input = copy;
        pos = at;
        return state;
    }
    // What the box's own reading refuses: a month's number where the format names it.
    if (reading.kind == Reading::Date) return QValidator::Acceptable;
    if (reading.kind == Reading::Incomplete || reading.kind == Reading::Impossible)
        return QValidator::Intermediate;
    return QValidator::Invalid;
}

void DateBox::fixup(QString& input) const {
    const Reading reading = read(input, true);
    if (reading.kind == Reading::Date) input = textFromDateTime(reading.date.startOfDay());
}

QDateTime DateBox::dateTimeFromText(const QString& text) const {
    const Reading reading = read(text, true);
    if (reading.kind == Reading::Date) return reading.date.startOfDay();
    return QDateEdit::dateTimeFromText(text);
}

bool DateBox::takeOrRefuseTyped() {
    const QString text = lineEdit()->text();
    const Reading reading = read(text, true);
    if (reading.kind == Reading::Date) {
        // A two-digit year is taken only now; the box itself would go back to the date it held.
        if (reading.date != date()) setDate(reading.date);
        return false;
    }
    if (reading.kind == Reading::Unreadable) {
        QString copy = text;
        int at = 0;
        if (QDateEdit::validate(copy, at) == QValidator::Acceptable)
            return false;  // a form only the box itself reads
    }
    const QString kept = textFromDateTime(dateTime());
    const QString why = reading.kind == Reading::Impossible
                            ?  // Translators: %1 is the date as typed, %2 the date the box keeps.
                            uiText("date box", "There is no %1: the date stays %2.").arg(text, kept)
                            : uiText("date box", "\"%1\" is not a date: the date stays %2.").arg(text, kept);
    QToolTip::showText(mapToGlobal(QPoint(0, height())), why, this, rect(), 8000);
    emit dateRefused(why);
    return true;
}

void DateBox::focusOutEvent(QFocusEvent* event) {
    takeOrRefuseTyped();
    QDateEdit::focusOutEvent(event);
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
    mousePressEvent(&press);
}

void DateBox::mousePressEvent(QMouseEvent* event) {
    dateBeforeCalendar_ = date();
    QDateEdit::mousePressEvent(event);
    // The calendar is made when it first opens (not with the box, which would slow the start).
    if (calendar_ == nullptr && (calendar_ = findChild<QCalendarWidget*>()) != nullptr)
        calendar_->installEventFilter(this);
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    // Alt+Down and F4 open the calendar, as in every drop-down box, rather than stepping the day.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Down && modifiers == Qt::AltModifier) ||
        (event->key() == Qt::Key_F4 && modifiers == Qt::NoModifier)) {
        openCalendar();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && takeOrRefuseTyped()) {
        setDate(date());  // back to the date the box holds, which the word beside it names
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
    // The calendar shows each day it moves to in the box at once: Escape goes back to the date the
    // box held when the calendar opened.
    if (watched == calendar_ && calendar_ != nullptr) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            dateBeforeCalendar_.isValid())
            setDate(dateBeforeCalendar_);
    }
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
