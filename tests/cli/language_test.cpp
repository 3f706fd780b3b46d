// quillory-cli in its user's language, run as a process under LANG=de_DE.UTF-8 and fr_FR.UTF-8: its
// messages and --help in German and French, its --json and its other output for scripts the same
// in every language.
#include "support/language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/language/translation.h"
#include "engine/record/dates.h"
#include "engine/store/datafile.h"
#include "platform/durablefile.h"
#include "platform/translations.h"
#include "support/reminder_builder.h"
#include "support/runcli.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

using testing::runCli;
using testing::TempFolder;

// The environment of a user of that language; LC_ALL and LANGUAGE of the test's own are not passed on.
std::string userOf(const char* lang) {
    return std::string("env -u LC_ALL -u LANGUAGE -u LC_MESSAGES LANG=") + lang + " ";
}

// A data file with a reminder due today, one due tomorrow and one overdue.
std::filesystem::path dueDataFile(const TempFolder& temp) {
    const int today = dayNumber(2026, 12, 24);
    ReminderTable table;
    Reminder bill = sampleReminder();
    setFieldText(bill.name, "Caf\xE9 bill");
    bill.period = static_cast<std::uint8_t>(Period::OnceOnly);
    bill.date = today + 1;
    bill.noticeDays = 3;
    table.append(bill);
    Reminder cat = bill;
    setFieldText(cat.name, "Feed the cat");
    cat.period = static_cast<std::uint8_t>(Period::Daily);
    cat.date = today - 30;
    cat.noticeDays = 0;
    table.append(cat);
    Reminder rent = bill;
    setFieldText(rent.name, "Rent");
    rent.date = today - 4;
    rent.noticeDays = 0;
    rent.forceDealWith = 1;
    rent.pendingDealWith = 1;
    table.append(rent);
    testing::ScriptedDialogs dialogs;
    DurableFileReplacer files;
    const auto file = temp / "reminders.dat";
    EXPECT_TRUE(writeFile(table, file, files, dialogs));
    return file;
}

TEST(CliLanguage, MessagesAndHelpInTheUsersLanguage) {
    if (!test::haveCatalogue("de") || !test::haveCatalogue("fr"))
        GTEST_SKIP() << "no catalogues in this build";
    TempFolder temp;
    const std::string missing = pathText(temp / "missing.dat");
    const std::string data = "--data " + testing::quotedarg(temp / "missing.dat") + " ";
    const std::string out = " --out " + testing::quotedarg(temp / "out");
    const struct {
        std::string arguments;
        const char* lang;
        std::string err;  // the whole of stderr
    } cases[] = {
        {"report" + out, "de_DE.UTF-8", "quillory-cli: " + missing + ": keine solche Datendatei\n"},
        {"report" + out, "fr_FR.UTF-8",
         "quillory-cli: " + missing + "\u00a0: ce fichier de donn\u00e9es n\u2019existe pas\n"},
        {"csv", "de_DE.UTF-8", "quillory-cli: csv ben\u00f6tigt --out FILE\n"},
        {"csv", "fr_FR.UTF-8", "quillory-cli: csv exige --out FILE\n"},
        {"next --date 2025-02-29", "de_DE.UTF-8",
         "quillory-cli: next --date erwartet YYYY-MM-DD, nicht 2025-02-29\n"},
        {"due --format " + testing::quotedText("{when}"), "fr_FR.UTF-8",
         "quillory-cli: due --format conna\u00eet {name}, {days}, {date} et {text}, pas {when}\n"},
        {"lookahead --from 2026-12-24 --days 4000" + out, "de_DE.UTF-8",
         "quillory-cli: lookahead nimmt --days bis 3660\n"},
        {"calendar --month 1899-12" + out, "fr_FR.UTF-8",
         "quillory-cli: calendar accepte les mois de 1900-01 \u00e0 9999-12\n"},
        // English stays English, also where the locale has no catalogue.
        {"csv", "C.UTF-8", "quillory-cli: csv needs --out FILE\n"},
        {"csv", "en_GB.UTF-8", "quillory-cli: csv needs --out FILE\n"},
    };
    for (const auto& c : cases) {
        const testing::CliResult r = runCli(temp, data + c.arguments, userOf(c.lang));
        EXPECT_EQ(r.err, c.err) << c.lang << " " << c.arguments;
        EXPECT_EQ(r.out, "") << c.arguments;
        EXPECT_NE(r.status, 0) << c.arguments;
    }

    const struct {
        const char* lang;
        const char* arguments;
        std::vector<std::string> lines;  // what the help holds
    } helps[] = {
        {"de_DE.UTF-8",
         "--help",
         {"Aufruf: quillory-cli [OPTIONEN] [BEFEHL]\n", "\nOptionen:\n  -h,--help ", "\nBefehle:\n",
          "  lookahead                   die Vorschauseite\n"}},
        // A command's own --help stands in its options' group.
        {"de_DE.UTF-8",
         "report --help",
         {"Aufruf: quillory-cli report [OPTIONEN]\n", "\nOptionen:\n  -h,--help "}},
        {"fr_FR.UTF-8",
         "report --help",
         {"Utilisation: quillory-cli report [OPTIONS]\n", "\nOptions:\n",
          "  --out FILE OBLIGATOIRE      la page \u00e0 \u00e9crire\n"}},
    };
    for (const auto& h : helps) {
        const testing::CliResult r = runCli(temp, h.arguments, userOf(h.lang));
        EXPECT_EQ(r.status, 0) << h.lang;
        for (const std::string& line : h.lines)
            EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
        EXPECT_EQ(r.out.find("Usage"), std::string::npos) << r.out;
        if (std::string(h.lang) != "fr_FR.UTF-8") {
            EXPECT_EQ(r.out.find("Options:"), std::string::npos) << r.out;
        }
    }
}

TEST(CliLanguage, OutputForScriptsIsTheSameInEveryLanguage) {
    TempFolder temp;
    const std::string data = "--data " + testing::quotedarg(dueDataFile(temp)) + " --today 2026-12-24 ";
    for (const char* arguments : {"due --json", "next --json", "dump", "due --count"}) {
        const testing::CliResult english = runCli(temp, data + arguments, userOf("C.UTF-8"));
        ASSERT_EQ(english.status, 0) << arguments << english.err;
        for (const char* lang : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
            const testing::CliResult r = runCli(temp, data + arguments, userOf(lang));
            EXPECT_EQ(r.out, english.out) << lang << " " << arguments;
            EXPECT_EQ(r.status, 0) << lang << " " << arguments << r.err;
        }
    }
}

// What keeps --json English: the texts made within the scope are the code's own, the user's
// language comes back after it.
TEST(CliLanguage, EnglishTextsHoldForTheirScopeOnly) {
    if (!test::haveCatalogue("de")) GTEST_SKIP() << "no catalogues in this build";
    const test::ScopedLanguage german("de");
    EXPECT_STREQ(translate("quillory-cli", "Usage"), "Aufruf");
    {
        const EnglishTexts english;
        EXPECT_STREQ(translate("quillory-cli", "Usage"), "Usage");
        EXPECT_EQ(countText("quillory-cli", "%1 request sent", "%1 requests sent", 2), "2 requests sent");
    }
    EXPECT_STREQ(translate("quillory-cli", "Usage"), "Aufruf");
}

}  // namespace
}  // namespace quillory
