#include "desktop/ports/qtlocaleformats.h"

#include "desktop/ports/widgetdates.h"
#include "desktop/ports/widgettext.h"
#include "engine/record/dates.h"

namespace quillory {

namespace {

// Some locales (French) group thousands with a narrow no-break space, which Windows-1252 lacks: the
// no-break space, which it has, stands in for it, so that "2 513,50 €" does not become "2?513,50 €".
QString withCodePageSpaces(QString text) {
    return text.replace(QChar(0x202F), QChar(0x00A0));
}

}  // namespace

std::string QtLocaleFormats::shortDate(double date) const {
    return stored(locale_.toString(dateOfDay(wholeDay(date)), QLocale::ShortFormat));
}

std::string QtLocaleFormats::longDate(double date) const {
    return stored(locale_.toString(dateOfDay(wholeDay(date)), QLocale::LongFormat));
}

std::string QtLocaleFormats::dayName(int weekday) const {
    // The program counts 1 = Sunday; Qt counts 1 = Monday .. 7 = Sunday.
    return stored(locale_.dayName(weekday == 1 ? 7 : weekday - 1, QLocale::LongFormat));
}

std::string QtLocaleFormats::monthName(int month) const {
    return stored(locale_.monthName(month, QLocale::LongFormat));
}

char QtLocaleFormats::decimalSeparator() const {
    const std::string point = stored(locale_.decimalPoint());
    return point.size() == 1 ? point[0] : '.';
}

char QtLocaleFormats::thousandsSeparator() const {
    // A separator Windows-1252 lacks even so is no separator.
    const QString group = withCodePageSpaces(locale_.groupSeparator());
    const std::string stored = quillory::stored(group);
    return stored.size() == 1 && (stored[0] != '?' || group == "?") ? stored[0] : '\0';
}

std::string QtLocaleFormats::currencySymbol() const {
    return stored(locale_.currencySymbol());
}

std::string QtLocaleFormats::formatCurrency(double amount) const {
    return stored(withCodePageSpaces(locale_.toCurrencyString(amount)));
}

}  // namespace quillory
