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

int yearof(double date) {
    return civilofday(wholeday(date)).year;
}

// A row of the page: tdatrec without the copy of the name, which only the sort looked at.
struct Row {
    std::int32_t item = 0;
    double date = blankdate;
};

// The amount a name carries: where the symbol stands, the length of the digits and points after it,
// whether a "+" before it makes it a credit, and its value when the amount text reads as a number.
struct MoneyAmount {
    std::size_t at = 0;
    std::size_t symbolsize = 0;
    std::size_t length = 0;
    bool credit = false;
    std::optional<double> amount;
};

std::optional<MoneyAmount> findmoney(std::string_view name, std::string_view symbol, char decimalseparator) {
    assert(!symbol.empty());
    const std::size_t at = name.find(symbol);
    if (at == std::string::npos || at + symbol.size() >= name.size()) return std::nullopt;
    const std::string_view after = name.substr(at + symbol.size());
    if (!std::isdigit(static_cast<unsigned char>(after[0]))) return std::nullopt;
    MoneyAmount money;
    money.at = at;
    money.symbolsize = symbol.size();
    money.credit = at > 0 && name[at - 1] == '+';
    while (money.length < after.size() &&
           (std::isdigit(static_cast<unsigned char>(after[money.length])) || after[money.length] == '.'))
        ++money.length;
    money.amount = parseamount(after.substr(0, money.length), decimalseparator);
    return money;
}

// An amount marked dealt with for this occurrence is neither coloured nor counted again.
bool moneydealtwith(const treminder& r, double occurrence) {
    return r.dealtwithdate != blankdate && wholeday(r.dealtwithdate) >= noticebegins(wholeday(occurrence), r);
}

void applymoney(std::string& displayname, const MoneyAmount& money, MoneyTotals& totals) {
    if (money.amount) (money.credit ? totals.credits : totals.bills) += *money.amount;
    displayname.insert(money.at + money.symbolsize + money.length, "</font>");
    displayname.insert(money.at, money.credit ? "<font color=blue>" : "<font color=red>");
    displayname += "</font>";
}

// What the page shows of a reminder on every row, worked out on its first row: the name, what the name
// says the reminder is, its amount, and the links (whose files are looked up once, not once a row).
struct RowTexts {
    enum class Occasion { none, birthday, anniversary };
    bool filled = false;
    std::string name;
    Occasion occasion = Occasion::none;
    std::string links;  // "<font size=\"-1\"> (...)</font>", or empty
    std::optional<MoneyAmount> money;
};

RowTexts rowtexts(const treminder& r, const FileExists& exists, std::string_view symbol,
                  char decimalseparator) {
    RowTexts t;
    t.filled = true;
    // The name as page text: escaped, its amount found there, where the colours go in.
    t.name = htmltext(fieldtext(r.name));
    t.money = findmoney(t.name, htmltext(symbol), decimalseparator);
    const std::string upper = uppercaseascii(t.name);
    if (contains(upper, "BIRTHDAY"))
        t.occasion = RowTexts::Occasion::birthday;
    else if (contains(upper, "ANNIVERSARY"))
        t.occasion = RowTexts::Occasion::anniversary;
    const std::string url = fieldtext(r.url), filename = fieldtext(r.filename), email = fieldtext(r.email);
    if (url.empty() && filename.empty() && email.empty()) return t;
    std::string links;
    auto add = [&links](const std::string& link) { links += (links.empty() ? "" : " ") + link; };
    if (!url.empty()) add("<a href=\"" + htmltext(makefullurl(url, exists)) + "\" title=\"URL\">u</a>");
    if (!filename.empty())
        add("<a href=\"" + htmltext(modfilename(filename, exists)) + "\" title=\"filename\">f</a>");
    if (!email.empty()) add("<a href=\"" + htmltext(mailtolink(email)) + "\" title=\"email\">e</a>");
    t.links = "<font size=\"-1\"> (" + links + ")</font>";
    return t;
}

// The name as a row shows it for an occurrence in year: with the age or the anniversary's count.
void displayname(std::string& out, const RowTexts& t, const treminder& r, double occurrence, int year) {
    out = t.name;
    switch (t.occasion) {
        case RowTexts::Occasion::birthday:
            out += ' ';
            out += checkbirthday(r, occurrence);
            break;
        case RowTexts::Occasion::anniversary:
            if (const int n = year - yearof(r.date); n < 150) {
                out += " (";
                out += decimal(n);
                out += ordinalsuffix(n);
                out += " anniversary)";
            }
            break;
        case RowTexts::Occasion::none:
            break;
    }
}

std::string plural(long long n, const char* word) {
    return decimal(n) + " " + word + (n == 1 ? "" : "s");
}

// The order in which a selection sort by key leaves the places 0 .. n - 1: for each place in turn, the
// first of the smallest keys from there on is exchanged with the entry standing there. Found in n log n:
// a sort by key and place, and where keys repeat, the exchanges followed, since they reorder equal keys.
std::vector<std::uint32_t> selectionorder(const std::vector<std::uint32_t>& keys) {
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
    std::vector<std::uint32_t> group(n), groupend;  // per entry its key's number; per key its range's end
    for (std::uint32_t k = 0; k < n; ++k) {
        if (k > 0 && keys[order[k - 1]] != keys[order[k]]) groupend.push_back(k);
        group[order[k]] = static_cast<std::uint32_t>(groupend.size());
    }
    groupend.push_back(n);
    std::vector<std::uint32_t> places(order), heapend(groupend), standing(n);  // standing: entry at a place
    std::iota(standing.begin(), standing.end(), 0u);
    const auto heap = [&](std::uint32_t g) {
        return std::pair(places.begin() + (g == 0 ? 0 : groupend[g - 1]), places.begin() + heapend[g]);
    };
    for (std::uint32_t g = 0; g < groupend.size(); ++g) {
        const auto [b, e] = heap(g);
        std::make_heap(b, e, std::greater<>());
    }
    for (std::uint32_t p = 0, g = 0; p < n; ++p) {
        if (p == groupend[g]) ++g;
        const auto [b, e] = heap(g);
        std::pop_heap(b, e, std::greater<>());
        const std::uint32_t q = *(e - 1);
        --heapend[g];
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
std::vector<std::uint32_t> nameranks(std::size_t n, Name name) {
    std::vector<std::uint32_t> byname(n), ranks(n);
    std::iota(byname.begin(), byname.end(), 0u);
    std::sort(byname.begin(), byname.end(),
              [&](std::uint32_t a, std::uint32_t b) { return name(a) < name(b); });
    std::uint32_t rank = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0 && name(byname[k - 1]) != name(byname[k])) ++rank;
        ranks[byname[k]] = rank;
    }
    return ranks;
}

}  // namespace

void sortbyname(std::vector<tdatrec>& entries, std::size_t first) {
    if (entries.size() - first < 2) return;
    const std::size_t n = entries.size() - first;
    const auto keys =
        nameranks(n, [&](std::uint32_t k) -> const std::string& { return entries[first + k].name; });
    std::vector<tdatrec> sorted;
    sorted.reserve(n);
    for (const std::uint32_t k : selectionorder(keys)) sorted.push_back(std::move(entries[first + k]));
    std::move(sorted.begin(), sorted.end(), entries.begin() + static_cast<std::ptrdiff_t>(first));
}

namespace {

// What the rule's answer about a reminder tells of the days after the one asked about. An answer names
// the first occurrence on or after that day; asked on any day before it, the rule names it again (or,
// for the kinds that look at the month or year of the day asked, the occurrence of that month or year,
// which is not the day itself either), so nothing falls due on its own day in between. An answer with no
// occurrence still to come (a once-only day gone by, 29 February in a common year, a monthly day the
// month lacks) holds for good in the series kinds, which count from the start alone, and for the rest
// of the month or year in the others.
enum class Reach { oneday, month, year, series };

Reach answerreach(const treminder& r) {
    // A forced reminder pending from a check: each question may clear the flag, so each day is asked.
    if (r.pendingdealwith) return Reach::oneday;
    switch (periodof(r)) {
        case tperiod::onceonly:
        case tperiod::threeyearly:
        case tperiod::twoyearly:
        case tperiod::twiceyearly:
        case tperiod::quarterly:
        case tperiod::bimonthly:
        case tperiod::everyfourmonths:
        case tperiod::everyfourweeks:
        case tperiod::everythreeweeks:
        case tperiod::fortnightly:
        case tperiod::weekly:
            return Reach::series;
        case tperiod::everytwodays:
        case tperiod::everythreedays:
        case tperiod::everyfourdays:
        case tperiod::everyfivedays:
        case tperiod::everysixdays:
            // With weekend shifts the walk depends on where it starts, and that moves with the day asked.
            return r.nearestweekday ? Reach::oneday : Reach::series;
        case tperiod::yearly:
        case tperiod::firstweekdayinmonth:
        case tperiod::secondweekdayinmonth:
        case tperiod::thirdweekdayinmonth:
        case tperiod::fourthweekdayinmonth:
        case tperiod::lastdaynameinmonth:
            return Reach::year;
        case tperiod::monthly:
        case tperiod::firstweekdayeachmonth:
        case tperiod::secondweekdayeachmonth:
        case tperiod::thirdweekdayeachmonth:
        case tperiod::fourthweekdayeachmonth:
        case tperiod::lastdaynameeachmonth:
            return Reach::month;
        case tperiod::daily:
            return Reach::oneday;
    }
    return Reach::oneday;
}

// The rows of the page in order: gatherlookahead without the copies of the names.
std::vector<Row> gatherrows(const PageSources& sources, int days, double from) {
    assert(sources.rule.querymode);
    const ReminderTable& table = sources.table;
    const int firstday = wholeday(from);
    const int lastday = firstday + days;
    // Each reminder is asked about the days its occurrences can fall on, one reminder after the other;
    // daily and disabled reminders are never asked. The rows found are in table order.
    struct Found {
        int item;
        int day;
    };
    std::vector<Found> found;
    for (int i = 1; i <= table.numreminders; ++i) {
        const treminder& r = table[i];
        if (periodof(r) == tperiod::daily || !r.enabled) continue;
        const Reach reach = answerreach(r);
        for (int day = firstday; day <= lastday;) {
            if (sources.rule.needtoremind(i, day) && sources.rule.dueonday) found.push_back({i, day});
            const int due = wholeday(sources.rule.nextduedate);
            // Days up to 0 are each asked: the month-stepping kinds skip a missing day only after day 0.
            if (reach == Reach::oneday || day <= 0 || due == day) {
                ++day;
            } else if (due > day) {
                day = due;
            } else if (reach == Reach::series) {
                break;
            } else {
                // Nothing more this month or year: the rule looks at the next one afresh.
                const civildate c = civilofday(day);
                day = reach == Reach::month ? day - c.day + daysinmonth(c.year, c.month) + 1
                                            : daynumber(c.year + 1, 1, 1);
            }
        }
    }
    // Day by day, each day's rows in table order (a stable counting sort), then in name order.
    std::vector<std::size_t> daystart(static_cast<std::size_t>(days) + 2, 0);
    for (const Found& f : found) ++daystart[static_cast<std::size_t>(f.day - firstday) + 1];
    for (std::size_t d = 1; d < daystart.size(); ++d) daystart[d] += daystart[d - 1];
    std::vector<int> items(found.size());
    {
        std::vector<std::size_t> next(daystart.begin(), daystart.end() - 1);
        for (const Found& f : found) items[next[static_cast<std::size_t>(f.day - firstday)]++] = f.item;
    }
    // A day's rows are sorted by name; the names are put in order once for all days.
    const auto ranks = nameranks(static_cast<std::size_t>(table.numreminders) + 1, [&](std::uint32_t i) {
        return i == 0 ? std::string_view() : fieldview(table[static_cast<int>(i)].name);
    });
    std::vector<Row> rows;
    rows.reserve(items.size());
    std::vector<std::uint32_t> keys;
    for (int d = 0; d <= days; ++d) {
        const std::size_t first = daystart[static_cast<std::size_t>(d)];
        const std::size_t end = daystart[static_cast<std::size_t>(d) + 1];
        keys.clear();
        for (std::size_t k = first; k < end; ++k) keys.push_back(ranks[static_cast<std::size_t>(items[k])]);
        // The rule said due on the day: the occurrence is the day itself.
        for (const std::uint32_t k : selectionorder(keys))
            rows.push_back({items[first + k], static_cast<double>(firstday + d)});
    }
    return rows;
}

}  // namespace

std::vector<tdatrec> gatherlookahead(const PageSources& sources, int days, double from) {
    const std::vector<Row> rows = gatherrows(sources, days, from);
    std::vector<tdatrec> entries;
    entries.reserve(rows.size());
    for (const Row& row : rows)
        entries.push_back({fieldtext(sources.table[row.item].name), row.item, row.date});
    return entries;
}

std::optional<double> parseamount(std::string_view text, char decimalseparator) {
    // Digits, then at most one decimal separator followed by digits; nothing else.
    std::string normal;
    bool seenseparator = false;
    for (const char ch : text) {
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            normal += ch;
        } else if (ch == decimalseparator && !seenseparator) {
            seenseparator = true;
            normal += '.';
        } else {
            return std::nullopt;
        }
    }
    if (normal.empty() || normal[0] == '.') return std::nullopt;
    return std::strtod(normal.c_str(), nullptr);
}

void colourmoney(std::string& displayname, const treminder& r, double occurrence, std::string_view symbol,
                 char decimalseparator, MoneyTotals& totals) {
    const auto money = findmoney(htmltext(fieldview(r.name)), htmltext(symbol), decimalseparator);
    if (money && !moneydealtwith(r, occurrence)) applymoney(displayname, *money, totals);
}

std::string moneysymbol(const LocaleFormats& locale) {
    std::string symbol = locale.currencysymbol();
    return symbol.empty() ? "$" : symbol;
}

// A locale without a currency symbol formats bare numbers; the totals then carry the symbol the
// amounts were recognised by, so "Rent $750" adds up to "$1,500.00" and not to "1,500.00".
namespace {
std::string moneytotal(const LocaleFormats& locale, double amount) {
    const std::string total = locale.formatcurrency(amount);
    return locale.currencysymbol().empty() ? moneysymbol(locale) + total : total;
}
}  // namespace

namespace {

// The page's lines for entries (tdatrec or Row) into page.
template <typename Entries>
void writepage(HtmlPage& page, const PageSources& sources, const Entries& entries, int days, double from) {
    const LocaleFormats& locale = sources.locale;
    const double today = sources.clock.now();
    const std::string symbol = moneysymbol(locale);
    const std::string title = "Look Ahead " + decimal(days) + " days from  " + locale.shortdate(from);
    const long long count = static_cast<long long>(entries.size());

    page.line("<html><center>");
    page.line(std::string(pagehead) + "<TITLE>");
    page.line(title);
    page.line("</TITLE></HEAD>");
    page.line("<BODY BGCOLOR=\"#FFFFFF\">");
    page.line("<font size=\"+2\">" + title + "</font><p>");
    page.line("- " + plural(days / 7, "week") + " and " + plural(days % 7, "day") + " -<p>");
    page.line("Till " + locale.shortdate(wholeday(from) + days) + "<p>");
    page.line("- <b>" + decimal(count) + "</b> REMINDER" + (count == 1 ? "" : "S") + " FALL DUE -<p>");
    page.line("<table cellpadding=\"14\" border=1 cellspaceing = 30>");
    const auto exists = linkfileexists(sources.exefolder);
    const char separator = locale.decimalseparator();
    std::vector<RowTexts> texts(sources.table.reminders.size());
    MoneyTotals totals;
    long long k = 0;
    // The rows of a day share the date: the end of their lines is made once for them.
    double when = blankdate;
    std::string lineend;
    int year = 0;
    std::string name;
    // The start of a line, "<tr><tc><td>" and the row's number and ". ", made in place.
    constexpr std::string_view rowstart = "<tr><tc><td>";
    char start[rowstart.size() + 24];
    rowstart.copy(start, rowstart.size());
    for (const auto& entry : entries) {
        const treminder& r = sources.table[entry.item];
        RowTexts& t = texts[static_cast<std::size_t>(entry.item)];
        if (!t.filled) t = rowtexts(r, exists, symbol, separator);
        if (k == 0 || entry.date != when) {
            when = entry.date;
            lineend = "</td></tc><tc><td><center>" + locale.dayname(dayofweek(wholeday(when))) + " " +
                      locale.shortdate(when) + "</center></td></tc>";
            year = yearof(when);
        }
        displayname(name, t, r, entry.date, year);
        if (t.money && !moneydealtwith(r, entry.date)) applymoney(name, *t.money, totals);
        const bool dealtwith =
            r.dealtwithdate != blankdate && wholeday(entry.date) - wholeday(today) <= r.noticedays;
        char* end = std::to_chars(start + rowstart.size(), start + sizeof start - 2, ++k).ptr;
        *end++ = '.';
        *end++ = ' ';
        page.line({std::string_view(start, static_cast<std::size_t>(end - start)), name,
                   dealtwith ? "  <i> - [dealt with]</i>" : "", t.links, lineend});
    }
    page.line("</table>");
    if (totals.bills > 0) page.line("<p><b>Total bills: " + moneytotal(locale, totals.bills) + "</b><p>");
    if (totals.credits > 0)
        page.line("<p><b>Total credits: " + moneytotal(locale, totals.credits) + "</b><p>");
    page.line("</center></html>");
}

}  // namespace

std::string lookaheadpage(const PageSources& sources, const std::vector<tdatrec>& entries, int days,
                          double from) {
    HtmlPage page;
    page.reserve(1024 + 160 * entries.size());
    writepage(page, sources, entries, days, from);
    return page.take();
}

PageWrite writelookahead(const PageSources& sources, int days, double from,
                         const std::filesystem::path& path) {
    const std::vector<Row> rows = gatherrows(sources, days, from);
    auto file = createpage(path);
    if (!file) return {PageStatus::cannotcreate};
    HtmlPage page(*file);
    writepage(page, sources, rows, days, from);
    return page.finish();
}

LookaheadSpan restofweek(double now, WeekStart start) {
    return {7 - weekplace(wholeday(now), start), now};
}

LookaheadSpan nextweek(double now, WeekStart start) {
    return {6, now + (8 - weekplace(wholeday(now), start))};
}

LookaheadSpan restofmonth(double now) {
    const civildate today = civilofday(wholeday(now));
    return {daysinmonth(today.year, today.month) - today.day, now};
}

}  // namespace quillory
