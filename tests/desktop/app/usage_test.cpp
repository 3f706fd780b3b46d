#include "desktop/app/usage.h"

#include <gtest/gtest.h>

#include "desktop/check/check.h"
#include "support/language.h"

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

}  // namespace
}  // namespace quillory
