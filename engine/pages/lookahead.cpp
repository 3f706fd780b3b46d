#include "engine/pages/lookahead.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <numeric>

#include "engine/check/links.h"
#include "engine/pages/page.h"
#include "engine/ports/clock.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"
#include "engine/schedule/anniversary.h"

namespace quillory {

namespace {

bool contains(const std::string& s, std::string_view word) {
    return s.find(word) != std::string::npos;
}

int yearOf(double date) {
    return civilOfDay(wholeDay(date)).year;
}

// A row of the page: LookAheadEntry without the copy of the name, which only the sort looked at.
struct Row {
    std::int32_t item = 0;
    double date = blankDate;
};

// The amount a name carries: where the symbol stands, the length of the amount text after it,
// whether a "+" before it makes it a credit, and its value when the amount text reads as a number.
struct MoneyAmount {
    std::size_t at = 0;
    std::size_t symbolSize = 0;
    std::size_t length = 0;
    bool credit = false;
    std::optional<double> amount;
};

bool isDigit(char ch) {
    return std::isdigit(static_cast<unsigned char>(ch)) != 0;
}

// A character an amount text may hold: digits, points and commas (in either role), and the
// user's own thousands separator unless it is a blank, which also parts an amount from a word.
bool amountCharacter(char ch, AmountFormat format) {
    return isDigit(ch) || ch == '.' || ch == ',' || ch == format.decimal ||
           (ch == format.thousands && ch != ' ' && ch != '\0');
}

std::optional<MoneyAmount> findMoney(std::string_view name, std::string_view symbol, AmountFormat format) {
    assert(!symbol.empty());
    const std::size_t at = name.find(symbol);
    if (at == std::string::npos || at + symbol.size() >= name.size()) return std::nullopt;
    const std::string_view after = name.substr(at + symbol.size());
    if (!isDigit(after[0])) return std::nullopt;
    MoneyAmount money;
    money.at = at;
    money.symbolSize = symbol.size();
    money.credit = at > 0 && name[at - 1] == '+';
    while (money.length < after.size() && amountCharacter(after[money.length], format)) ++money.length;
    // A point or comma after the last digit ends the sentence, not the amount: "Rent $750, paid".
    while (!isDigit(after[money.length - 1])) --money.length;
    money.amount = readAmount(after.substr(0, money.length), format);
    return money;
}

// An amount marked dealt with for this occurrence is neither coloured nor counted again.
bool moneyDealtWith(const Reminder& r, double occurrence) {
    return r.dealtWithDate != blankDate && wholeDay(r.dealtWithDate) >= noticeBegins(wholeDay(occurrence), r);
}

void applyMoney(std::string& displayName, const MoneyAmount& money, MoneyTotals& totals) {
    if (money.amount) (money.credit ? totals.credits : totals.bills) += *money.amount;
    displayName.insert(money.at + money.symbolSize + money.length, "</font>");
    displayName.insert(money.at, money.credit ? "<font color=blue>" : "<font color=red>");
    displayName += "</font>";
}

// What the page shows of a reminder on every row, worked out on its first row: the name, what the name
// says the reminder is, its amount, and the links (whose files are looked up once, not once a row).
struct RowTexts {
    enum class Occasion { None, Birthday, Anniversary };
    bool filled = false;
    std::string name;
    Occasion occasion = Occasion::None;
    std::string links;  // "<font size=\"-1\"> (...)</font>", or empty
    std::optional<MoneyAmount> money;
};

RowTexts rowTexts(const Reminder& r, const FileExists& exists, std::string_view symbol, AmountFormat format) {
    RowTexts t;
    t.filled = true;
    // The name as page text: escaped, its amount found there, where the colours go in.
    t.name = htmlText(fieldText(r.name));
    t.money = findMoney(t.name, htmlText(symbol), format);
    const std::string upper = upperCaseAscii(t.name);
    if (contains(upper, "BIRTHDAY"))
        t.occasion = RowTexts::Occasion::Birthday;
    else if (contains(upper, "ANNIVERSARY"))
        t.occasion = RowTexts::Occasion::Anniversary;
    const std::string url = fieldText(r.url), fileName = fieldText(r.fileName), email = fieldText(r.email);
    if (url.empty() && fileName.empty() && email.empty()) return t;
    std::string links;
    auto add = [&links](const std::string& link) { links += (links.empty() ? "" : " ") + link; };
    if (!url.empty()) add("<a href=\"" + htmlText(makeFullUrl(url, exists)) + "\" title=\"URL\">u</a>");
    if (!fileName.empty())
        add("<a href=\"" + htmlText(modFileName(fileName, exists)) + "\" title=\"filename\">f</a>");
    if (!email.empty()) add("<a href=\"" + htmlText(mailtoLink(email)) + "\" title=\"email\">e</a>");
    t.links = "<font size=\"-1\"> (" + links + ")</font>";
    return t;
}

// The name as a row shows it for an occurrence in year: with the age or the anniversary's count.
void displayName(std::string& out, const RowTexts& t, const Reminder& r, double occurrence, int year) {
    out = t.name;
    switch (t.occasion) {
        case RowTexts::Occasion::Birthday:
            out += ' ';
            out += checkBirthday(r, occurrence);
            break;
        case RowTexts::Occasion::Anniversary:
            if (const int n = year - yearOf(r.date); n < 150) {
                out += " (";
                out += decimal(n);
                out += ordinalSuffix(n);
                out += " anniversary)";
            }
            break;
        case RowTexts::Occasion::None:
            break;
    }
}

std::string plural(long long n, const char* word) {
    return decimal(n) + " " + word + (n == 1 ? "" : "s");
}

// The order in which a selection sort by key leaves the places 0 .. n - 1: for each place in turn, the
// first of the smallest keys from there on is exchanged with the entry standing there. Found in n log n:
// a sort by key and place, and where keys repeat, the exchanges followed, since they reorder equal keys.
std::vector<std::uint32_t> selectionOrder(const std::vector<std::uint32_t>& keys) {
    const auto n = static_cast<std::uint32_t>(keys.size());
    // Key and place in one number: a plain sort of numbers orders by key, then by place.
    std::vector<std::uint64_t> keyed(n);
    for (std::uint32_t k = 0; k < n; ++k) keyed[k] = std::uint64_t{keys[k]} << 32 | k;
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::uint32_t> order(n);
    for (std::uint32_t k = 0; k < n; ++k) order[k] = static_cast<std::uint32_t>(keyed[k]);
    bool repeated = false;
    for (std::uint32_t k = 1; k < n && !repeated; ++k) repeated = keys[order[k - 1]] == keys[order[k]];
    if (!repeated) return order;

    // Each key's entries wait in a min-heap of the places they stand at, laid out in key order in
    // places; the places p.. still to fill hold the keys not yet placed, so p tops the heap of its key.
    std::vector<std::uint32_t> group(n), groupEnd;  // per entry its key's number; per key its range's end
    for (std::uint32_t k = 0; k < n; ++k) {
        if (k > 0 && keys[order[k - 1]] != keys[order[k]]) groupEnd.push_back(k);
        group[order[k]] = static_cast<std::uint32_t>(groupEnd.size());
    }
    groupEnd.push_back(n);
    std::vector<std::uint32_t> places(order), heapEnd(groupEnd), standing(n);  // standing: entry at a place
    std::iota(standing.begin(), standing.end(), 0u);
    const auto heap = [&](std::uint32_t g) {
        return std::pair(places.begin() + (g == 0 ? 0 : groupEnd[g - 1]), places.begin() + heapEnd[g]);
    };
    for (std::uint32_t g = 0; g < groupEnd.size(); ++g) {
        const auto [b, e] = heap(g);
        std::make_heap(b, e, std::greater<>());
    }
    for (std::uint32_t p = 0, g = 0; p < n; ++p) {
        if (p == groupEnd[g]) ++g;
        const auto [b, e] = heap(g);
        std::pop_heap(b, e, std::greater<>());
        const std::uint32_t q = *(e - 1);
        --heapEnd[g];
        const std::uint32_t chosen = standing[q];
        if (q != p) {
            const std::uint32_t displaced = standing[p];
            const auto [db, de] = heap(group[displaced]);
            std::pop_heap(db, de, std::greater<>());
            *(de - 1) = q;
            std::push_heap(db, de, std::greater<>());
            standing[q] = displaced;
        }
        standing[p] = chosen;
        order[p] = chosen;
    }
    return order;
}

// Numbers that order names as their bytes do (plain byte order: std::string compares bytes as unsigned
// values), equal for equal names.
template <typename Name>
std::vector<std::uint32_t> nameRanks(std::size_t n, Name name) {
    std::vector<std::uint32_t> byName(n), ranks(n);
    std::iota(byName.begin(), byName.end(), 0u);
    std::sort(byName.begin(), byName.end(),
              [&](std::uint32_t a, std::uint32_t b) { return name(a) < name(b); });
    std::uint32_t rank = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0 && name(byName[k - 1]) != name(byName[k])) ++rank;
        ranks[byName[k]] = rank;
    }
    return ranks;
}

}  // namespace

void sortByName(std::vector<LookAheadEntry>& entries, std::size_t first) {
    if (entries.size() - first < 2) return;
    const std::size_t n = entries.size() - first;
    const auto keys =
        nameRanks(n, [&](std::uint32_t k) -> const std::string& { return entries[first + k].name; });
    std::vector<LookAheadEntry> sorted;
    sorted.reserve(n);
    for (const std::uint32_t k : selectionOrder(keys)) sorted.push_back(std::move(entries[first + k]));
    std::move(sorted.begin(), sorted.end(), entries.begin() + static_cast<std::ptrdiff_t>(first));
}

namespace {

// How far the rule's answer about r holds: the kind's reach (see AnswerReach).
AnswerReach answerReach(const Reminder& r) {
    // A forced reminder pending from a check is due on every day: each day is asked.
    if (r.pendingDealWith) return AnswerReach::OneDay;
    return kindOf(periodOf(r)).reach;
}

// The rows of the page in order: gatherLookAhead without the copies of the names.
std::vector<Row> gatherRows(const PageSources& sources, int days, double from) {
    const ReminderTable& table = sources.table;
    const int firstDay = wholeDay(from);
    const int lastDay = firstDay + days;
    // Each reminder is asked about the days its occurrences can fall on, one reminder after the other;
    // daily and disabled reminders are never asked. The rows found are in table order.
    struct Found {
        int item;
        int day;
    };
    std::vector<Found> found;
    for (int i = 1; i <= table.numReminders(); ++i) {
        const Reminder& r = table[i];
        if (periodOf(r) == Period::Daily || !r.enabled) continue;
        const AnswerReach reach = answerReach(r);
        for (int day = firstDay; day <= lastDay;) {
            const DueAnswer answer = sources.rule.needToRemind(i, day);
            if (answer.due && answer.dueOnDay) found.push_back({i, day});
            const int due = wholeDay(answer.nextDueDate);
            // Days up to 0 are each asked: the month-stepping kinds skip a missing day only after day 0.
            if (reach == AnswerReach::OneDay || day <= 0 || due == day) {
                ++day;
            } else if (due > day) {
                day = due;
            } else if (reach == AnswerReach::Series) {
                break;
            } else {
                // Nothing more this month or year: the rule looks at the next one afresh.
                const CivilDate c = civilOfDay(day);
                day = reach == AnswerReach::Month ? day - c.day + daysInMonth(c.year, c.month) + 1
                                                  : dayNumber(c.year + 1, 1, 1);
            }
        }
    }
    // Day by day, each day's rows in table order (a stable counting sort), then in name order.
    std::vector<std::size_t> dayStart(static_cast<std::size_t>(days) + 2, 0);
    for (const Found& f : found) ++dayStart[static_cast<std::size_t>(f.day - firstDay) + 1];
    for (std::size_t d = 1; d < dayStart.size(); ++d) dayStart[d] += dayStart[d - 1];
    std::vector<int> items(found.size());
    {
        std::vector<std::size_t> next(dayStart.begin(), dayStart.end() - 1);
        for (const Found& f : found) items[next[static_cast<std::size_t>(f.day - firstDay)]++] = f.item;
    }
    // A day's rows are sorted by name; the names are put in order once for all days.
    const auto ranks = nameRanks(static_cast<std::size_t>(table.numReminders()) + 1, [&](std::uint32_t i) {
        return i == 0 ? std::string_view() : fieldView(table[static_cast<int>(i)].name);
    });
    std::vector<Row> rows;
    rows.reserve(items.size());
    std::vector<std::uint32_t> keys;
    for (int d = 0; d <= days; ++d) {
        const std::size_t first = dayStart[static_cast<std::size_t>(d)];
        const std::size_t end = dayStart[static_cast<std::size_t>(d) + 1];
        keys.clear();
        for (std::size_t k = first; k < end; ++k) keys.push_back(ranks[static_cast<std::size_t>(items[k])]);
        // The rule said due on the day: the occurrence is the day itself.
        for (const std::uint32_t k : selectionOrder(keys))
            rows.push_back({items[first + k], static_cast<double>(firstDay + d)});
    }
    return rows;
}

}  // namespace

std::vector<LookAheadEntry> gatherLookAhead(const PageSources& sources, int days, double from) {
    const std::vector<Row> rows = gatherRows(sources, days, from);
    std::vector<LookAheadEntry> entries;
    entries.reserve(rows.size());
    for (const Row& row : rows)
        entries.push_back({fieldText(sources.table[row.item].name), row.item, row.date});
    return entries;
}

AmountFormat amountFormat(const LocaleFormats& locale) {
    AmountFormat format{locale.decimalSeparator(), locale.thousandsSeparator()};
    if (format.thousands == format.decimal || isDigit(format.thousands)) format.thousands = '\0';
    return format;
}

std::optional<double> parseAmount(std::string_view text, AmountFormat format) {
    std::string digits;     // the amount with a point for the decimal separator
    std::size_t group = 0;  // digits since the last thousands separator, or since the start
    bool grouped = false;   // a thousands separator has been seen
    bool fraction = false;  // the decimal separator has been seen
    for (const char ch : text) {
        if (isDigit(ch)) {
            digits += ch;
            ++group;
        } else if (ch == format.decimal && !fraction) {
            if (group == 0 || (grouped && group != 3)) return std::nullopt;
            fraction = true;
            digits += '.';
            group = 0;
        } else if (ch == format.thousands && format.thousands != '\0' && !fraction) {
            // The first group has one to three digits, every later one exactly three.
            if (group == 0 || group > 3 || (grouped && group != 3)) return std::nullopt;
            grouped = true;
            group = 0;
        } else {
            return std::nullopt;
        }
    }
    if (group == 0 || (grouped && !fraction && group != 3)) return std::nullopt;
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);  // read whatever C locale runs
    return value;
}

std::optional<double> readAmount(std::string_view text, AmountFormat format) {
    if (const auto amount = parseAmount(text, format)) return amount;
    const AmountFormat other = format.decimal == ',' ? AmountFormat{'.', ','} : AmountFormat{',', '.'};
    return parseAmount(text, other);
}

void colourMoney(std::string& displayName, const Reminder& r, double occurrence, std::string_view symbol,
                 AmountFormat format, MoneyTotals& totals) {
    const auto money = findMoney(htmlText(fieldView(r.name)), htmlText(symbol), format);
    if (money && !moneyDealtWith(r, occurrence)) applyMoney(displayName, *money, totals);
}

std::string moneySymbol(const LocaleFormats& locale) {
    std::string symbol = locale.currencySymbol();
    return symbol.empty() ? "$" : symbol;
}

// A locale without a currency symbol formats bare numbers; the totals then carry the symbol the
// amounts were recognised by, so "Rent $750" adds up to "$1,500.00" and not to "1,500.00".
namespace {
std::string moneyTotal(const LocaleFormats& locale, double amount) {
    const std::string total = locale.formatCurrency(amount);
    return locale.currencySymbol().empty() ? moneySymbol(locale) + total : total;
}
}  // namespace

namespace {

// The page's lines for entries (LookAheadEntry or Row) into page.
template <typename Entries>
void writePage(HtmlPage& page, const PageSources& sources, const Entries& entries, int days, double from) {
    const LocaleFormats& locale = sources.locale;
    const double today = sources.clock.now();
    const std::string symbol = moneySymbol(locale);
    const std::string title = "Look Ahead " + decimal(days) + " days from  " + locale.shortDate(from);
    const long long count = static_cast<long long>(entries.size());

    page.line("<html><center>");
    page.line(std::string(pageHead) + "<TITLE>");
    page.line(title);
    page.line("</TITLE></HEAD>");
    page.line("<BODY BGCOLOR=\"#FFFFFF\">");
    page.line("<font size=\"+2\">" + title + "</font><p>");
    page.line("- " + plural(days / 7, "week") + " and " + plural(days % 7, "day") + " -<p>");
    page.line("Till " + locale.shortDate(wholeDay(from) + days) + "<p>");
    page.line("- <b>" + decimal(count) + "</b> REMINDER" + (count == 1 ? "" : "S") + " FALL DUE -<p>");
    page.line("<table cellpadding=\"14\" border=1 cellspaceing = 30>");
    const auto exists = linkFileExists(sources.exeFolder);
    const AmountFormat format = amountFormat(locale);
    std::vector<RowTexts> texts(static_cast<std::size_t>(sources.table.numReminders()) + 1);
    MoneyTotals totals;
    long long k = 0;
    // The rows of a day share the date: the end of their lines is made once for them.
    double when = blankDate;
    std::string lineEnd;
    int year = 0;
    std::string name;
    // The start of a line, "<tr><tc><td>" and the row's number and ". ", made in place.
    constexpr std::string_view rowStart = "<tr><tc><td>";
    char start[rowStart.size() + 24];
    rowStart.copy(start, rowStart.size());
    for (const auto& entry : entries) {
        const Reminder& r = sources.table[entry.item];
        RowTexts& t = texts[static_cast<std::size_t>(entry.item)];
        if (!t.filled) t = rowTexts(r, exists, symbol, format);
        if (k == 0 || entry.date != when) {
            when = entry.date;
            lineEnd = "</td></tc><tc><td><center>" + locale.dayName(dayOfWeek(wholeDay(when))) + " " +
                      locale.shortDate(when) + "</center></td></tc>";
            year = yearOf(when);
        }
        displayName(name, t, r, entry.date, year);
        if (t.money && !moneyDealtWith(r, entry.date)) applyMoney(name, *t.money, totals);
        const bool dealtWith =
            r.dealtWithDate != blankDate && wholeDay(entry.date) - wholeDay(today) <= r.noticeDays;
        char* end = std::to_chars(start + rowStart.size(), start + sizeof start - 2, ++k).ptr;
        *end++ = '.';
        *end++ = ' ';
        page.line({std::string_view(start, static_cast<std::size_t>(end - start)), name,
                   dealtWith ? "  <i> - [dealt with]</i>" : "", t.links, lineEnd});
    }
    page.line("</table>");
    if (totals.bills > 0) page.line("<p><b>Total bills: " + moneyTotal(locale, totals.bills) + "</b><p>");
    if (totals.credits > 0)
        page.line("<p><b>Total credits: " + moneyTotal(locale, totals.credits) + "</b><p>");
    page.line("</center></html>");
}

}  // namespace

std::string lookAheadPage(const PageSources& sources, const std::vector<LookAheadEntry>& entries, int days,
                          double from) {
    HtmlPage page;
    page.reserve(1024 + 160 * entries.size());
    writePage(page, sources, entries, days, from);
    return page.take();
}

PageWrite writeLookAhead(const PageSources& sources, int days, double from,
                         const std::filesystem::path& path) {
    const std::vector<Row> rows = gatherRows(sources, days, from);
    auto file = createPage(path);
    if (!file) return {PageStatus::CannotCreate};
    HtmlPage page(*file);
    writePage(page, sources, rows, days, from);
    return page.finish();
}

LookAheadSpan restOfWeek(double now, WeekStart start) {
    return {7 - weekPlace(wholeDay(now), start), now};
}

LookAheadSpan nextWeek(double now, WeekStart start) {
    return {6, now + (8 - weekPlace(wholeDay(now), start))};
}

LookAheadSpan restOfMonth(double now) {
    const CivilDate today = civilOfDay(wholeDay(now));
    return {daysInMonth(today.year, today.month) - today.day, now};
}

}  // namespace quillory
