#include "engine/record/simplelocale.h"

#include <cmath>
#include <cstdio>

#include "engine/record/dates.h"

namespace quillory {

namespace {

std::string twoDigits(int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

bool startsWith(std::string_view s, std::size_t at, std::string_view token) {
    return s.substr(at, token.size()) == token;
}

}  // namespace

std::string SimpleLocale::formatDate(std::string_view pattern, double date) const {
    const int day = wholeDay(date);
    const CivilDate c = civilOfDay(day);
    std::string out;
    for (std::size_t k = 0; k < pattern.size();) {
        if (startsWith(pattern, k, "dddd")) {
            out += dayName(dayOfWeek(day));
            k += 4;
        } else if (startsWith(pattern, k, "dd")) {
            out += twoDigits(c.day);
            k += 2;
        } else if (startsWith(pattern, k, "d")) {
            out += std::to_string(c.day);
            k += 1;
        } else if (startsWith(pattern, k, "mmmm")) {
            out += monthName(c.month);
            k += 4;
        } else if (startsWith(pattern, k, "mm")) {
            out += twoDigits(c.month);
            k += 2;
        } else if (startsWith(pattern, k, "m")) {
            out += std::to_string(c.month);
            k += 1;
        } else if (startsWith(pattern, k, "yyyy")) {
            out += std::to_string(c.year);
            k += 4;
        } else if (startsWith(pattern, k, "yy")) {
            out += twoDigits(c.year % 100);
            k += 2;
        } else {
            out += pattern[k];
            k += 1;
        }
    }
    return out;
}

std::string SimpleLocale::shortDate(double date) const {
    return formatDate(shortPattern, date);
}
std::string SimpleLocale::longDate(double date) const {
    return formatDate(longPattern, date);
}

std::string SimpleLocale::formatCurrency(double amount) const {
    const bool negative = amount < 0;
    const double scale = std::pow(10.0, currencyDecimals);
    const long long units = std::llround(std::fabs(amount) * scale);
    const long long whole = units / static_cast<long long>(scale);
    std::string digits = std::to_string(whole);
    std::string grouped;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        if (k > 0 && (digits.size() - k) % 3 == 0) grouped += thousands;
        grouped += digits[k];
    }
    if (currencyDecimals > 0) {
        std::string fraction = std::to_string(units % static_cast<long long>(scale));
        fraction.insert(0, static_cast<std::size_t>(currencyDecimals) - fraction.size(), '0');
        grouped += decimal;
        grouped += fraction;
    }
    std::string out;
    switch (currencyPosition) {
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

std::optional<SimpleLocale> namedLocale(std::string_view name) {
    SimpleLocale locale;
    if (name == "en-GB" || name == "en_GB") return locale;
    if (name == "en-US" || name == "en_US") {
        locale.shortPattern = "m/d/yyyy";
        locale.longPattern = "dddd, mmmm d, yyyy";
        locale.currency = "$";
        return locale;
    }
    if (name == "de-DE" || name == "de_DE") {
        locale.shortPattern = "dd.mm.yyyy";
        locale.longPattern = "dddd, d. mmmm yyyy";
        locale.days = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
        locale.months = {"Januar", "Februar", "M\xE4rz",   "April",   "Mai",      "Juni",
                         "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
        locale.decimal = ',';
        locale.thousands = '.';
        locale.currency = "\x80";  // the euro sign in Windows-1252
        locale.currencyPosition = 3;
        return locale;
    }
    if (name == "fr-FR" || name == "fr_FR") {
        locale.shortPattern = "dd/mm/yyyy";
        locale.longPattern = "dddd d mmmm yyyy";
        locale.days = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};
        locale.months = {"janvier",
                         "f\xE9vrier",
                         "mars",
                         "avril",
                         "mai",
                         "juin",
                         "juillet",
                         "ao\xFBt",
                         "septembre",
                         "octobre",
                         "novembre",
                         "d\xE9"
                         "cembre"};
        locale.decimal = ',';
        // French groups thousands with a narrow no-break space, which Windows-1252 lacks: the
        // no-break space stands in for it.
        locale.thousands = '\xA0';
        locale.currency = "\x80";
        locale.currencyPosition = 3;
        return locale;
    }
    return std::nullopt;
}

}  // namespace quillory
