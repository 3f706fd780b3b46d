// The user's own date and number formats, taken from QLocale (LANG / LC_ALL).
#pragma once

#include <QLocale>

#include "engine/ports/clock.h"

namespace quillory {

class QtLocaleFormats final : public LocaleFormats {
public:
    explicit QtLocaleFormats(QLocale locale = QLocale::system()) : locale_(std::move(locale)) {}

    std::string shortdate(double date) const override;
    std::string longdate(double date) const override;
    std::string dayname(int weekday) const override;
    std::string monthname(int month) const override;
    char decimalseparator() const override;
    std::string currencysymbol() const override;
    std::string formatcurrency(double amount) const override;

private:
    QLocale locale_;
};

}  // namespace quillory
