#include "desktop/windows/aboutdialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "desktop/app/programstate.h"
#include "desktop/ports/openaction.h"
#include "desktop/windows/linklabel.h"
#include "engine/check/links.h"
#include "engine/record/simplelocale.h"
#include "support/recording_open.h"
#include "support/scripted_dialogs.h"

namespace quillory {
namespace {

using testing::ScriptedDialogs;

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
    EXPECT_EQ(form.versionLabel->text(), "v3,36");
    EXPECT_EQ(form.windowTitle(), "About this program");
    EXPECT_EQ(form.titleLabel->text(), "- QUILLORY -");
}

TEST(About, ShowsThePathReadOnlyAndTheArrowsMoveTheCaret) {
    Fixture f;
    f.state.flags.dataFilePath = "/home/ann/.local/share/Brenvolt/Quillory/reminders.dat";
    AboutDialog form(f.state, {}, f.opener, nullptr);
    form.show();
    EXPECT_EQ(form.pathEdit->text(), "/home/ann/.local/share/Brenvolt/Quillory/reminders.dat");
    EXPECT_TRUE(form.pathEdit->isReadOnly());
    QTest::mouseClick(form.rightArrow, Qt::LeftButton);
    EXPECT_EQ(form.pathEdit->cursorPosition(), form.pathEdit->text().size());
    QTest::mouseClick(form.leftArrow, Qt::LeftButton);
    EXPECT_EQ(form.pathEdit->cursorPosition(), 0);
    EXPECT_TRUE(form.okButton->isDefault());
    EXPECT_EQ(form.exportButton->text(), "&Export");
    EXPECT_EQ(form.importButton->text(), "&Import");
}

TEST(About, ShowsTheMakersAddresses) {
    Fixture f;
    AboutLinks links;
    links.softwarePage = "https://software.example.org/q";
    links.supportEmail = "help@example.org";
    AboutDialog form(f.state, {}, f.opener, nullptr, links);
    EXPECT_EQ(form.softwareLink->text(), "https://software.example.org/q");
    EXPECT_EQ(form.philosophyLink->text(), QString::fromStdString(AboutLinks{}.philosophyPage));
    EXPECT_EQ(form.emailLink->text(), "help@example.org");
}

TEST(About, TheLinksOpenThePagesAndWriteToSupport) {
    Fixture f;
    testing::RecordingOpen opener;
    AboutDialog form(f.state, {}, opener, nullptr);
    form.show();
    for (LinkLabel* link : {form.softwareLink, form.philosophyLink, form.emailLink})
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    const AboutLinks defaults;
    EXPECT_EQ(opener.targets(),
              (std::vector<std::string>{defaults.softwarePage, defaults.philosophyPage,
                                        "mailto:" + defaults.supportEmail + "?subject=Quillory"}));
    EXPECT_EQ(form.softwareLink->fontColor(), QColor(0x38, 0x79, 0xBE));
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
