// A LocaleFormats made of plain tables: the fixed locales of the tests and of
// quillory-cli --locale. The desktop uses the user's own locale instead.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ports/clock.h"

namespace quillory {

struct SimpleLocale final : LocaleFormats {
    // Short date pattern: d, dd, m, mm, yy, yyyy and literal characters.
    std::string shortPattern = "dd/mm/yyyy";
    // Long date pattern: additionally dddd (weekday) and mmmm (month name).
    std::string longPattern = "dddd, d mmmm yyyy";
    std::array<std::string, 7> days{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};
    std::array<std::string, 12> months{"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
    char decimal = '.';
    char thousands = ',';
    std::string currency = "\xA3";  // the pound sign in Windows-1252
    // 0: symbol before the amount ("$1"), 1: after ("1$"), 2: before with a blank ("$ 1"), 3: after with a
    // blank ("1 $").
    int currencyPosition = 0;
    int currencyDecimals = 2;

    std::string shortDate(double date) const override;
    std::string longDate(double date) const override;
    std::string dayName(int weekday) const override {
        return days[static_cast<std::size_t>((weekday + 6) % 7)];
    }
    std::string monthName(int month) const override { return months[static_cast<std::size_t>(month - 1)]; }
    char decimalSeparator() const override { return decimal; }
    char thousandsSeparator() const override { return thousands; }
    std::string currencySymbol() const override { return currency; }
    std::string formatCurrency(double amount) const override;

    std::string formatDate(std::string_view pattern, double date) const;
};

// "en-GB", "en-US", "de-DE" and "fr-FR" (also with "_"); nothing for other names.
std::optional<SimpleLocale> namedLocale(std::string_view name);

}  // namespace quillory
