// Every window and pop-up in the pseudo-language (every text longer and accented), German and French:
// no text cut, no control on top of another. ctest runs these at 96 dots per inch and again at 144.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "desktop/app/look.h"
#include "desktop/ports/widgettext.h"
#include "support/controls.h"
#include "support/language.h"
#include "support/layout_check.h"
#include "support/mnemonics.h"
#include "support/program_windows.h"

namespace quillory {
namespace {

// The program's own style and fonts, which decide how much room a text takes.
void useTheProgramsLook() {
    static const bool applied = [] {
        applyLook();
        return true;
    }();
    (void)applied;
}

TEST(WindowTexts, EveryWindowShowsItsTextsWholeAndApartInEachLanguage) {
    useTheProgramsLook();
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
            // Each Alt letter still presses one control, and one item of the main window's menu.
            EXPECT_EQ(testing::sharedMnemonics(shown.get()), "") << window.name << " in " << language;
            if (const auto* menu = shown->findChild<QMenu*>(QStringLiteral("menu"))) {
                EXPECT_EQ(testing::sharedMnemonics(menu), "") << "menu in " << language;
            }
        }
    }
}

// In the pseudo-language every text of the program's own is bracketed and accented: a text a window shows
// that still reads as plain English went through no catalogue. What the user typed or the data holds
// (the reminders' names and links), the locale's dates and the program's name are no such text.
TEST(WindowTexts, NoTextOfAWindowEscapesTheCatalogue) {
    if (!test::haveCatalogue("qps")) GTEST_SKIP() << "this build has no pseudo-language";
    useTheProgramsLook();
    testing::ProgramWindows windows;
    const test::ScopedLanguage inLanguage("qps");
    const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
    const QRegularExpression dataOrDate(QStringLiteral("://|@|^/|\\b[0-9]{4}\\b"));
    const QStringList data = {QStringLiteral("Mum's birthday"), QStringLiteral("Council tax"),
                              QStringLiteral("Put the bins out"), QStringLiteral("Quillory"),
                              QStringLiteral("QUILLORY")};
    const auto escaped = [&](QString text) {
        text.remove(QLatin1Char('&'));
        if (text.contains(QLatin1Char('[')) || !text.contains(word) || text.contains(dataOrDate))
            return false;
        for (const QString& item : data) text.remove(item);
        return text.contains(word);
    };
    for (const testing::ProgramWindows::Window& window : windows.all()) {
        const std::unique_ptr<QWidget> shown = window.make();
        shown->show();
        QApplication::processEvents();
        std::vector<std::string> english;
        if (escaped(shown->windowTitle())) english.push_back("title: " + shown->windowTitle().toStdString());
        for (const QWidget* control : shown->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(shown.get())) continue;
            QString text;
            if (const auto* label = qobject_cast<const QLabel*>(control))
                text = label->text();
            else if (const auto* button = qobject_cast<const QAbstractButton*>(control))
                text = button->text();
            else if (const auto* group = qobject_cast<const QGroupBox*>(control))
                text = group->title();
            if (escaped(text))
                english.push_back(control->objectName().toStdString() + ": " + text.toStdString());
            if (escaped(control->toolTip()))
                english.push_back(control->objectName().toStdString() +
                                  " (tip): " + control->toolTip().toStdString());
        }
        EXPECT_EQ(english, std::vector<std::string>{}) << window.name;
    }
}

// The dialogs and their messages in each language, a few texts of each.
TEST(WindowTexts, TheDialogsAndTheirMessagesSpeakTheUsersLanguage) {
    struct Case {
        const char* language;
        const char* optionsTitle;
        const char* restOfWeek;
        const char* sunday;
        const char* exportButton;
        const char* limit;
    };
    const Case cases[] = {
        {"de", "Optionen", "&Rest dieser Woche", "Woche mit Sonntag beginnen", "&Exportieren",
         "Bitte schauen Sie höchstens 3660 Tage voraus und nicht über den 31. Dezember 9999 hinaus"},
        {"fr", "Options", "&Reste de cette semaine", "Commencer la semaine le dimanche", "&Exporter",
         "Veuillez prévoir au plus 3660 jours, et pas au-delà du 31 décembre 9999"},
    };
    for (const Case& c : cases) {
        if (!test::haveCatalogue(c.language)) GTEST_SKIP() << "this build has no catalogue " << c.language;
        const test::ScopedLanguage inLanguage(c.language);
        testing::ProgramWindows windows;
        std::map<std::string, std::unique_ptr<QWidget>> made;
        for (const testing::ProgramWindows::Window& window : windows.all()) made[window.name] = window.make();
        EXPECT_EQ(made["options"]->windowTitle().toStdString(), c.optionsTitle);
        EXPECT_EQ(testing::control<QPushButton>(*made["lookahead"], "restofweekbutton")->text().toStdString(),
                  c.restOfWeek);
        EXPECT_EQ(testing::control<QCheckBox>(*made["calendar"], "sundaycheckbox")->text().toStdString(),
                  c.sunday);
        EXPECT_EQ(testing::control<QPushButton>(*made["about"], "exportbutton")->text().toStdString(),
                  c.exportButton);
        made["lookahead"]->show();
        testing::control<QComboBox>(*made["lookahead"], "daysbox")->setEditText(QStringLiteral("3661"));
        testing::control<QPushButton>(*made["lookahead"], "okbutton")->click();
        EXPECT_EQ(windows.pages.dialogs.texts(), std::vector<std::string>{c.limit}) << c.language;
    }
}

// The check itself, on controls placed by hand: each kind of text too long for its control, and two
// controls on top of each other; then the same controls with room enough.
TEST(WindowTexts, TheCheckFindsCutTextsAndOverlappingControls) {
    QWidget window;
    window.resize(400, 300);
    const QString text = QStringLiteral("A text far longer than its control");
    auto* label = new QLabel(text, &window);
    auto* button = new QPushButton(text, &window);
    auto* box = new QCheckBox(text, &window);
    auto* radio = new QRadioButton(text, &window);
    auto* group = new QGroupBox(text, &window);
    const std::vector<std::pair<QWidget*, const char*>> controls = {
        {label, "label"}, {button, "button"}, {box, "box"}, {radio, "radio"}, {group, "group"}};
    int y = 0;
    for (const auto& [control, name] : controls) {
        control->setObjectName(QLatin1String(name));
        control->setGeometry(0, y, 60, 40);
        y += 50;
    }
    auto* other = new QLabel(QStringLiteral("x"), &window);
    other->setObjectName(QStringLiteral("other"));
    other->setGeometry(30, 10, 40, 20);
    window.show();
    const std::string faults = testing::windowFaults(&window, &window);
    for (const auto& [control, name] : controls)
        EXPECT_NE(faults.find(std::string(name) + ": \"" + text.toStdString() + "\" is cut"),
                  std::string::npos)
            << name << "\n"
            << faults;
    EXPECT_NE(faults.find("label overlaps other"), std::string::npos) << faults;

    y = 0;
    for (const auto& [control, name] : controls) {
        control->setGeometry(0, y, 390, 40);
        y += 50;
    }
    other->setGeometry(0, 260, 40, 20);
    EXPECT_EQ(testing::windowFaults(&window, &window), "");
}

}  // namespace
}  // namespace quillory
