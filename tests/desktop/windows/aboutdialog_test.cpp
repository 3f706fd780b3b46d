#include "desktop/windows/aboutdialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "desktop/ports/openaction.h"
#include "desktop/state/programstate.h"
#include "desktop/widgets/linklabel.h"
#include "engine/check/links.h"
#include "engine/record/simplelocale.h"
#include "support/controls.h"
#include "support/recording_open.h"
#include "support/scripted_dialogs.h"

namespace quillory {
namespace {

using testing::ScriptedDialogs;

// The controls, by their object names.
QLabel* titleLabel(const QWidget& window) {
    return testing::control<QLabel>(window, "titlelabel");
}
QLabel* versionLabel(const QWidget& window) {
    return testing::control<QLabel>(window, "versionlabel");
}
LinkLabel* softwareLink(const QWidget& window) {
    return testing::control<LinkLabel>(window, "softwarelink");
}
LinkLabel* philosophyLink(const QWidget& window) {
    return testing::control<LinkLabel>(window, "philosophylink");
}
LinkLabel* emailLink(const QWidget& window) {
    return testing::control<LinkLabel>(window, "emaillink");
}
QLineEdit* pathEdit(const QWidget& window) {
    return testing::control<QLineEdit>(window, "pathedit");
}
QToolButton* leftArrow(const QWidget& window) {
    return testing::control<QToolButton>(window, "leftarrow");
}
QToolButton* rightArrow(const QWidget& window) {
    return testing::control<QToolButton>(window, "rightarrow");
}
QPushButton* exportButton(const QWidget& window) {
    return testing::control<QPushButton>(window, "exportbutton");
}
QPushButton* okButton(const QWidget& window) {
    return testing::control<QPushButton>(window, "okbutton");
}
QPushButton* importButton(const QWidget& window) {
    return testing::control<QPushButton>(window, "importbutton");
}

struct Fixture {
    ScriptedDialogs dialogs;
    FixedClock clock{46015.0};
    SimpleLocale locale;
    ProgramState state{dialogs, clock, locale};
    testing::RecordingOpen opener;
};

TEST(About, VersionUsesTheLocalesDecimalSeparator) {
    EXPECT_EQ(versionText('.'), "v3.36");
    EXPECT_EQ(versionText(','), "v3,36");
    Fixture f;
    f.locale = *namedLocale("de-DE");
    AboutDialog form(f.state, {}, f.opener, nullptr);
    EXPECT_EQ(versionLabel(form)->text(), "v3,36");
    EXPECT_EQ(form.windowTitle(), "About this program");
    EXPECT_EQ(titleLabel(form)->text(), "- QUILLORY -");
}

TEST(About, ShowsThePathReadOnlyAndTheArrowsMoveTheCaret) {
    Fixture f;
    f.state.flags.dataFilePath = "/home/ann/.local/share/Brenvolt/Quillory/reminders.dat";
    AboutDialog form(f.state, {}, f.opener, nullptr);
    form.show();
    EXPECT_EQ(pathEdit(form)->text(), "/home/ann/.local/share/Brenvolt/Quillory/reminders.dat");
    EXPECT_TRUE(pathEdit(form)->isReadOnly());
    QTest::mouseClick(rightArrow(form), Qt::LeftButton);
    EXPECT_EQ(pathEdit(form)->cursorPosition(), pathEdit(form)->text().size());
    QTest::mouseClick(leftArrow(form), Qt::LeftButton);
    EXPECT_EQ(pathEdit(form)->cursorPosition(), 0);
    EXPECT_TRUE(okButton(form)->isDefault());
    EXPECT_EQ(exportButton(form)->text(), "&Export");
    EXPECT_EQ(importButton(form)->text(), "&Import");
}

TEST(About, ShowsTheMakersAddresses) {
    Fixture f;
    AboutLinks links;
    links.softwarePage = "https://software.example.org/q";
    links.supportEmail = "help@example.org";
    AboutDialog form(f.state, {}, f.opener, nullptr, links);
    EXPECT_EQ(softwareLink(form)->text(), "https://software.example.org/q");
    EXPECT_EQ(philosophyLink(form)->text(), QString::fromStdString(AboutLinks{}.philosophyPage));
    EXPECT_EQ(emailLink(form)->text(), "help@example.org");
}

TEST(About, TheLinksOpenThePagesAndWriteToSupport) {
    Fixture f;
    testing::RecordingOpen opener;
    AboutDialog form(f.state, {}, opener, nullptr);
    form.show();
    for (LinkLabel* link : {softwareLink(form), philosophyLink(form), emailLink(form)})
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    const AboutLinks defaults;
    EXPECT_EQ(opener.targets(),
              (std::vector<std::string>{defaults.softwarePage, defaults.philosophyPage,
                                        "mailto:" + defaults.supportEmail + "?subject=Quillory"}));
    EXPECT_EQ(softwareLink(form)->fontColor(), QColor(0x38, 0x79, 0xBE));
}

TEST(About, OkAndEscapeClose) {
    Fixture f;
    for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
        bool closed = false;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            // OK has the focus when the dialog comes up.
            auto* focus = qobject_cast<QPushButton*>(dialog->focusWidget());
            if (focus != nullptr) {
                EXPECT_EQ(focus->text(), "OK");
                QTest::keyClick(focus, static_cast<Qt::Key>(key));
            }
            closed = !dialog->isVisible();
            if (!closed) dialog->close();  // never leave the test hanging
        });
        showAboutDialog(f.state, {}, f.opener, nullptr);
        EXPECT_TRUE(closed) << key;
    }
}

}  // namespace
}  // namespace quillory
