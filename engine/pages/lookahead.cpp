#include "engine/pages/lookahead.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <numeric>

#include "engine/check/links.h"
#include "engine/language/translation.h"
#include "engine/pages/page.h"
#include "engine/ports/clock.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"
#include "engine/schedule/anniversary.h"

namespace quillory {

namespace {

int yearOf(double date) {
    return civilOfDay(wholeDay(date)).year;
}

// A row of the page: LookAheadEntry without the copy of the name, which only the sort looked at.
struct Row {
    std::int32_t item = 0;
    double date = blankDate;
};

// An amount a name carries: the span the colour goes round (the symbol, the amount text and a blank
// between them), whether a sign before it ("+£20", "-£20", "-20 €") makes it a credit, and its value
// when the amount text reads as a number.
struct MoneyAmount {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool credit = false;
    std::optional<double> amount;
};

bool isDigit(char ch) {
    return std::isdigit(static_cast<unsigned char>(ch)) != 0;
}

// A blank or a no-break space: it parts an amount from a word, or groups its thousands ("1 250").
bool groupBlank(char ch) {
    return ch == ' ' || ch == '\xA0';
}

// A character an amount text may hold besides the blanks that group thousands: digits, points and
// commas (in either role), and the user's own thousands separator.
bool amountCharacter(char ch, AmountFormat format) {
    return isDigit(ch) || ch == '.' || ch == ',' || ch == format.decimal ||
           (ch == format.thousands && ch != '\0' && !groupBlank(ch));
}

// Whether s holds exactly three digits from at: what a blank that groups thousands is followed by.
bool threeDigitsAt(std::string_view s, std::size_t at) {
    if (at + 3 > s.size()) return false;
    for (std::size_t k = at; k < at + 3; ++k)
        if (!isDigit(s[k])) return false;
    return at + 3 == s.size() || !isDigit(s[at + 3]);
}

// The end of the amount text that starts at begin (a digit). A blank belongs to it only where it
// groups the whole part's digits: one to three before the first blank, three after each.
std::size_t amountEnd(std::string_view s, std::size_t begin, AmountFormat format) {
    std::size_t k = begin;
    std::size_t group = 0;       // digits since the start or the last blank
    bool blanksMayGroup = true;  // nothing but digits and grouping blanks so far
    bool blankGrouped = false;   // a grouping blank has been seen
    while (k < s.size()) {
        const char ch = s[k];
        if (isDigit(ch)) {
            ++group;
        } else if (groupBlank(ch)) {
            const bool groups = blanksMayGroup && (blankGrouped ? group == 3 : group <= 3);
            if (!groups || !threeDigitsAt(s, k + 1)) break;
            blankGrouped = true;
            group = 0;
        } else if (amountCharacter(ch, format)) {
            blanksMayGroup = false;
        } else {
            break;
        }
        ++k;
    }
    // A point or comma after the last digit ends the sentence, not the amount: "Rent $750, paid".
    while (!isDigit(s[k - 1])) --k;
    return k;
}

// The start of the amount text that ends at end (after a digit), reaching back no further than floor.
std::size_t amountBegin(std::string_view s, std::size_t end, std::size_t floor, AmountFormat format) {
    std::size_t k = end;
    while (k > floor) {
        const char ch = s[k - 1];
        const bool groups = groupBlank(ch) && k - 1 > floor && isDigit(s[k - 2]) && threeDigitsAt(s, k);
        if (!amountCharacter(ch, format) && !groups) break;
        --k;
    }
    // A point or comma before the first digit is the sentence's too: "Paid .50 €" reads "50".
    while (!isDigit(s[k])) ++k;
    // Blanks group only one to three digits before the first of them: "In 2027 100 €" is 100.
    for (std::size_t blank;
         (blank = s.substr(k, end - k).find_first_of(" \xA0")) != std::string_view::npos;) {
        const std::string_view first = s.substr(k, blank);
        if (first.size() <= 3 && std::all_of(first.begin(), first.end(), isDigit)) break;
        k += blank + 1;
    }
    return k;
}

bool signAt(std::string_view s, std::size_t at) {
    return s[at] == '+' || s[at] == '-';
}

// The amount written after the symbol at at ("£20", "£ 1 250"), if any.
std::optional<MoneyAmount> amountAfter(std::string_view name, std::size_t at, std::size_t symbolSize,
                                       std::size_t floor, AmountFormat format) {
    std::size_t p = at + symbolSize;
    if (p + 1 < name.size() && groupBlank(name[p]) && isDigit(name[p + 1])) ++p;
    if (p >= name.size() || !isDigit(name[p])) return std::nullopt;
    MoneyAmount money;
    money.begin = at;
    money.end = amountEnd(name, p, format);
    money.credit = at > floor && signAt(name, at - 1);
    money.amount = readAmount(name.substr(p, money.end - p), format);
    return money;
}

// The amount written before the symbol at at ("1.250,00 €", "20€"), if any.
std::optional<MoneyAmount> amountBefore(std::string_view name, std::size_t at, std::size_t symbolSize,
                                        std::size_t floor, AmountFormat format) {
    std::size_t q = at;
    if (q >= floor + 2 && groupBlank(name[q - 1]) && isDigit(name[q - 2])) --q;
    if (q <= floor || !isDigit(name[q - 1])) return std::nullopt;
    MoneyAmount money;
    money.begin = amountBegin(name, q, floor, format);
    money.end = at + symbolSize;
    money.credit = money.begin > floor && signAt(name, money.begin - 1);
    money.amount = readAmount(name.substr(money.begin, q - money.begin), format);
    return money;
}

// Every amount in a name, in order: a number with the symbol before or after it, the side the user's
// locale writes tried first.
std::vector<MoneyAmount> findMoney(std::string_view name, std::string_view symbol, AmountFormat format) {
    assert(!symbol.empty());
    std::vector<MoneyAmount> found;
    std::size_t floor = 0;  // where the last amount ended: no amount reaches back over it
    for (std::size_t at = name.find(symbol); at != std::string_view::npos; at = name.find(symbol, at)) {
        const auto before = [&] { return amountBefore(name, at, symbol.size(), floor, format); };
        const auto after = [&] { return amountAfter(name, at, symbol.size(), floor, format); };
        std::optional<MoneyAmount> money = format.symbolAfter ? before() : after();
        if (!money) money = format.symbolAfter ? after() : before();
        if (!money) {
            at += symbol.size();
            continue;
        }
        found.push_back(*money);
        floor = at = money->end;
    }
    return found;
}

// An amount marked dealt with for this occurrence is neither coloured nor counted again.
bool moneyDealtWith(const Reminder& r, double occurrence) {
    return r.dealtWithDate != blankDate && wholeDay(r.dealtWithDate) >= noticeBegins(wholeDay(occurrence), r);
}

// Colours the amounts in displayName, which starts with the name they were found in, and adds them to
// the totals; one that cannot be read is coloured and counted as unread. The number of those.
int applyMoney(std::string& displayName, const std::vector<MoneyAmount>& amounts, MoneyTotals& totals) {
    int unread = 0;
    for (const MoneyAmount& money : amounts) {
        if (money.amount)
            (money.credit ? totals.credits : totals.bills) += *money.amount;
        else
            ++unread;
    }
    totals.unread += unread;
    // From the last, so that the places of those before stay as they were found.
    for (auto money = amounts.rbegin(); money != amounts.rend(); ++money) {
        displayName.insert(money->end, "</font>");
        displayName.insert(money->begin, money->credit ? "<font color=blue>" : "<font color=red>");
    }
    for (std::size_t k = 0; k < amounts.size(); ++k) displayName += "</font>";
    return unread;
}

// What the page shows of a reminder on every row, worked out on its first row: the name, what the name
// says the reminder is, its amount, and the links (whose files are looked up once, not once a row).
struct RowTexts {
    enum class Occasion { None, Birthday, Anniversary };
    bool filled = false;
    std::string name;
    Occasion occasion = Occasion::None;
    std::string links;  // the links in a smaller font, in brackets; or empty
    std::vector<MoneyAmount> money;
};

RowTexts rowTexts(const Reminder& r, const FileExists& exists, std::string_view symbol, AmountFormat format) {
    RowTexts t;
    t.filled = true;
    // The name as page text: escaped, its amount found there, where the colours go in.
    t.name = htmlText(fieldText(r.name));
    t.money = findMoney(t.name, htmlText(symbol), format);
    if (isBirthdayName(t.name))
        t.occasion = RowTexts::Occasion::Birthday;
    else if (isAnniversaryName(t.name))
        t.occasion = RowTexts::Occasion::Anniversary;
    const std::string url = fieldText(r.url), fileName = fieldText(r.fileName), email = fieldText(r.email);
    if (url.empty() && fileName.empty() && email.empty()) return t;
    std::string links;
    auto add = [&links](const std::string& link) { links += (links.empty() ? "" : " ") + link; };
    if (!url.empty()) add(pageLink(LinkKind::Url, makeFullUrl(url, exists)));
    if (!fileName.empty()) add(pageLink(LinkKind::File, modFileName(fileName, exists)));
    if (!email.empty()) add(pageLink(LinkKind::Email, mailtoLink(email)));
    t.links = "<font size=\"-1\"> (" + links + ")</font>";
    return t;
}

// The name as a row shows it for an occurrence in year: with the age or the anniversary's count.
void displayName(std::string& out, const RowTexts& t, const Reminder& r, int year) {
    out = t.name;
    switch (t.occasion) {
        case RowTexts::Occasion::Birthday:
            // The blank stands also where no age is shown: the page has always had it.
            out += ' ';
            if (const int age = year - yearOf(r.date); age >= 0 && age < 150) out += ageText(age).bytes();
            break;
        case RowTexts::Occasion::Anniversary:
            if (const int n = year - yearOf(r.date); n < 150) {
                out += ' ';
                out += anniversaryText(n).bytes();
            }
            break;
        case RowTexts::Occasion::None:
            break;
    }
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
    const std::string symbol = locale.currencySymbol();
    const std::string one = locale.formatCurrency(1);
    format.symbolAfter = !symbol.empty() && !one.starts_with(symbol) && one.ends_with(symbol);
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
    const char otherDecimal = format.decimal == ',' ? '.' : ',';
    if (const auto amount = parseAmount(text, {otherDecimal, format.decimal})) return amount;
    // Thousands grouped by blanks or no-break spaces, whatever the user's own separator.
    for (const char blank : {' ', '\xA0'}) {
        if (text.find(blank) == std::string_view::npos) continue;
        if (const auto amount = parseAmount(text, {format.decimal, blank})) return amount;
        return parseAmount(text, {otherDecimal, blank});
    }
    return std::nullopt;
}

int colourMoney(std::string& displayName, const Reminder& r, double occurrence, std::string_view symbol,
                AmountFormat format, MoneyTotals& totals) {
    if (moneyDealtWith(r, occurrence)) return 0;
    return applyMoney(displayName, findMoney(htmlText(fieldView(r.name)), htmlText(symbol), format), totals);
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
    const char* titlePattern =
        // Translators: the look-ahead page's title; %1 is the number of days after the date %2. The
        // English page has "days" for every number and two blanks before the date.
        translatePlural("look-ahead page", "Look Ahead %1 days from  %2", "Look Ahead %1 days from  %2",
                        static_cast<unsigned long>(days));
    const std::string title = fillText(pageText(titlePattern), {decimal(days), locale.shortDate(from)});
    const long long count = static_cast<long long>(entries.size());

    page.line("<html><center>");
    page.line(std::string(pageHead) + "<TITLE>");
    page.line(title);
    page.line("</TITLE></HEAD>");
    page.line("<BODY BGCOLOR=\"#FFFFFF\">");
    page.line("<font size=\"+2\">" + title + "</font><p>");
    const std::string weeks =
        countText("look-ahead page", "%1 week", "%1 weeks", static_cast<unsigned long>(days / 7));
    const std::string moreDays =
        countText("look-ahead page", "%1 day", "%1 days", static_cast<unsigned long>(days % 7));
    // Translators: the length of the look-ahead; %1 is the weeks ("2 weeks"), %2 the days left over ("1
    // day").
    page.line(pageText(fillText(translate("look-ahead page", "- %1 and %2 -"), {weeks, moreDays})) + "<p>");
    // Translators: %1 is the last day of the look-ahead.
    const char* tillPattern = translate("look-ahead page", "Till %1");
    page.line(fillText(pageText(tillPattern), {locale.shortDate(wholeDay(from) + days)}) + "<p>");
    const char* countPattern =
        // Translators: %1 is the number of reminders on the page (in bold).
        translatePlural("look-ahead page", "- %1 REMINDER FALL DUE -", "- %1 REMINDERS FALL DUE -",
                        static_cast<unsigned long>(count));
    page.line(fillText(pageText(countPattern), {"<b>" + decimal(count) + "</b>"}) + "<p>");
    page.line("<table cellpadding=\"14\" border=1 cellspaceing = 30>");
    const auto exists = linkFileExists(sources.exeFolder);
    const AmountFormat format = amountFormat(locale);
    std::vector<RowTexts> texts(static_cast<std::size_t>(sources.table.numReminders()) + 1);
    MoneyTotals totals;
    // Translators: after a reminder the user has dealt with, on the look-ahead page.
    const char* dealtWithText = translate("look-ahead page", "[dealt with]");
    // Translators: after a reminder whose name holds an amount the page cannot read as a number.
    const char* unreadText = translate("look-ahead page", "[amount not read]");
    const std::string dealtWithMark = "  <i> - " + pageText(dealtWithText) + "</i>";
    const std::string unreadMark = "  <i> - " + pageText(unreadText) + "</i>";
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
        displayName(name, t, r, year);
        const int unread = moneyDealtWith(r, entry.date) ? 0 : applyMoney(name, t.money, totals);
        const bool dealtWith =
            r.dealtWithDate != blankDate && wholeDay(entry.date) - wholeDay(today) <= r.noticeDays;
        char* end = std::to_chars(start + rowStart.size(), start + sizeof start - 2, ++k).ptr;
        *end++ = '.';
        *end++ = ' ';
        page.line({std::string_view(start, static_cast<std::size_t>(end - start)), name,
                   dealtWith ? dealtWithMark : "", unread > 0 ? unreadMark : "", t.links, lineEnd});
    }
    page.line("</table>");
    if (totals.bills > 0)
        page.line("<p><b>" +
                  fillText(pageText(translate("look-ahead page", "Total bills: %1")),
                           {moneyTotal(locale, totals.bills)}) +
                  "</b><p>");
    if (totals.credits > 0)
        page.line("<p><b>" +
                  fillText(pageText(translate("look-ahead page", "Total credits: %1")),
                           {moneyTotal(locale, totals.credits)}) +
                  "</b><p>");
    if (totals.unread > 0)
        page.line(
            "<p><b>" +
            pageText(countText("look-ahead page", "%1 amount could not be read and is not in the totals.",
                               "%1 amounts could not be read and are not in the totals.",
                               static_cast<unsigned long>(totals.unread))) +
            "</b><p>");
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
