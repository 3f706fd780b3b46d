// The user's own date and number formats, taken from QLocale (LANG / LC_ALL).
#pragma once

#include <QLocale>

#include "engine/ports/clock.h"

namespace quillory {

class QtLocaleFormats final : public LocaleFormats {
public:
    explicit QtLocaleFormats(QLocale locale = QLocale::system()) : locale_(std::move(locale)) {}

    std::string shortDate(double date) const override;
    std::string longDate(double date) const override;
    std::string dayName(int weekday) const override;
    std::string monthName(int month) const override;
    char decimalSeparator() const override;
    char thousandsSeparator() const override;
    std::string currencySymbol() const override;
    std::string formatCurrency(double amount) const override;

private:
    QLocale locale_;
};

}  // namespace quillory
