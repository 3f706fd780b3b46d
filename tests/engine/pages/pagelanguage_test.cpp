// The pages' own texts in each language the program speaks, the user's locale giving the formats.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/pages/calendar.h"
#include "engine/pages/lookahead.h"
#include "engine/pages/report.h"
#include "support/language.h"
#include "support/pagefixture.h"

namespace quillory {
namespace {

using testing::PageFixture;
using testing::splitLines;

// The three pages of one small table (today Thursday 24 December 2026): links, an amount in the
// locale's currency, one that cannot be read, a month dealt with, a birthday, a first and a 25th
// anniversary, and reminders that are daily, disabled or past.
std::vector<std::string> pagesOf(PageFixture& f, const std::string& rent, const std::string& tip) {
    Reminder& r = f.add(rent, 2026, 12, 24, Period::OnceOnly);
    setFieldText(r.url, "www.example.com");
    setFieldText(r.fileName, "/tmp/rent.txt");
    setFieldText(r.email, "me@example.com");
    f.add(tip, 2026, 12, 24, Period::OnceOnly);
    f.add("Rates", 2026, 11, 24, Period::Monthly, 3).dealtWithDate = dayNumber(2026, 12, 23) + 0.5;
    f.add("Mum's birthday", 1950, 12, 25, Period::Yearly);
    f.add("Wedding anniversary", 2001, 12, 26, Period::Yearly);
    f.add("Shop anniversary", 2025, 12, 26, Period::Yearly);
    f.add("Pills", 2026, 1, 1, Period::Daily);
    f.add("Old", 2026, 1, 1, Period::OnceOnly);
    f.add("Off", 2026, 12, 30, Period::OnceOnly).enabled = 0;
    const double from = dayNumber(2026, 12, 24);
    std::vector<std::string> lines = splitLines(reportPage(f.sources(), alphabeticalOrder(f.table)));
    for (const auto& l :
         splitLines(lookAheadPage(f.sources(), gatherLookAhead(f.sources(), 8, from), 8, from)))
        lines.push_back(l);
    for (const auto& l : splitLines(calendarPage(f.sources(), from, "", WeekStart::Monday)))
        lines.push_back(l);
    return lines;
}

TEST(PageLanguage, EachPageLineInTheUsersLanguage) {
    // The expected lines are Windows-1252, as the pages are: "\xE4" is "ä", "\xA0" a no-break space.
    struct Case {
        const char* language;  // nullptr: English, the program's own
        const char* locale;
        const char* rent;
        const char* tip;
        std::vector<std::string> lines;  // each ends a line of one of the pages
    };
    const Case cases[] = {
        {nullptr,
         "en-GB",
         "Rent \xA3"
         "20",
         "Tip \xA3"
         "1,5.00",
         {"<HEAD><meta charset=\"windows-1252\"><TITLE>Reminders Report</TITLE></HEAD>",
          "<font size=\"+2\">Reminders</font><p>",
          "- 9 reminders -<p>",
          "<p><font size=\"-2\">(Report produced on 24/12/2026 by Quillory v3.36)</font></P>",
          "<tr><th align=left>Reminder name</th><th align=left>Period<th>Start date</th></th><th "
          "align=right>Date of next reminder</th></tr>",
          "<a href=\"http://www.example.com\" title=\"URL\">u</a>",
          "<a href=\"file:////tmp/rent.txt\" title=\"filename\">f</a>",
          "<a href=\"mailto:me@example.com\" title=\"email\">e</a>",
          "<td align=right>Daily</td></tc></tr>",
          "<td align=right>Disabled</td></tc></tr>",
          "<td align=right>Past</td></tc></tr>",
          "Look Ahead 8 days from  24/12/2026",
          "- 1 week and 1 day -<p>",
          "Till 01/01/2027<p>",
          "- <b>6</b> REMINDERS FALL DUE -<p>",
          "Rates  <i> - [dealt with]</i></td></tc><tc><td><center>Thursday "
          "24/12/2026</center></td></tc>",
          "<td>3. Tip <font color=red>\xA3"
          "1,5.00</font></font>  <i> - [amount not read]</i></td></tc><tc><td>"
          "<center>Thursday 24/12/2026</center></td></tc>",
          "<p><b>Total bills: \xA3"
          "20.00</b><p>",
          "<p><b>1 amount could not be read and is not in the totals.</b><p>",
          "4. Mum's birthday (Age 76)</td></tc><tc><td><center>Friday 25/12/2026</center></td></tc>",
          "5. Shop anniversary (1st anniversary)</td></tc><tc><td><center>Saturday "
          "26/12/2026</center></td></tc>",
          "6. Wedding anniversary (25th anniversary)</td></tc><tc><td><center>Saturday "
          "26/12/2026</center></td></tc>",
          "<TITLE>Calendar for December, 2026</TITLE></HEAD>",
          "<b>December,  2026</b></font></td>",
          "width=\"14%\">Monday</th>",
          "width=\"14%\">Sunday</th>",
          "Mum's birthday (Age 76)",
          "Shop anniversary (1st anniversary)"}},
        {"de",
         "de-DE",
         "Miete 20 \x80",
         "Trinkgeld 1,5.00 \x80",
         {"<HEAD><meta charset=\"windows-1252\"><TITLE>Bericht der Erinnerungen</TITLE></HEAD>",
          "<font size=\"+2\">Erinnerungen</font><p>",
          "- 9 Erinnerungen -<p>",
          "<p><font size=\"-2\">(Bericht erstellt am 24.12.2026 von Quillory v3,36)</font></P>",
          "<tr><th align=left>Name der Erinnerung</th><th "
          "align=left>Wiederholung<th>Anfangsdatum</th></th><th "
          "align=right>Datum der n\xE4"
          "chsten Erinnerung</th></tr>",
          "<a href=\"http://www.example.com\" title=\"Webadresse\">u</a>",
          "<a href=\"file:////tmp/rent.txt\" title=\"Datei\">f</a>",
          "<a href=\"mailto:me@example.com\" title=\"E-Mail-Adresse\">e</a>",
          "<td align=right>T\xE4glich</td></tc></tr>",
          "<td align=right>Deaktiviert</td></tc></tr>",
          "<td align=right>Vorbei</td></tc></tr>",
          "Vorschau auf 8 Tage ab 24.12.2026",
          "- 1 Woche und 1 Tag -<p>",
          "Bis 01.01.2027<p>",
          "- <b>6</b> ERINNERUNGEN F\xC4LLIG -<p>",
          "Rates  <i> - [erledigt]</i></td></tc><tc><td><center>Donnerstag "
          "24.12.2026</center></td></tc>",
          "<font color=red>1,5.00 \x80</font></font>  <i> - [Betrag nicht lesbar]</i></td></tc><tc><td>"
          "<center>Donnerstag 24.12.2026</center></td></tc>",
          "<p><b>Summe der Rechnungen: 20,00 \x80</b><p>",
          "<p><b>1 Betrag konnte nicht gelesen werden und ist in keiner Summe enthalten.</b><p>",
          "Mum's birthday (76 Jahre)</td></tc><tc><td><center>Freitag 25.12.2026</center></td></tc>",
          "Shop anniversary (1. Jahrestag)</td></tc><tc><td><center>Samstag 26.12.2026</center></td></tc>",
          "Wedding anniversary (25. Jahrestag)</td></tc><tc><td><center>Samstag "
          "26.12.2026</center></td></tc>",
          "<TITLE>Kalender f\xFCr Dezember 2026</TITLE></HEAD>",
          "<b>Dezember 2026</b></font></td>",
          "width=\"14%\">Montag</th>",
          "width=\"14%\">Sonntag</th>",
          "Mum's birthday (76 Jahre)",
          "Shop anniversary (1. Jahrestag)"}},
        {"fr",
         "fr-FR",
         "Loyer 1\xA0"
         "020 \x80",
         "Pourboire 1,5.00 \x80",
         {"<HEAD><meta charset=\"windows-1252\"><TITLE>Rapport des rappels</TITLE></HEAD>",
          "<font size=\"+2\">Rappels</font><p>",
          "- 9 rappels -<p>",
          "<p><font size=\"-2\">(Rapport \xE9tabli le 24/12/2026 par Quillory v3,36)</font></P>",
          "<tr><th align=left>Nom du rappel</th><th align=left>R\xE9"
          "currence<th>Date de d\xE9"
          "but</th></th><th "
          "align=right>Date du prochain rappel</th></tr>",
          "<a href=\"http://www.example.com\" title=\"adresse web\">u</a>",
          "<a href=\"file:////tmp/rent.txt\" title=\"fichier\">f</a>",
          "<a href=\"mailto:me@example.com\" title=\"adresse e-mail\">e</a>",
          "<td align=right>Chaque jour</td></tc></tr>",
          "<td align=right>D\xE9sactiv\xE9</td></tc></tr>",
          "<td align=right>Pass\xE9</td></tc></tr>",
          "Pr\xE9visions sur 8 jours \xE0 partir du 24/12/2026",
          "- 1 semaine et 1 jour -<p>",
          "Jusqu'au 01/01/2027<p>",
          "- <b>6</b> RAPPELS ARRIVENT \xC0 \xC9"
          "CH\xC9"
          "ANCE -<p>",
          "Rates  <i> - [trait\xE9]</i></td></tc><tc><td><center>jeudi 24/12/2026</center></td></tc>",
          "<font color=red>1,5.00 \x80</font></font>  <i> - [montant illisible]</i></td></tc><tc><td>"
          "<center>jeudi 24/12/2026</center></td></tc>",
          "<p><b>Total des factures\xA0: 1\xA0"
          "020,00 \x80</b><p>",
          "<p><b>1 montant n'a pas pu \xEAtre lu et ne figure pas dans les totaux.</b><p>",
          "Mum's birthday (76 ans)</td></tc><tc><td><center>vendredi 25/12/2026</center></td></tc>",
          "Shop anniversary (1er anniversaire)</td></tc><tc><td><center>samedi 26/12/2026</center></td></tc>",
          "Wedding anniversary (25e anniversaire)</td></tc><tc><td><center>samedi "
          "26/12/2026</center></td></tc>",
          "<TITLE>Calendrier\xA0: d\xE9"
          "cembre 2026</TITLE></HEAD>",
          "<b>d\xE9"
          "cembre 2026</b></font></td>",
          "width=\"14%\">lundi</th>",
          "width=\"14%\">dimanche</th>",
          "Mum's birthday (76 ans)",
          "Shop anniversary (1er anniversaire)"}},
    };
    for (const Case& c : cases) {
        if (c.language != nullptr && !test::haveCatalogue(c.language))
            continue;  // a build without catalogues
        std::optional<test::ScopedLanguage> inLanguage;
        if (c.language != nullptr) inLanguage.emplace(c.language);
        PageFixture f(c.locale);
        const auto lines = pagesOf(f, c.rent, c.tip);
        for (const std::string& wanted : c.lines) {
            const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
                return line.size() >= wanted.size() &&
                       line.compare(line.size() - wanted.size(), wanted.size(), wanted) == 0;
            });
            EXPECT_TRUE(found) << c.locale << ": no line ends with " << wanted;
        }
    }
}

TEST(PageLanguage, EveryTextOnThePagesFitsTheirCodePage) {
    // What the code page lacks would show as "?": no translation may bring such a character in.
    for (const char* language : {"de", "fr"}) {
        if (!test::haveCatalogue(language)) continue;
        test::ScopedLanguage inLanguage(language);
        PageFixture f(std::string(language) == "de" ? "de-DE" : "fr-FR");
        for (const auto& line : pagesOf(f, "Rent 20 \x80", "Tip 1,5.00 \x80"))
            EXPECT_EQ(line.find('?'), std::string::npos) << language << ": " << line;
    }
}

}  // namespace
}  // namespace quillory
