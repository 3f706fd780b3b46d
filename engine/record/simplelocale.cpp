#include "engine/record/simplelocale.h"

#include <cmath>
#include <cstdio>

#include "engine/record/dates.h"

namespace quillory {

namespace {

std::string twodigits(int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

bool startswith(std::string_view s, std::size_t at, std::string_view token) {
    return s.substr(at, token.size()) == token;
}

}  // namespace

std::string SimpleLocale::formatdate(std::string_view pattern, double date) const {
    const int day = wholeday(date);
    const civildate c = civilofday(day);
    std::string out;
    for (std::size_t k = 0; k < pattern.size();) {
        if (startswith(pattern, k, "dddd")) {
            out += dayname(dayofweek(day));
            k += 4;
        } else if (startswith(pattern, k, "dd")) {
            out += twodigits(c.day);
            k += 2;
        } else if (startswith(pattern, k, "d")) {
            out += std::to_string(c.day);
            k += 1;
        } else if (startswith(pattern, k, "mmmm")) {
            out += monthname(c.month);
            k += 4;
        } else if (startswith(pattern, k, "mm")) {
            out += twodigits(c.month);
            k += 2;
        } else if (startswith(pattern, k, "m")) {
            out += std::to_string(c.month);
            k += 1;
        } else if (startswith(pattern, k, "yyyy")) {
            out += std::to_string(c.year);
            k += 4;
        } else if (startswith(pattern, k, "yy")) {
            out += twodigits(c.year % 100);
            k += 2;
        } else {
            out += pattern[k];
            k += 1;
        }
    }
    return out;
}

std::string SimpleLocale::shortdate(double date) const {
    return formatdate(shortpattern, date);
}
std::string SimpleLocale::longdate(double date) const {
    return formatdate(longpattern, date);
}

std::string SimpleLocale::formatcurrency(double amount) const {
    const bool negative = amount < 0;
    const double scale = std::pow(10.0, currencydecimals);
    const long long units = std::llround(std::fabs(amount) * scale);
    const long long whole = units / static_cast<long long>(scale);
    std::string digits = std::to_string(whole);
    std::string grouped;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        if (k > 0 && (digits.size() - k) % 3 == 0) grouped += thousands;
        grouped += digits[k];
    }
    if (currencydecimals > 0) {
        std::string fraction = std::to_string(units % static_cast<long long>(scale));
        fraction.insert(0, static_cast<std::size_t>(currencydecimals) - fraction.size(), '0');
        grouped += decimal;
        grouped += fraction;
    }
    std::string out;
    switch (currencyposition) {
        case 1:
            out = grouped + currency;
            break;
        case 2:
            out = currency + " " + grouped;
            break;
        case 3:
            out = grouped + " " + currency;
            break;
        default:
            out = currency + grouped;
            break;
    }
    return negative ? "-" + out : out;
}

std::optional<SimpleLocale> namedlocale(std::string_view name) {
    SimpleLocale locale;
    if (name == "en-GB" || name == "en_GB") return locale;
    if (name == "en-US" || name == "en_US") {
        locale.shortpattern = "m/d/yyyy";
        locale.longpattern = "dddd, mmmm d, yyyy";
        locale.currency = "$";
        return locale;
    }
    if (name == "de-DE" || name == "de_DE") {
        locale.shortpattern = "dd.mm.yyyy";
        locale.longpattern = "dddd, d. mmmm yyyy";
        locale.days = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
        locale.months = {"Januar", "Februar", "M\xE4rz",   "April",   "Mai",      "Juni",
                         "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
        locale.decimal = ',';
        locale.thousands = '.';
        locale.currency = "\x80";  // the euro sign in Windows-1252
        locale.currencyposition = 3;
        return locale;
    }
    return std::nullopt;
}

}  // namespace quillory
