#include "desktop/app/usage.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <fstream>

#include "desktop/app/qttexts.h"
#include "desktop/check/check.h"
#include "support/language.h"
#include "support/program_process.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

TEST(Usage, OnlyAFirstHelpOrVersionArgumentPrintsInsteadOfStarting) {
    const struct {
        std::vector<std::string> arguments;
        const char* starts;  // the printed text's beginning; null: the program starts
    } cases[] = {
        {{"--version"}, "quillory " QUILLORY_VERSION "\n"},
        {{"--help"}, "Usage: quillory [-c [-m]]\n"},
        {{"-h"}, "Usage: quillory [-c [-m]]\n"},
        {{}, nullptr},
        {{"-c"}, nullptr},
        {{"-C", "-M"}, nullptr},
        // -m and other words after -c are the check's; the long options count only first.
        {{"-c", "--version"}, nullptr},
        {{"-m", "--help"}, nullptr},
        // Every switch ignores case, as -c does.
        {{"--VERSION"}, "quillory " QUILLORY_VERSION "\n"},
        {{"--HELP"}, "Usage: quillory [-c [-m]]\n"},
        {{"-H"}, "Usage: quillory [-c [-m]]\n"},
        {{"--Help", "-c"}, "Usage: quillory [-c [-m]]\n"},
        {{"--helps"}, nullptr},
    };
    for (const auto& c : cases) {
        const auto text = informationText(c.arguments);
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
        if (c.starts == nullptr) {
            EXPECT_FALSE(text) << shown;
        } else {
            ASSERT_TRUE(text) << shown;
            EXPECT_EQ(text->rfind(c.starts, 0), 0u) << *text;
        }
    }
}

// The help in the user's language quotes the check's message as the check says it.
TEST(Usage, TheHelpSpeaksTheUsersLanguage) {
    const struct {
        const char *language, *starts;
    } cases[] = {
        {"de", "Aufruf: quillory [-c [-m]]\n"},
        {"fr", "Utilisation\u00a0: quillory [-c [-m]]\n"},
    };
    for (const auto& c : cases) {
        if (!test::haveCatalogue(c.language)) continue;
        const test::ScopedLanguage language(c.language);
        const auto text = informationText({"--help"});
        ASSERT_TRUE(text) << c.language;
        EXPECT_EQ(text->rfind(c.starts, 0), 0u) << *text;
        std::string message = nothingDueText();
        message = message.substr(message.find_first_not_of(' '));
        message = message.substr(0, message.find_last_not_of(' ') + 1);
        EXPECT_NE(text->find(message), std::string::npos) << *text;
        EXPECT_EQ(informationText({"--version"}), "quillory " QUILLORY_VERSION "\n");
    }
}

// The program started with a language chosen in Options speaks it whatever the desktop's language,
// and follows the desktop's without a choice; its --help is the first text it translates.
TEST(Usage, TheLanguageChosenInOptionsHoldsFromTheStart) {
    const struct {
        const char *lang, *chosen, *starts;  // chosen: null when the settings file has no language
    } cases[] = {
        {"C.UTF-8", "de", "Aufruf: quillory [-c [-m]]\n"},
        {"C.UTF-8", "fr", "Utilisation\u00a0: quillory [-c [-m]]\n"},
        {"de_DE.UTF-8", "en", "Usage: quillory [-c [-m]]\n"},
        {"de_DE.UTF-8", "", "Aufruf: quillory [-c [-m]]\n"},  // back to the desktop's
        {"de_DE.UTF-8", nullptr, "Aufruf: quillory [-c [-m]]\n"},
        {"fr_FR.UTF-8", "de", "Aufruf: quillory [-c [-m]]\n"},
        {"C.UTF-8", "xx", "Usage: quillory [-c [-m]]\n"},
        {"C", "de", "Aufruf: quillory [-c [-m]]\n"},  // a session with no locale at all
        {"C", nullptr, "Usage: quillory [-c [-m]]\n"},
    };
    if (!test::haveCatalogue("de") || !test::haveCatalogue("fr")) GTEST_SKIP() << "no catalogues";
    for (const auto& c : cases) {
        const std::string shown = std::string(c.lang) + " " + (c.chosen ? c.chosen : "(none)");
        testing::TempFolder temp;
        testing::ProgramProcess program(temp);
        std::filesystem::create_directories(program.settingsFile().parent_path());
        std::ofstream(program.settingsFile())
            << "[SOFTWARE]\nBrenvolt\\Quillory\\UseList=1\n"
            << (c.chosen ? std::string("Brenvolt\\Quillory\\Language=") + c.chosen + "\n" : "");
        QProcessEnvironment env = program.process().processEnvironment();
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) env.remove(QLatin1String(name));
        env.insert(QStringLiteral("LANG"), QLatin1String(c.lang));
        program.process().setProcessEnvironment(env);
        program.process().setArguments({QStringLiteral("--help")});
        program.process().start();
        ASSERT_TRUE(program.process().waitForFinished(10000)) << shown;
        const std::string out = program.process().readAllStandardOutput().toStdString();
        EXPECT_EQ(out.rfind(c.starts, 0), 0u) << shown << ": " << out;
    }
}

// Qt's own buttons follow the language chosen in Options; English has no catalogue to load.
TEST(Usage, QtsOwnTextsFollowTheChosenLanguage) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(folder + QStringLiteral("/qtbase_de.qm"))) GTEST_SKIP() << "no Qt catalogues";
    const struct {
        const char *language, *cancel;
    } cases[] = {{"de", "Abbrechen"}, {"fr", "Annuler"}, {"en", "Cancel"}};
    for (const auto& c : cases) {
        QTranslator texts;
        const bool loaded = loadQtTexts(texts, c.language);
        const QString cancel = texts.translate("QPlatformTheme", "Cancel");
        EXPECT_EQ(cancel.isEmpty() ? QStringLiteral("Cancel") : cancel, QString::fromUtf8(c.cancel))
            << c.language;
        if (std::string_view(c.language) != "en") {
            EXPECT_TRUE(loaded) << c.language;
        }
    }
}

}  // namespace
}  // namespace quillory
