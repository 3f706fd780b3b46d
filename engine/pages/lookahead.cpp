#include "engine/pages/lookahead.h"

#include <cassert>
#include <cctype>
#include <cstdlib>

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

std::string displayname(const treminder& r, double occurrence) {
    const std::string name = fieldtext(r.name);
    const std::string upper = uppercaseascii(name);
    if (contains(upper, "BIRTHDAY")) return name + " " + checkbirthday(r, occurrence);
    if (contains(upper, "ANNIVERSARY")) {
        const int n = yearof(occurrence) - yearof(r.date);
        if (n >= 150) return name;
        return name + " (" + decimal(n) + ordinalsuffix(n) + " anniversary)";
    }
    return name;
}

std::string marks(const treminder& r, double occurrence, double today, const FileExists& exists) {
    std::string text;
    if (r.dealtwithdate != blankdate && wholeday(occurrence) - wholeday(today) <= r.noticedays)
        text += "  <i> - [dealt with]</i>";
    const std::string url = fieldtext(r.url), filename = fieldtext(r.filename), email = fieldtext(r.email);
    if (url.empty() && filename.empty() && email.empty()) return text;
    std::string links;
    auto add = [&links](const std::string& link) { links += (links.empty() ? "" : " ") + link; };
    if (!url.empty()) add("<a href=\"" + makefullurl(url, exists) + "\" title=\"URL\">u</a>");
    if (!filename.empty()) add("<a href=\"" + modfilename(filename, exists) + "\" title=\"filename\">f</a>");
    if (!email.empty()) add("<a href=\"" + mailtolink(email) + "\" title=\"email\">e</a>");
    return text + "<font size=\"-1\"> (" + links + ")</font>";
}

std::string plural(long long n, const char* word) {
    return decimal(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

void sortbyname(std::vector<tdatrec>& entries, std::size_t first) {
    for (std::size_t p = first; p < entries.size(); ++p) {
        std::size_t smallest = p;
        // std::string compares bytes as unsigned values, which is plain byte order.
        for (std::size_t k = p + 1; k < entries.size(); ++k)
            if (entries[k].name < entries[smallest].name) smallest = k;
        if (smallest != p) std::swap(entries[p], entries[smallest]);
    }
}

std::vector<tdatrec> gatherlookahead(const PageSources& sources, int days, double from) {
    assert(sources.rule.querymode);
    std::vector<tdatrec> entries;
    const int firstday = wholeday(from);
    for (int d = 0; d <= days; ++d) {
        const std::size_t dayfirst = entries.size();
        for (int i = 1; i <= sources.table.numreminders; ++i) {
            const treminder& r = sources.table[i];
            if (periodof(r) == tperiod::daily || !r.enabled) continue;
            if (sources.rule.needtoremind(i, firstday + d) && sources.rule.dueonday)
                entries.push_back({fieldtext(r.name), i, sources.rule.nextduedate});
        }
        if (entries.size() - dayfirst >= 2) sortbyname(entries, dayfirst);
    }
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
    assert(!symbol.empty());
    const std::string name = fieldtext(r.name);
    const std::size_t at = name.find(symbol);
    if (at == std::string::npos || at + symbol.size() >= name.size()) return;
    // An amount marked dealt with for this occurrence is not counted again.
    if (r.dealtwithdate != blankdate && wholeday(r.dealtwithdate) >= wholeday(occurrence) - r.noticedays)
        return;
    const bool credit = at > 0 && name[at - 1] == '+';
    const std::string_view after = std::string_view(name).substr(at + symbol.size());
    if (!std::isdigit(static_cast<unsigned char>(after[0]))) return;
    std::size_t length = 0;
    while (length < after.size() &&
           (std::isdigit(static_cast<unsigned char>(after[length])) || after[length] == '.'))
        ++length;
    if (const auto amount = parseamount(after.substr(0, length), decimalseparator))
        (credit ? totals.credits : totals.bills) += *amount;
    displayname.insert(at + symbol.size() + length, "</font>");
    displayname.insert(at, std::string("<font color=") + (credit ? "blue" : "red") + ">");
    displayname += "</font>";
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

std::string lookaheadpage(const PageSources& sources, const std::vector<tdatrec>& entries, int days,
                          double from) {
    const LocaleFormats& locale = sources.locale;
    const double today = sources.clock.now();
    const std::string symbol = moneysymbol(locale);
    const std::string title = "Look Ahead " + decimal(days) + " days from  " + locale.shortdate(from);
    const long long count = static_cast<long long>(entries.size());

    HtmlPage page;
    page.line("<html><center>");
    page.line("<HEAD><TITLE>");
    page.line(title);
    page.line("</TITLE></HEAD>");
    page.line("<BODY BGCOLOR=\"#FFFFFF\">");
    page.line("<font size=\"+2\">" + title + "</font><p>");
    page.line("- " + plural(days / 7, "week") + " and " + plural(days % 7, "day") + " -<p>");
    page.line("Till " + locale.shortdate(wholeday(from) + days) + "<p>");
    page.line("- <b>" + decimal(count) + "</b> REMINDER" + (count == 1 ? "" : "S") + " FALL DUE -<p>");
    page.line("<table cellpadding=\"14\" border=1 cellspaceing = 30>");
    const auto exists = linkfileexists(sources.exefolder);
    MoneyTotals totals;
    long long k = 0;
    for (const tdatrec& entry : entries) {
        const treminder& r = sources.table[entry.item];
        std::string name = displayname(r, entry.date);
        colourmoney(name, r, entry.date, symbol, locale.decimalseparator(), totals);
        page.line("<tr><tc><td>" + decimal(++k) + ". " + name + marks(r, entry.date, today, exists) +
                  "</td></tc><tc><td><center>" + locale.dayname(dayofweek(wholeday(entry.date))) + " " +
                  locale.shortdate(entry.date) + "</center></td></tc>");
    }
    page.line("</table>");
    if (totals.bills > 0) page.line("<p><b>Total bills: " + moneytotal(locale, totals.bills) + "</b><p>");
    if (totals.credits > 0)
        page.line("<p><b>Total credits: " + moneytotal(locale, totals.credits) + "</b><p>");
    page.line("</center></html>");
    return page.text();
}

PageWrite writelookahead(const PageSources& sources, int days, double from,
                         const std::filesystem::path& path) {
    const std::vector<tdatrec> entries = gatherlookahead(sources, days, from);
    auto file = createpage(path);
    if (!file) return {PageStatus::cannotcreate};
    return finishpage(*file, lookaheadpage(sources, entries, days, from));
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
