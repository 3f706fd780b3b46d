// Every window and pop-up in the pseudo-language (every text longer and accented), German and French:
// no text cut, no control on top of another. ctest runs these at 96 dots per inch and again at 144.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <memory>
#include <string>

#include "desktop/ports/widgettext.h"
#include "support/language.h"
#include "support/layout_check.h"
#include "support/program_windows.h"

namespace quillory {
namespace {

TEST(WindowTexts, EveryWindowShowsItsTextsWholeAndApartInEachLanguage) {
    testing::ProgramWindows windows;
    for (const char* language : {"qps", "de", "fr"}) {
        if (!test::haveCatalogue(language)) GTEST_SKIP() << "this build has no catalogue " << language;
        const test::ScopedLanguage inLanguage(language);
        // The catalogue is in force: the test would otherwise look at English alone.
        ASSERT_NE(uiText("page dialog", "Start week with Sunday"), QStringLiteral("Start week with Sunday"))
            << language;
        for (const testing::ProgramWindows::Window& window : windows.all()) {
            const std::unique_ptr<QWidget> shown = window.make();
            shown->show();
            QApplication::processEvents();
            EXPECT_EQ(testing::windowFaults(shown.get(), window.area(*shown), window.touching), "")
                << window.name << " in " << language << " at " << shown->logicalDpiX() << " dpi";
        }
    }
}

// The check itself: a label too narrow for its text, and two controls on top of each other.
TEST(WindowTexts, TheCheckFindsACutTextAndOverlappingControls) {
    QWidget window;
    window.resize(300, 100);
    auto* label = new QLabel(QStringLiteral("A text far longer than its label"), &window);
    label->setObjectName(QStringLiteral("narrow"));
    label->setGeometry(0, 0, 40, 30);
    auto* other = new QLabel(QStringLiteral("x"), &window);
    other->setObjectName(QStringLiteral("other"));
    other->setGeometry(20, 10, 40, 30);
    window.show();
    const std::string faults = testing::windowFaults(&window, &window);
    EXPECT_NE(faults.find("narrow: \"A text far longer than its label\" is cut"), std::string::npos)
        << faults;
    EXPECT_NE(faults.find("narrow overlaps other"), std::string::npos) << faults;
    label->setGeometry(0, 0, 280, 30);
    other->setGeometry(0, 40, 40, 30);
    EXPECT_EQ(testing::windowFaults(&window, &window), "");
}

}  // namespace
}  // namespace quillory
