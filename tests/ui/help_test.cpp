#include "ui/help.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QLineEdit>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace quillory {
namespace {

// Catches what the program hands to the desktop's open action.
class OpenCatcher : public QObject {
    Q_OBJECT

public:
    OpenCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "opened"); }
    ~OpenCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;

public slots:
    void opened(const QUrl& url) { urls << url; }
};

TEST(Help, TheButtonOpensTheHelpPageInTheProgramFolder) {
    OpenCatcher catcher;
    helpbuttonClick("/opt/quillory/");
    helpbuttonClick("/opt/quillory");
    ASSERT_EQ(catcher.urls.size(), 2);
    for (const QUrl& url : catcher.urls) EXPECT_EQ(url.toLocalFile(), "/opt/quillory/reminder help.html");
}

TEST(Help, F1WithoutModifiersAnywhereInTheWindowOpensHelp) {
    OpenCatcher catcher;
    QWidget window;
    auto* edit = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(edit);
    QWidget other;  // another window: its F1 is not ours
    installhelpkey(&window, "/opt/quillory");
    const struct {
        QWidget* target;
        Qt::KeyboardModifiers modifiers;
        bool opens;
    } cases[] = {
        {edit, Qt::NoModifier, true},       {&window, Qt::NoModifier, true},
        {edit, Qt::KeypadModifier, true},   {edit, Qt::ShiftModifier, false},
        {edit, Qt::ControlModifier, false}, {edit, Qt::AltModifier, false},
        {&other, Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        catcher.urls.clear();
        QTest::keyClick(c.target, Qt::Key_F1, c.modifiers);
        EXPECT_EQ(catcher.urls.size(), c.opens ? 1 : 0) << int(c.modifiers);
    }
    // Other keys pass to the control.
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(edit->text(), "a");
}

}  // namespace
}  // namespace quillory

#include "help_test.moc"
