#include "desktop/windows/help.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "desktop/ports/openaction.h"
#include "desktop/windows/mainwindow.h"
#include "desktop/windows/remindereditor.h"
#include "engine/check/links.h"
#include "engine/record/simplelocale.h"
#include "support/controls.h"
#include "support/language.h"
#include "support/quiet_host.h"
#include "support/recording_open.h"
#include "support/scripted_dialogs.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

TEST(Help, OpensThePageInTheProgramFolderAsADocument) {
    testing::RecordingOpen opener;
    openHelpPage("/opt/quillory/", opener);
    openHelpPage("/opt/quillory", opener);
    ASSERT_EQ(opener.opened.size(), 2u);
    for (const OpenRequest& r : opener.opened) {
        EXPECT_EQ(r.kind, OpenKind::Document);
        EXPECT_EQ(r.target, "/opt/quillory/reminder help.html");
        EXPECT_EQ(r.workingFolder.string().rfind("/opt/quillory", 0), 0u);
    }
}

// The page of the user's language where the program has it, else the English one.
TEST(Help, OpensThePageInTheUsersLanguageWhereThereIsOne) {
    if (!test::haveCatalogue("de") || !test::haveCatalogue("fr"))
        GTEST_SKIP() << "no catalogues in this build";
    testing::TempFolder folder;
    for (const char* page : {"reminder help.html", "reminder help.de.html"})
        testing::writeBytes(folder / page, "<html></html>");
    const struct {
        const char* language;
        const char* page;
    } cases[] = {
        {"de", "reminder help.de.html"}, {"fr", "reminder help.html"},  // no French page here
    };
    for (const auto& c : cases) {
        const test::ScopedLanguage language(c.language);
        EXPECT_EQ(helpPagePath(folder.path()), folder / c.page) << c.language;
    }
    EXPECT_EQ(helpPagePath(folder.path()), folder / "reminder help.html");
}

// Catches what the main window hands to the desktop.
class OpenCatcher : public QObject {
    Q_OBJECT

public:
    OpenCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "opened"); }
    ~OpenCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;

public slots:
    void opened(const QUrl& url) { urls << url; }
};

using testing::QuietHost;

TEST(Help, TheMainWindowOpensHelpFromItsButtonAndF1WithoutModifiers) {
    testing::ScriptedDialogs dialogs;
    FixedClock clock(46380.5);
    SimpleLocale locale;
    ProgramState state(dialogs, clock, locale);
    state.flags.exeFolder = "/opt/quillory/";
    QuietHost host;
    MainWindow form(state, host);
    form.setupFormDisplay();
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    OpenCatcher catcher;

    testing::control<QPushButton>(form, "helpbutton")->click();
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0].toLocalFile(), "/opt/quillory/reminder help.html");

    QWidget* inside = testing::control<QLineEdit>(form, "nameedit");
    inside->setFocus();
    const struct {
        Qt::KeyboardModifiers modifiers;
        bool opens;
    } cases[] = {
        {Qt::NoModifier, true},
        {Qt::ShiftModifier, false},
        {Qt::ControlModifier, false},
        {Qt::AltModifier, false},
    };
    for (const auto& c : cases) {
        catcher.urls.clear();
        QTest::keyClick(inside, Qt::Key_F1, c.modifiers);
        EXPECT_EQ(catcher.urls.size(), c.opens ? 1 : 0) << int(c.modifiers);
    }
}

}  // namespace
}  // namespace quillory

#include "help_test.moc"
