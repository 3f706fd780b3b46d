// The main window's "&Check reminders" command and link buttons, through the pop-ups.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "desktop/windows/mainwindow.h"
#include "desktop/windows/remindereditor.h"
#include "desktop/windows/reminderlistwindow.h"
#include "support/popup_fixture.h"
#include "support/quiet_host.h"
#include "support/reminder_builder.h"

namespace quillory {
namespace {

using testing::ModalScript;
using testing::PopupFixture;

using testing::QuietHost;

TEST(CheckCommand, TheTickMadeInTheListShowsInTheEditor) {
    PopupFixture f;
    treminder r = testing::enabledreminder("Feed the cat", PopupFixture::today - 10, tperiod::daily);
    r.alarm = 1;
    f.state.table.append(r);
    QuietHost host;
    MainWindow form(f.state, host);
    form.setpopupservices(f.sound, f.opener);
    form.setupformdisplay();
    form.show();
    ASSERT_FALSE(form.editor->dealtwithcb->isChecked());
    ModalScript script([&](QWidget* w) {
        auto* list = qobject_cast<ReminderListWindow*>(w);
        ASSERT_NE(list, nullptr);
        list->dealtwithbox(1)->click();
        list->okbuttonwidget()->click();
    });
    form.checkbutton->click();
    EXPECT_EQ(script.titles, std::vector<std::string>{"Reminders"});
    EXPECT_EQ(f.state.table[1].dealtwithdate, PopupFixture::today);
    EXPECT_TRUE(form.editor->dealtwithcb->isChecked());
    EXPECT_TRUE(f.dialogs.texts().empty());
    EXPECT_TRUE(f.sound.waves.empty()) << "the list is silent for an interactive check";

    // Dealt with today: nothing is due now, and the command says so.
    form.checkbutton->click();
    EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"    No reminders to give today.    "});
}

TEST(CheckCommand, CancelAtTheSaveQuestionKeepsTheEditsAndChecksNothing) {
    PopupFixture f;
    f.state.table.append(testing::enabledreminder("Feed the cat", PopupFixture::today - 10, tperiod::daily));
    QuietHost host;
    MainWindow form(f.state, host);
    form.setpopupservices(f.sound, f.opener);
    form.setupformdisplay();
    form.show();
    form.editor->nameedit->setText(QStringLiteral("Feed the cats"));

    // The check would refill the form from the table afterwards: Cancel must stop it first.
    f.dialogs.yesnocancel = {Answer::cancel};
    ModalScript script([&](QWidget* w) {
        ADD_FAILURE() << "no pop-up after Cancel";
        w->close();
    });
    form.checkbutton->click();
    EXPECT_TRUE(script.titles.empty());
    EXPECT_EQ(form.editor->nameedit->text(), QStringLiteral("Feed the cats"));
    EXPECT_TRUE(form.editor->editormodified);
    EXPECT_EQ(f.state.table[1].dealtwithdate, blankdate);
}

TEST(CheckCommand, TheEditorsLinkButtonsOpenThroughTheOpenAction) {
    PopupFixture f;
    f.state.table.append(samplereminder());
    QuietHost host;
    MainWindow form(f.state, host);
    form.setpopupservices(f.sound, f.opener);
    form.openitem(QStringLiteral(" ann@example.org "));
    form.openitem(QStringLiteral("   "));
    ASSERT_EQ(f.opener.opened.size(), 1u);
    EXPECT_EQ(f.opener.opened[0].target, "mailto:ann@example.org");
}

}  // namespace
}  // namespace quillory
