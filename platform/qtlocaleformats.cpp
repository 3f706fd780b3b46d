#include "platform/qtlocaleformats.h"

#include <QDate>

#include "store/dates.h"
#include "store/text.h"

namespace quillory {

namespace {

QDate qdateof(double date) {
    return QDate(1899, 12, 30).addDays(wholeday(date));
}

std::string bytes(const QString& text) {
    return utf8_to_cp1252(text.toStdString());
}

}  // namespace

std::string QtLocaleFormats::shortdate(double date) const {
    return bytes(locale_.toString(qdateof(date), QLocale::ShortFormat));
}

std::string QtLocaleFormats::longdate(double date) const {
    return bytes(locale_.toString(qdateof(date), QLocale::LongFormat));
}

std::string QtLocaleFormats::dayname(int weekday) const {
    // The program counts 1 = Sunday; Qt counts 1 = Monday .. 7 = Sunday.
    return bytes(locale_.dayName(weekday == 1 ? 7 : weekday - 1, QLocale::LongFormat));
}

std::string QtLocaleFormats::monthname(int month) const {
    return bytes(locale_.monthName(month, QLocale::LongFormat));
}

char QtLocaleFormats::decimalseparator() const {
    const std::string point = bytes(locale_.decimalPoint());
    return point.size() == 1 ? point[0] : '.';
}

std::string QtLocaleFormats::currencysymbol() const {
    return bytes(locale_.currencySymbol());
}

std::string QtLocaleFormats::formatcurrency(double amount) const {
    return bytes(locale_.toCurrencyString(amount));
}

}  // namespace quillory
