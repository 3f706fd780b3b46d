#include "engine/pages/lookahead.h"

#include <cstdio>
#include <optional>
#include <random>

#include "support/pagefixture.h"

namespace quillory {
namespace {

using testing::PageFixture;
using testing::pageLines;
using testing::splitLines;

std::string lookAhead(PageFixture& f, int days, int y, int m, int d) {
    const double from = dayNumber(y, m, d);
    return lookAheadPage(f.sources(), gatherLookAhead(f.sources(), days, from), days, from);
}

std::string row(int k, const std::string& name, const std::string& when) {
    return "<tr><tc><td>" + std::to_string(k) + ". " + name + "</td></tc><tc><td><center>" + when +
           "</center></td></tc>";
}

TEST(LookaheadPage, WholePageSortsEachDayInByteOrderAndTotalsTheBills) {
    PageFixture f("en-US");  // Thursday 24 December 2026
    f.add("bill $35 due", 2026, 11, 24, Period::Monthly);
    f.add("apple", 2026, 12, 24, Period::OnceOnly);
    f.add("Zed", 2026, 12, 24, Period::OnceOnly);
    f.add("Aardvark", 2026, 12, 25, Period::OnceOnly);
    f.add("Every day", 2026, 1, 1, Period::Daily);
    f.add("Switched off", 2026, 12, 24, Period::OnceOnly).enabled = 0;
    Reminder& hidden = f.add("hidden but listed", 2026, 12, 25, Period::OnceOnly);
    hidden.hide = 1;
    setFieldText(hidden.url, "www.example.com");
    setFieldText(hidden.email, "me@example.com");

    EXPECT_EQ(
        lookAhead(f, 1, 2026, 12, 24),
        pageLines({"<html><center>", "<HEAD><meta charset=\"windows-1252\"><TITLE>",
                   "Look Ahead 1 days from  12/24/2026", "</TITLE></HEAD>", "<BODY BGCOLOR=\"#FFFFFF\">",
                   "<font size=\"+2\">Look Ahead 1 days from  12/24/2026</font><p>",
                   "- 0 weeks and 1 day -<p>", "Till 12/25/2026<p>", "- <b>5</b> REMINDERS FALL DUE -<p>",
                   "<table cellpadding=\"14\" border=1 cellspaceing = 30>",
                   row(1, "Zed", "Thursday 12/24/2026"), row(2, "apple", "Thursday 12/24/2026"),
                   row(3, "bill <font color=red>$35</font> due</font>", "Thursday 12/24/2026"),
                   row(4, "Aardvark", "Friday 12/25/2026"),
                   row(5,
                       "hidden but listed<font size=\"-1\"> (<a href=\"http://www.example.com\" "
                       "title=\"URL\">u</a> <a href=\"mailto:me@example.com\" title=\"email\">e</a>)</font>",
                       "Friday 12/25/2026"),
                   "</table>", "<p><b>Total bills: $35.00</b><p>", "</center></html>"}));
}

TEST(LookaheadPage, TitleSpanAndCountLines) {
    struct Case {
        int days;
        const char* title;
        const char* span;
        const char* till;
        const char* count;
    };
    const Case cases[] = {
        {0, "Look Ahead 0 days from  24/12/2026", "- 0 weeks and 0 days -<p>", "Till 24/12/2026<p>",
         "- <b>1</b> REMINDER FALL DUE -<p>"},
        {6, "Look Ahead 6 days from  24/12/2026", "- 0 weeks and 6 days -<p>", "Till 30/12/2026<p>",
         "- <b>1</b> REMINDER FALL DUE -<p>"},
        {8, "Look Ahead 8 days from  24/12/2026", "- 1 week and 1 day -<p>", "Till 01/01/2027<p>",
         "- <b>2</b> REMINDERS FALL DUE -<p>"},
        {14, "Look Ahead 14 days from  24/12/2026", "- 2 weeks and 0 days -<p>", "Till 07/01/2027<p>",
         "- <b>3</b> REMINDERS FALL DUE -<p>"},
    };
    for (const Case& c : cases) {
        PageFixture f;
        f.add("Bins", 2026, 12, 3, Period::Weekly);  // Thursdays: one row per week, not per reminder
        const auto lines = splitLines(lookAhead(f, c.days, 2026, 12, 24));
        ASSERT_GT(lines.size(), 9u);
        EXPECT_EQ(lines[2], c.title);
        EXPECT_EQ(lines[6], c.span);
        EXPECT_EQ(lines[7], c.till);
        EXPECT_EQ(lines[8], c.count);
    }
}

TEST(LookaheadPage, CommaDecimalLocaleReadsItsOwnAndThePointForms) {
    PageFixture f("de-DE");  // symbol "\x80" (euro), decimal comma, thousands point
    f.add(
        "Miete \x80"
        "1.250,00 f\xE4llig",
        2026, 12, 24, Period::OnceOnly);
    f.add(
        "Strom \x80"
        "12.50",
        2026, 12, 24, Period::OnceOnly);
    f.add(
        "Wasser \x80"
        "12,50.",
        2026, 12, 24, Period::OnceOnly);
    f.add(
        "Zins +\x80"
        "2000",
        2026, 12, 24, Period::OnceOnly);
    f.add("Zuletzt \x80", 2026, 12, 24, Period::OnceOnly);
    f.add("Zwei \x80x5", 2026, 12, 24, Period::OnceOnly);
    const auto lines = splitLines(lookAhead(f, 0, 2026, 12, 24));
    ASSERT_EQ(lines.size(), 20u);
    const std::string when = "Donnerstag 24.12.2026";
    EXPECT_EQ(lines[10], row(1,
                             "Miete <font color=red>\x80"
                             "1.250,00</font> f\xE4llig</font>",
                             when));
    // A point with two decimals reads only as a decimal point; the full stop after an amount is
    // not coloured.
    EXPECT_EQ(lines[11], row(2,
                             "Strom <font color=red>\x80"
                             "12.50</font></font>",
                             when));
    EXPECT_EQ(lines[12], row(3,
                             "Wasser <font color=red>\x80"
                             "12,50</font>.</font>",
                             when));
    EXPECT_EQ(lines[13], row(4,
                             "Zins +<font color=blue>\x80"
                             "2000</font></font>",
                             when));
    EXPECT_EQ(lines[14], row(5, "Zuletzt \x80", when));
    EXPECT_EQ(lines[15], row(6, "Zwei \x80x5", when));
    EXPECT_EQ(lines[17], "<p><b>Total bills: 1.275,00 \x80</b><p>");
    EXPECT_EQ(lines[18], "<p><b>Total credits: 2.000,00 \x80</b><p>");
}

TEST(LookaheadPage, ThousandsSeparatorsCountInTheTotals) {
    PageFixture f;  // en-GB: pound sign, decimal point, thousands comma
    f.add(
        "Rent \xA3"
        "1,250.00, by standing order",
        2026, 12, 24, Period::OnceOnly);
    f.add(
        "Salary +\xA3"
        "2,500",
        2026, 12, 24, Period::OnceOnly);
    f.add(
        "Tip \xA3"
        "1,5.00",
        2026, 12, 24, Period::OnceOnly);  // no form has it: coloured, not added, and said so
    const auto lines = splitLines(lookAhead(f, 0, 2026, 12, 24));
    ASSERT_EQ(lines.size(), 18u);
    const std::string when = "Thursday 24/12/2026";
    EXPECT_EQ(lines[10], row(1,
                             "Rent <font color=red>\xA3"
                             "1,250.00</font>, by standing order</font>",
                             when));
    EXPECT_EQ(lines[11], row(2,
                             "Salary +<font color=blue>\xA3"
                             "2,500</font></font>",
                             when));
    EXPECT_EQ(lines[12], row(3,
                             "Tip <font color=red>\xA3"
                             "1,5.00</font></font>  <i> - [amount not read]</i>",
                             when));
    EXPECT_EQ(lines[14],
              "<p><b>Total bills: \xA3"
              "1,250.00</b><p>");
    EXPECT_EQ(lines[15],
              "<p><b>Total credits: \xA3"
              "2,500.00</b><p>");
    EXPECT_EQ(lines[16], "<p><b>1 amount could not be read and is not in the totals.</b><p>");
}

TEST(LookaheadPage, LocaleWithoutCurrencySymbolTotalsInDollars) {
    // The desktop's "C" locale has no currency symbol: amounts are found by "$", and so are the totals.
    PageFixture f("en-US");
    f.locale.currency.clear();
    f.add("Rent $750", 2026, 12, 24, Period::OnceOnly);
    f.add("Refund +$20", 2026, 12, 24, Period::OnceOnly);
    const auto lines = splitLines(lookAhead(f, 0, 2026, 12, 24));
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[10], row(1, "Refund +<font color=blue>$20</font></font>", "Thursday 12/24/2026"));
    EXPECT_EQ(lines[13], "<p><b>Total bills: $750.00</b><p>");
    EXPECT_EQ(lines[14], "<p><b>Total credits: $20.00</b><p>");
}

TEST(LookaheadPage, DealtWithMarkAndAmountOnlyForTheOccurrenceDealtWith) {
    PageFixture f("en-US");
    Reminder& rent = f.add("Rent $100", 2026, 11, 24, Period::Monthly, 3);
    rent.dealtWithDate = dayNumber(2026, 12, 23) + 0.5;
    const auto lines = splitLines(lookAhead(f, 40, 2026, 12, 24));
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[10], row(1, "Rent $100  <i> - [dealt with]</i>", "Thursday 12/24/2026"));
    EXPECT_EQ(lines[11], row(2, "Rent <font color=red>$100</font></font>", "Sunday 1/24/2027"));
    EXPECT_EQ(lines[13], "<p><b>Total bills: $100.00</b><p>");
    EXPECT_EQ(rent.dealtWithDate, dayNumber(2026, 12, 23) + 0.5) << "a question keeps the mark";
}

TEST(LookaheadPage, AgesAndAnniversaries) {
    PageFixture f;
    f.add("Mum's birthday", 1950, 12, 25, Period::Yearly);
    f.add("Great-gran birthday", 1870, 12, 25, Period::Yearly);
    f.add("Wedding Anniversary", 2001, 12, 26, Period::Yearly);
    // A weekday kind starts at its start too: nothing a year before it.
    f.add("Future anniversary", 2027, 12, 25, Period::FourthWeekdayInMonth);
    const auto lines = splitLines(lookAhead(f, 2, 2026, 12, 24));
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[10], row(1, "Great-gran birthday ", "Friday 25/12/2026"));
    EXPECT_EQ(lines[11], row(2, "Mum's birthday (Age 76)", "Friday 25/12/2026"));
    EXPECT_EQ(lines[12], row(3, "Wedding Anniversary (25th anniversary)", "Saturday 26/12/2026"));
}

TEST(LookaheadPage, ReminderTextsAreEscapedAroundTheMoneyColours) {
    PageFixture f("en-US");
    Reminder& rent = f.add("<b>Rent</b> & \"rates\" $750", 2026, 12, 24, Period::OnceOnly);
    setFieldText(rent.url, "x\" onmouseover=\"alert(1)");
    setFieldText(rent.fileName, "/tmp/a&b<c>.txt");
    setFieldText(rent.email, "\"Me\" <me@example.com>");
    f.add("<script>alert(1)</script> birthday", 2000, 12, 24, Period::Yearly);
    f.add("Refund +$20 <i>", 2026, 12, 24, Period::OnceOnly);
    const auto lines = splitLines(lookAhead(f, 0, 2026, 12, 24));
    ASSERT_EQ(lines.size(), 17u);
    const std::string when = "Thursday 12/24/2026";
    EXPECT_EQ(lines[10],
              row(1,
                  "&lt;b&gt;Rent&lt;/b&gt; &amp; &quot;rates&quot; <font color=red>$750</font></font>"
                  "<font size=\"-1\"> (<a href=\"x&quot; onmouseover=&quot;alert(1)\" title=\"URL\">u"
                  "</a> <a href=\"file:////tmp/a&amp;b&lt;c&gt;.txt\" title=\"filename\">f</a> "
                  "<a href=\"mailto:&quot;Me&quot; &lt;me@example.com&gt;\" title=\"email\">e</a>)"
                  "</font>",
                  when));
    EXPECT_EQ(lines[11], row(2, "&lt;script&gt;alert(1)&lt;/script&gt; birthday (Age 26)", when));
    EXPECT_EQ(lines[12], row(3, "Refund +<font color=blue>$20</font> &lt;i&gt;</font>", when));
    EXPECT_EQ(lines[14], "<p><b>Total bills: $750.00</b><p>");
    EXPECT_EQ(lines[15], "<p><b>Total credits: $20.00</b><p>");
}

TEST(LookaheadMoney, AmountsInThreeLocales) {
    // What an amount text counts for under each locale's own separators; the other common form
    // is read only where the locale's own cannot read it, so "1,250" in de-DE stays 1.25.
    struct Case {
        const char* text;
        std::optional<double> enGB, enUS, deDE;
    };
    const Case cases[] = {
        {"35", 35, 35, 35},
        {"2000.50", 2000.5, 2000.5, 2000.5},
        {"1,250.00", 1250, 1250, 1250},
        {"1.250,00", 1250, 1250, 1250},
        {"1,250", 1250, 1250, 1.25},
        {"1.250", 1.25, 1.25, 1250},
        {"12,50", 12.5, 12.5, 12.5},
        {"12.50", 12.5, 12.5, 12.5},
        {"1,234,567.89", 1234567.89, 1234567.89, 1234567.89},
        {"1.234.567", 1.234567e6, 1.234567e6, 1.234567e6},
        {"1,2,3", std::nullopt, std::nullopt, std::nullopt},
        {"12,5000", 12.5, 12.5, 12.5},
        {"1.2.3", std::nullopt, std::nullopt, std::nullopt},
        {"1,5.00", std::nullopt, std::nullopt, std::nullopt},
        {"1234,567.00", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const char* name : {"en-GB", "en-US", "de-DE"}) {
        const AmountFormat format = amountFormat(*namedLocale(name));
        for (const Case& c : cases) {
            const auto wanted = std::string(name) == "en-GB"   ? c.enGB
                                : std::string(name) == "en-US" ? c.enUS
                                                               : c.deDE;
            EXPECT_EQ(readAmount(c.text, format), wanted) << name << " " << c.text;
        }
    }
    // A locale that groups with an apostrophe reads it as its own.
    SimpleLocale swiss;
    swiss.thousands = '\'';
    EXPECT_EQ(readAmount("1'250.50", amountFormat(swiss)), 1250.5);
}

TEST(LookaheadMoney, AmountsInNamesAsEachLocaleWritesThem) {
    // Every amount of a name, with the symbol on either side, in the forms each locale writes; a "+"
    // or "-" before it makes a credit. "\x80" is the euro sign, "\xA3" the pound, "\xA0" a no-break space.
    struct Case {
        const char* locale;
        const char* name;
        const char* shown;  // the name as the page shows it, coloured
        double bills, credits;
        int unread;
    };
    const Case cases[] = {
        {"de-DE", "Miete 1.250,00 \x80 f\xE4llig",
         "Miete <font color=red>1.250,00 \x80</font> f\xE4llig</font>", 1250, 0, 0},
        {"de-DE", "Strom 20\x80 und 30 \x80",
         "Strom <font color=red>20\x80</font> und <font color=red>30 \x80</font></font></font>", 50, 0, 0},
        {"de-DE", "Gutschrift -20 \x80", "Gutschrift -<font color=blue>20 \x80</font></font>", 0, 20, 0},
        {"de-DE",
         "Miete \x80"
         "1.250,00",
         "Miete <font color=red>\x80"
         "1.250,00</font></font>",
         1250, 0, 0},
        {"de-DE", "Im Jahr 2027 100 \x80", "Im Jahr 2027 <font color=red>100 \x80</font></font>", 100, 0, 0},
        {"de-DE", "Zwei \x80x5", "Zwei \x80x5", 0, 0, 0},
        {"en-GB", "Rent \xA3 1 250 a month", "Rent <font color=red>\xA3 1 250</font> a month</font>", 1250, 0,
         0},
        {"en-GB",
         "Rent \xA3"
         "1,250.00 and \xA3"
         "3",
         "Rent <font color=red>\xA3"
         "1,250.00</font> and <font color=red>\xA3"
         "3</font></font></font>",
         1253, 0, 0},
        {"en-GB",
         "Refund -\xA3"
         "20",
         "Refund -<font color=blue>\xA3"
         "20</font></font>",
         0, 20, 0},
        {"en-GB",
         "Pay \xA3"
         "5 10 times",
         "Pay <font color=red>\xA3"
         "5</font> 10 times</font>",
         5, 0, 0},
        {"en-GB",
         "Tip \xA3"
         "1,5.00",
         "Tip <font color=red>\xA3"
         "1,5.00</font></font>",
         0, 0, 1},
        {"en-GB",
         "Fees \xA3"
         "2 and \xA3"
         "1,2,3",
         "Fees <font color=red>\xA3"
         "2</font> and <font color=red>\xA3"
         "1,2,3</font></font></font>",
         2, 0, 1},
        {"fr-FR",
         "Loyer 2\xA0"
         "513,50 \x80",
         "Loyer <font color=red>2\xA0"
         "513,50 \x80</font></font>",
         2513.5, 0, 0},
        {"fr-FR", "Loyer 2 513,50 \x80", "Loyer <font color=red>2 513,50 \x80</font></font>", 2513.5, 0, 0},
        {"fr-FR", "Virement +1 000 \x80 re\xE7u",
         "Virement +<font color=blue>1 000 \x80</font> re\xE7u</font>", 0, 1000, 0},
    };
    for (const Case& c : cases) {
        const SimpleLocale locale = *namedLocale(c.locale);
        const Reminder r = testing::enabledReminder(c.name, dayNumber(2026, 12, 24), Period::OnceOnly);
        std::string shown = htmlText(c.name);
        MoneyTotals totals;
        const int unread =
            colourMoney(shown, r, dayNumber(2026, 12, 24), moneySymbol(locale), amountFormat(locale), totals);
        EXPECT_EQ(shown, c.shown) << c.locale << " " << c.name;
        EXPECT_DOUBLE_EQ(totals.bills, c.bills) << c.locale << " " << c.name;
        EXPECT_DOUBLE_EQ(totals.credits, c.credits) << c.locale << " " << c.name;
        EXPECT_EQ(unread, c.unread) << c.locale << " " << c.name;
        EXPECT_EQ(totals.unread, c.unread) << c.locale << " " << c.name;
    }
}

TEST(LookaheadPage, FrenchLocaleGroupsTheTotalsWithANoBreakSpace) {
    // Windows-1252 has no narrow no-break space: the page's totals group with the no-break space.
    PageFixture f("fr-FR");
    f.add(
        "Loyer 2\xA0"
        "513,50 \x80",
        2026, 12, 24, Period::OnceOnly);
    f.add("Prime +1 250 \x80", 2026, 12, 24, Period::OnceOnly);
    const auto lines = splitLines(lookAhead(f, 0, 2026, 12, 24));
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[2], "Look Ahead 0 days from  24/12/2026");
    EXPECT_EQ(lines[10], row(1,
                             "Loyer <font color=red>2\xA0"
                             "513,50 \x80</font></font>",
                             "jeudi 24/12/2026"));
    EXPECT_EQ(lines[13],
              "<p><b>Total bills: 2\xA0"
              "513,50 \x80</b><p>");
    EXPECT_EQ(lines[14],
              "<p><b>Total credits: 1\xA0"
              "250,00 \x80</b><p>");
}

TEST(LookaheadSort, EqualNamesKeepTheFirstFound) {
    std::vector<LookAheadEntry> entries{{"x", 9, 0}, {"b", 1, 0},    {"a", 2, 0},
                                        {"b", 3, 0}, {"\xE9", 4, 0}, {"B", 5, 0}};
    sortByName(entries, 1);
    std::vector<int> items;
    for (const auto& e : entries) items.push_back(e.item);
    // The entry before the day's first stays; bytes above 127 sort after the letters; the
    // exchanges of a selection sort put the second "b" first.
    EXPECT_EQ(items, (std::vector<int>{9, 5, 2, 3, 1, 4}));
}

// The look-ahead as first written: every reminder asked about every day, each day's entries put in order
// by a selection sort. The faster product must give the same rows in the same order.
void selectionSort(std::vector<LookAheadEntry>& entries, std::size_t first) {
    for (std::size_t p = first; p < entries.size(); ++p) {
        std::size_t smallest = p;
        for (std::size_t k = p + 1; k < entries.size(); ++k)
            if (entries[k].name < entries[smallest].name) smallest = k;
        if (smallest != p) std::swap(entries[p], entries[smallest]);
    }
}

std::vector<LookAheadEntry> everyDayEveryReminder(ReminderTable& table, DueRule& rule, int days,
                                                  int firstDay) {
    std::vector<LookAheadEntry> entries;
    for (int d = 0; d <= days; ++d) {
        const std::size_t dayFirst = entries.size();
        for (int i = 1; i <= table.numReminders(); ++i) {
            const Reminder& r = table[i];
            if (periodOf(r) == Period::Daily || !r.enabled) continue;
            const DueAnswer answer = rule.needToRemind(i, firstDay + d);
            if (answer.due && answer.dueOnDay) entries.push_back({fieldText(r.name), i, answer.nextDueDate});
        }
        if (entries.size() - dayFirst >= 2) selectionSort(entries, dayFirst);
    }
    return entries;
}

std::string iso(double date) {
    const CivilDate c = civilOfDay(wholeDay(date));
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", c.year, c.month, c.day);
    return text;
}

std::string rows(const std::vector<LookAheadEntry>& entries) {
    std::string text;
    for (const LookAheadEntry& e : entries)
        text += std::to_string(e.item) + " " + e.name + " " + iso(e.date) + "\n";
    return text;
}

TEST(LookaheadSort, GivesTheSelectionSortsOrderAlsoForRepeatedNames) {
    std::mt19937 random(14);
    const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // Few different names, so that most days repeat some; bytes above 127 and both cases among them.
    const std::string names[] = {"a", "b", "B", "ab", "a\xE9", "\xE9", "Zed", "zed", ""};
    for (int n = 0; n < 3000; ++n) {
        std::vector<LookAheadEntry> entries;
        const int count = between(0, n % 3 == 0 ? 6 : 60);
        const int alphabet = between(1, static_cast<int>(std::size(names)));
        for (int k = 0; k < count; ++k) entries.push_back({names[between(0, alphabet - 1)], k, 0});
        const std::size_t first = entries.empty() ? 0 : static_cast<std::size_t>(between(0, count));
        std::vector<LookAheadEntry> expected = entries;
        selectionSort(expected, first);
        sortByName(entries, first);
        ASSERT_EQ(rows(entries), rows(expected)) << "case " << n;
    }
}

// Random tables of every kind, with start days 28 to 31 and 29 February, weekend shifts, negative and
// zero notice, forced reminders pending from a check, and look-aheads over month and year ends, some of
// them from before day 1.
TEST(LookaheadGather, GivesTheRowsOfAskingEveryReminderEveryDay) {
    std::mt19937 random(1414);
    const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const std::string names[] = {"Rent", "rent", "Bins", "Dentist", "Zoo", "\xC9t\xE9"};
    int rowsCompared = 0;
    for (int n = 0; n < 120; ++n) {
        const bool early = n % 10 == 0;  // around 30 December 1899, day 0
        ReminderTable table;
        // Each kind twice, with and without weekend shifts, and two periods beyond the last kind.
        for (int k = 0; k < 2 * (maxPeriod + 1) + 2; ++k) {
            const int y = early ? between(1880, 1905) : between(1995, 2032), m = between(1, 12);
            const int leapYear = y - y % 4;  // 1900 is none, which the rule must take too
            int start = dayNumber(y, m, std::min(between(28, 31), daysInMonth(y, m)));
            switch (between(0, 3)) {
                case 0:
                    start = dayNumber(leapYear, 2, daysInMonth(leapYear, 2));
                    break;
                case 1:
                    start = dayNumber(y, m, between(1, 28));
                    break;
                default:
                    break;
            }
            const int kind = k < 2 * (maxPeriod + 1) ? k % (maxPeriod + 1) : between(maxPeriod + 1, 255);
            Reminder r = testing::enabledReminder(names[between(0, std::size(names) - 1)], start,
                                                  Period::OnceOnly, between(-2, 20));
            r.period = static_cast<std::uint8_t>(kind);
            r.nearestWeekday = k > maxPeriod;
            r.forceDealWith = between(0, 3) == 0;
            r.pendingDealWith = between(0, 4) == 0;
            r.enabled = between(0, 9) != 0;
            if (between(0, 5) == 0) r.dealtWithDate = start + between(-30, 400) + 0.25;
            table.append(r);
        }
        const int from = early ? dayNumber(1899, 10, 1) + between(0, 150)
                               : dayNumber(between(2018, 2030), between(1, 12), 1) + between(-3, 40);
        const int days = between(0, 3) == 0 ? between(0, 40) : between(300, 1000);

        ReminderTable asked = table;  // the rule may clear a pending flag: each run gets its own table
        DueRule slowRule(asked);
        const std::vector<LookAheadEntry> expected = everyDayEveryReminder(asked, slowRule, days, from);
        DueRule rule(table);
        const SimpleLocale locale = *namedLocale("en-GB");
        const FixedClock clock(from);
        const std::filesystem::path exeFolder;
        const PageSources sources{table, rule, locale, clock, exeFolder};
        const std::vector<LookAheadEntry> entries = gatherLookAhead(sources, days, from);
        SCOPED_TRACE("case " + std::to_string(n) + ": " + std::to_string(days) + " days from " + iso(from));
        ASSERT_EQ(rows(entries), rows(expected));
        for (int i = 1; i <= table.numReminders(); ++i)
            ASSERT_EQ(table[i].pendingDealWith, asked[i].pendingDealWith) << "reminder " << i;
        rowsCompared += static_cast<int>(entries.size());
    }
    EXPECT_GT(rowsCompared, 10000);
}

}  // namespace
}  // namespace quillory
