#include "desktop/app/usage.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quillory
