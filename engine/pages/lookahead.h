// lookahead.html: every occurrence that falls on a day of a period, ordered by
// day and then by name, with the money amounts of bills and credits coloured
// and summed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pages/page.h"
#include "engine/pages/sources.h"
#include "engine/record/dates.h"

namespace quillory {

// The longest look-ahead: ten years of days. The rule answers a full table for them in about
// a second; every row of the page has its line, so much longer runs make pages of gigabytes.
constexpr int maxLookAheadDays = 3660;

// Whether a look-ahead of days days from the day from stays within those limits and the page days.
constexpr bool lookAheadFits(int from, long long days) {
    return from >= firstPageDay && days >= 0 && days <= maxLookAheadDays && from + days <= lastPageDay;
}

// One row of the page: a copy of the reminder's name, its table index and the occurrence.
struct LookAheadEntry {
    std::string name;
    std::int32_t item = 0;
    double date = blankDate;
};

// Sorts entries[first..end) by name in plain byte order (upper case before
// lower case), in the order a selection sort leaves them: each place in turn
// takes, by an exchange, the first of the smallest names from there on.
void sortByName(std::vector<LookAheadEntry>& entries, std::size_t first);

// The occurrences on the days whole(from) .. whole(from) + days, day by day, each
// day's entries sorted by name. Daily and disabled reminders are left out.
// Asks the rule, which changes no dealt-with mark.
std::vector<LookAheadEntry> gatherLookAhead(const PageSources& sources, int days, double from);

struct MoneyTotals {
    double bills = 0;
    double credits = 0;
    int unread = 0;  // amounts whose text reads as no number: coloured, in neither total
};

// How amounts are written: the decimal separator, the separator of thousands ('\0': none) and
// whether the currency symbol follows the amount ("1.250,00 €") rather than leading it ("£20").
struct AmountFormat {
    char decimal = '.';
    char thousands = ',';
    bool symbolAfter = false;
};

// The user's way of writing amounts.
AmountFormat amountFormat(const LocaleFormats& locale);

// An amount text in exactly that format: digits, grouped by threes with the thousands
// separator or not grouped at all, then at most one decimal separator and digits.
std::optional<double> parseAmount(std::string_view text, AmountFormat format);

// An amount text as the user means it: in the user's format, or else, when it reads only
// that way, in the other common one (points and commas exchanged), so that "12,50" is
// twelve and a half also for a user who writes "12.50". "1,250" stays 1250 for that user.
// Thousands grouped by blanks or no-break spaces ("1 250", "2 513,50") read in every locale.
std::optional<double> readAmount(std::string_view text, AmountFormat format);

// The money amounts in a reminder's name, each a number with the symbol before or after it
// ("£20", "£ 1 250", "1.250,00 €"), a "+" or "-" before it making it a credit: colours them
// in displayName (page text, escaped by htmlText, which starts with the escaped name) and
// adds them to the bills or credits, unless the reminder is dealt with for this occurrence.
// An amount whose text reads as no number is coloured and counted as unread: their number.
// symbol is never empty.
int colourMoney(std::string& displayName, const Reminder& r, double occurrence, std::string_view symbol,
                AmountFormat format, MoneyTotals& totals);

// The currency symbol the amounts are recognised by: the user's, or "$" when it is empty.
std::string moneySymbol(const LocaleFormats& locale);

// The page for the gathered entries of a run over days + 1 days from from.
std::string lookAheadPage(const PageSources& sources, const std::vector<LookAheadEntry>& entries, int days,
                          double from);

// The period a preset of the look-ahead dialog asks for: the days after from.
struct LookAheadSpan {
    int days = 0;
    double from = blankDate;
};
// From now to the last day of this week.
LookAheadSpan restOfWeek(double now, WeekStart start);
// The seven days of next week.
LookAheadSpan nextWeek(double now, WeekStart start);
// From now to the last day of this month.
LookAheadSpan restOfMonth(double now);

// The run: gathers and writes the page to path. False, with nothing written,
// when the file cannot be created, or when the page did not reach the disk whole.
PageWrite writeLookAhead(const PageSources& sources, int days, double from,
                         const std::filesystem::path& path);

}  // namespace quillory
