// The pop-ups', the editor's and the main window's texts in German and French: whole sentences in
// each language's grammar, the locale's day, month and date put in their places, in Windows-1252.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/check/duelist.h"
#include "engine/check/linkletters.h"
#include "engine/check/notification.h"
#include "engine/check/popuptexts.h"
#include "engine/record/dates.h"
#include "engine/record/simplelocale.h"
#include "engine/record/text.h"
#include "engine/schedule/anniversary.h"
#include "engine/schedule/duerule.h"
#include "engine/schedule/nextdate.h"
#include "engine/schedule/periodtext.h"
#include "support/language.h"
#include "support/reminder_builder.h"

namespace quillory {
namespace {

// The names and dates come from the locale, the sentences from the language: the German cases take
// de-DE's, the French ones en-GB's.
SimpleLocale localeFor(const std::string& language) {
    return *namedLocale(language == "de" ? "de-DE" : "en-GB");
}

#define SKIP_WITHOUT_CATALOGUES()                                 \
    if (!test::haveCatalogue("de") || !test::haveCatalogue("fr")) \
    GTEST_SKIP() << "this build has no catalogues"

struct Case {
    const char* language;
    int value;
    const char* text;  // UTF-8
};

TEST(TextsInEachLanguage, FallsDueTexts) {
    SKIP_WITHOUT_CATALOGUES();
    const Case cases[] = {
        {"de", -1, "(ÜBERFÄLLIG seit 1 Tag: 20.12.2026)"},
        {"de", -3, "(ÜBERFÄLLIG seit 3 Tagen: Sonntag, 20.12.2026)"},
        {"de", 0, "(Heute: 25.12.2026)"},
        {"de", 1, "(Morgen: 25.12.2026)"},
        {"de", 2, "(in 2 Tagen: Freitag, 25.12.2026)"},
        {"fr", -1, "(EN RETARD de 1 jour\u00a0: 20/12/2026)"},
        {"fr", -2, "(EN RETARD de 2 jours\u00a0: Sunday 20/12/2026)"},
        {"fr", 0, "(Aujourd’hui\u00a0: 25/12/2026)"},
        {"fr", 1, "(Demain\u00a0: 25/12/2026)"},
        {"fr", 9, "(dans 9 jours\u00a0: Friday 25/12/2026)"},
    };
    for (const Case& c : cases) {
        const test::ScopedLanguage language(c.language);
        DueEntry e{};
        e.days = c.value;
        e.dueDate = dayNumber(2026, 12, 25);
        e.lastDueDate = dayNumber(2026, 12, 20);
        EXPECT_EQ(cp1252ToUtf8(fallsDueText(e, localeFor(c.language))), c.text)
            << c.language << " " << c.value;
    }
}

TEST(TextsInEachLanguage, PeriodCaptionsAndDescriptions) {
    SKIP_WITHOUT_CATALOGUES();
    struct PeriodCase {
        const char* language;
        Period kind;
        const char* caption;  // in the editor's list, for a Monday in June
        const char* description;
    };
    const PeriodCase cases[] = {
        {"de", Period::Yearly, "Jährlich", "Jährlich"},
        {"de", Period::Fortnightly, "Vierzehntägig (alle 2 Wochen)", "Vierzehntägig "},
        {"de", Period::FirstWeekdayEachMonth, "Jeden 1. Montag im Monat", "Erster Montag jeden Monats"},
        {"de", Period::ThirdWeekdayInMonth, "Jeden 3. Montag im Juni", "Dritter Montag im Juni jedes Jahres"},
        {"de", Period::LastDayNameInMonth, "Jeden letzten Montag im Juni",
         "Letzter Montag im Juni jedes Jahres"},
        {"de", Period::EverySixDays, "Alle sechs Tage", "Alle sechs Tage"},
        {"fr", Period::Monthly, "Chaque mois", "Chaque mois "},
        {"fr", Period::FirstWeekdayEachMonth, "1er Monday de chaque mois", "Premier Monday de chaque mois"},
        {"fr", Period::SecondWeekdayInMonth, "2e Monday de chaque June", "Deuxième Monday de chaque June"},
        {"fr", Period::LastDayNameEachMonth, "Dernier Monday de chaque mois",
         "Dernier Monday de chaque mois"},
        {"fr", Period::EveryFourMonths, "Tous les quatre mois", "Tous les quatre mois"},
    };
    const int monday = dayNumber(2025, 6, 2);
    for (const PeriodCase& c : cases) {
        const test::ScopedLanguage language(c.language);
        const SimpleLocale locale = localeFor(c.language);
        PeriodList list;
        changeWeekdayInList(list, monday, locale);
        const auto k = static_cast<std::size_t>(c.kind);
        EXPECT_EQ(cp1252ToUtf8(list.captions.at(k)), c.caption) << c.language << " " << k;
        EXPECT_EQ(cp1252ToUtf8(periodDescription(testing::enabledReminder("x", monday, c.kind), locale)),
                  c.description)
            << c.language << " " << k;
    }
    // Before a date is chosen; in the code page, as the drop-down takes it.
    const test::ScopedLanguage german("de");
    EXPECT_EQ(shippedPeriodCaptions()[static_cast<std::size_t>(Period::Yearly)], "J\xE4hrlich");
    EXPECT_EQ(shippedPeriodCaptions()[static_cast<std::size_t>(Period::FirstWeekdayEachMonth)],
              "Jeden 1. Wochentag im Monat");
}

TEST(TextsInEachLanguage, AnniversariesAndBirthdays) {
    SKIP_WITHOUT_CATALOGUES();
    const Case anniversaries[] = {
        {"de", 1, "(1. Jahrestag)"},      {"de", 2, "(2. Jahrestag)"},     {"de", 21, "(21. Jahrestag)"},
        {"de", 113, "(113. Jahrestag)"},  {"fr", 1, "(1er anniversaire)"}, {"fr", 2, "(2e anniversaire)"},
        {"fr", 21, "(21e anniversaire)"}, {"fr", 0, "(0e anniversaire)"},
    };
    const double occurrence = dayNumber(2025, 3, 1);
    for (const Case& c : anniversaries) {
        const test::ScopedLanguage language(c.language);
        const Reminder wedding =
            testing::enabledReminder("Wedding anniversary", dayNumber(2025 - c.value, 3, 1), Period::Yearly);
        EXPECT_EQ(cp1252ToUtf8(occasionNote(wedding, occurrence)), c.text) << c.language << " " << c.value;
    }
    const Case ages[] = {
        {"de", 0, "(0 Jahre)"}, {"de", 1, "(1 Jahr)"}, {"de", 75, "(75 Jahre)"},
        {"fr", 0, "(0 an)"},    {"fr", 1, "(1 an)"},   {"fr", 75, "(75 ans)"},
    };
    for (const Case& c : ages) {
        const test::ScopedLanguage language(c.language);
        const Reminder birthday =
            testing::enabledReminder("Anna's birthday", dayNumber(2025 - c.value, 3, 1), Period::Yearly);
        EXPECT_EQ(cp1252ToUtf8(occasionNote(birthday, occurrence)), c.text) << c.language << " " << c.value;
    }
}

TEST(TextsInEachLanguage, BirthdaysAndAnniversariesAreNamedInTheLanguageOrInEnglish) {
    SKIP_WITHOUT_CATALOGUES();
    struct NameCase {
        const char* language;  // "en": no catalogue
        const char* name;
        const char* note;
    };
    const NameCase cases[] = {
        {"de", "Geburtstag von Oma", "(75 Jahre)"},
        {"de", "Omas geburtstag", "(75 Jahre)"},
        {"de", "Dad's birthday", "(75 Jahre)"},
        {"de", "Jahrestag der Hochzeit", "(75. Jahrestag)"},
        {"de", "Wedding anniversary", "(75. Jahrestag)"},
        {"fr", "Anniversaire de Léa", "(75 ans)"},
        {"fr", "Noces de Jean et Marie", "(75e anniversaire)"},
        {"en", "Geburtstag von Oma", ""},
        {"en", "Jahrestag", ""},
    };
    for (const NameCase& c : cases) {
        const test::ScopedLanguage language(c.language);
        const Reminder r =
            testing::enabledReminder(utf8ToCp1252(c.name), dayNumber(1950, 3, 1), Period::Yearly);
        EXPECT_EQ(cp1252ToUtf8(occasionNote(r, dayNumber(2025, 3, 1))), c.note)
            << c.language << " " << c.name;
    }
}

TEST(TextsInEachLanguage, MainWindowAndNotification) {
    SKIP_WITHOUT_CATALOGUES();
    struct LanguageCase {
        const char* language;
        std::vector<std::string> texts;  // UTF-8
    };
    const LanguageCase cases[] = {
        {"de",
         {"- Keine Erinnerungen aktuell -", "- 1 Erinnerung ist aktuell -", "- 3 Erinnerungen sind aktuell -",
          " = 1 Wo.", " = 1,4 Wo.", " = 1,2 J.", "Erinnerung (2 von 5)", "Datei", "12 Erinnerungen fällig",
          "Rent: (Heute: 25.12.2026)", "und 2 weitere"}},
        {"fr",
         {"- Aucun rappel en cours -", "- 1 rappel en cours -", "- 3 rappels en cours -", " = 1 sem.",
          " = 1.4 sem.", " = 1.2 an", "Rappel (2 sur 5)", "Fichier", "12 rappels à échéance",
          "Rent\u00a0: (Aujourd’hui\u00a0: 25/12/2026)", "et 2 autres"}},
    };
    for (const LanguageCase& c : cases) {
        const test::ScopedLanguage language(c.language);
        const SimpleLocale locale = localeFor(c.language);
        ReminderTable table;
        DueList due;
        for (int k = 1; k <= notificationLines + 2; ++k) {
            table.append(testing::enabledReminder("Rent", dayNumber(2026, 12, 25), Period::Yearly));
            DueEntry e{};
            e.item = k;
            e.dueDate = dayNumber(2026, 12, 25);
            due.add(e);
        }
        const DesktopNotification notification = dueNotification(due, table, locale);
        const std::vector<std::string> seen = {cp1252ToUtf8(dueLabel(0).caption),
                                               cp1252ToUtf8(dueLabel(1).caption),
                                               cp1252ToUtf8(dueLabel(3).caption),
                                               cp1252ToUtf8(spanText(7, locale)),
                                               cp1252ToUtf8(spanText(10, locale)),
                                               cp1252ToUtf8(spanText(455, locale)),
                                               reminderCaption(2, 5),
                                               cp1252ToUtf8(linkHint('f')),
                                               notification.summary,
                                               notification.body.substr(0, notification.body.find('\n')),
                                               notification.body.substr(notification.body.rfind('\n') + 1)};
        EXPECT_EQ(seen, c.texts) << c.language;
    }
}

TEST(TextsInEachLanguage, SelectedReminderMessages) {
    SKIP_WITHOUT_CATALOGUES();
    const Case cases[] = {
        {"de", 0, "Termin: Heute, 04.06.2025 (in 0 Tagen)"},
        {"de", 1, "Nächster Termin: Donnerstag, 05.06.2025 (in 1 Tag)"},
        {"de", 2, "Nächster Termin: Freitag, 13.06.2025 (in 9 Tagen = 1,3 Wo.)"},
        {"de", 3, "Das Datum der gewählten Erinnerung ist vorbei"},
        {"de", 4, "Die gewählte Erinnerung ist nicht aktiviert"},
        {"fr", 0, "Date du rappel\u00a0: Aujourd’hui 04/06/2025 (dans 0 jour)"},
        {"fr", 1, "Prochaine date\u00a0: Thursday 05/06/2025 (dans 1 jour)"},
        {"fr", 2, "Prochaine date\u00a0: Friday 13/06/2025 (dans 9 jours = 1.3 sem.)"},
        {"fr", 3, "La date du rappel sélectionné est passée"},
        {"fr", 4, "Le rappel sélectionné n’est pas activé"},
    };
    ReminderTable table;
    table.append(testing::enabledReminder("today", dayNumber(2025, 6, 4), Period::OnceOnly));
    table.append(testing::enabledReminder("thursdays", dayNumber(2025, 6, 5), Period::Weekly));
    table.append(testing::enabledReminder("in nine days", dayNumber(2025, 6, 13), Period::Weekly));
    table.append(testing::enabledReminder("gone", dayNumber(2025, 6, 3), Period::OnceOnly));
    Reminder off = testing::enabledReminder("off", dayNumber(2025, 6, 5), Period::Weekly);
    off.enabled = 0;
    table.append(off);
    DueRule rule{table};
    const double now = dayNumber(2025, 6, 4) + 0.5;  // a Wednesday
    for (const Case& c : cases) {
        const test::ScopedLanguage language(c.language);
        EXPECT_EQ(cp1252ToUtf8(selectedReminderMessage(rule, c.value + 1, now, localeFor(c.language))),
                  c.text)
            << c.language << " " << c.value;
    }
}

}  // namespace
}  // namespace quillory
