// The main window's "&Check reminders" command and link buttons, through the pop-ups.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "desktop/check/reminderlistwindow.h"
#include "desktop/windows/mainwindow.h"
#include "desktop/windows/remindereditor.h"
#include "support/controls.h"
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
    Reminder r = testing::enabledReminder("Feed the cat", PopupFixture::today - 10, Period::Daily);
    r.alarm = 1;
    f.state.table.append(r);
    QuietHost host(f.sound, f.opener);
    MainWindow form(f.state, host);
    form.setupFormDisplay();
    form.show();
    ASSERT_FALSE(testing::control<QCheckBox>(form, "dealtwithcheckbox")->isChecked());
    ModalScript script([&](QWidget* w) {
        auto* list = qobject_cast<ReminderListWindow*>(w);
        ASSERT_NE(list, nullptr);
        list->dealtWithBox(1)->click();
        list->okButton()->click();
    });
    testing::control<QPushButton>(form, "checkbutton")->click();
    EXPECT_EQ(script.titles, std::vector<std::string>{"Reminders"});
    EXPECT_EQ(f.state.table[1].dealtWithDate, PopupFixture::today);
    EXPECT_TRUE(testing::control<QCheckBox>(form, "dealtwithcheckbox")->isChecked());
    EXPECT_TRUE(f.dialogs.texts().empty());
    EXPECT_TRUE(f.sound.waves.empty()) << "the list is silent for an interactive check";

    // Dealt with today: nothing is due now, and the command says so.
    testing::control<QPushButton>(form, "checkbutton")->click();
    EXPECT_EQ(f.dialogs.texts(), std::vector<std::string>{"    No reminders to give today.    "});
}

TEST(CheckCommand, CancelAtTheSaveQuestionKeepsTheEditsAndChecksNothing) {
    PopupFixture f;
    f.state.table.append(testing::enabledReminder("Feed the cat", PopupFixture::today - 10, Period::Daily));
    QuietHost host(f.sound, f.opener);
    MainWindow form(f.state, host);
    form.setupFormDisplay();
    form.show();
    testing::control<QLineEdit>(form, "nameedit")->setText(QStringLiteral("Feed the cats"));

    // The check would refill the form from the table afterwards: Cancel must stop it first.
    f.dialogs.yesNoCancel = {Answer::Cancel};
    ModalScript script([&](QWidget* w) {
        ADD_FAILURE() << "no pop-up after Cancel";
        w->close();
    });
    testing::control<QPushButton>(form, "checkbutton")->click();
    EXPECT_TRUE(script.titles.empty());
    EXPECT_EQ(testing::control<QLineEdit>(form, "nameedit")->text(), QStringLiteral("Feed the cats"));
    EXPECT_TRUE(testing::control<ReminderEditor>(form, "editor")->editorState().modified());
    EXPECT_EQ(f.state.table[1].dealtWithDate, blankDate);
}

// A check handed over by another start (a timer's) shows the reminders whatever the answer to
// "Save?": Cancel keeps the edit in the form, and a tick made in the list ticks the form's box too.
TEST(CheckCommand, AHandedOverCheckGoesOnAfterCancelAndKeepsTheEdit) {
    PopupFixture f;
    f.state.table.append(testing::enabledReminder("Feed the cat", PopupFixture::today - 10, Period::Daily));
    QuietHost host(f.sound, f.opener);
    MainWindow form(f.state, host);
    form.setupFormDisplay();
    form.show();
    testing::control<QLineEdit>(form, "nameedit")->setText(QStringLiteral("Feed the cats"));

    f.dialogs.yesNoCancel = {Answer::Cancel};
    ModalScript script([&](QWidget* w) {
        auto* list = qobject_cast<ReminderListWindow*>(w);
        ASSERT_NE(list, nullptr);
        list->dealtWithBox(1)->click();
        list->okButton()->click();
    });
    form.checkHandedOver();
    EXPECT_EQ(script.titles, std::vector<std::string>{"Reminders"});
    EXPECT_EQ(f.state.table[1].dealtWithDate, PopupFixture::today);
    EXPECT_EQ(testing::control<QLineEdit>(form, "nameedit")->text(), QStringLiteral("Feed the cats"));
    EXPECT_TRUE(testing::control<ReminderEditor>(form, "editor")->editorState().modified());
    EXPECT_TRUE(testing::control<QCheckBox>(form, "dealtwithcheckbox")->isChecked());
}

// A dialog of the main window's own that is up holds a handed-over check back until it is closed;
// the check is not dropped.
TEST(CheckCommand, AHandedOverCheckWaitsForTheWindowsOwnDialog) {
    PopupFixture f;
    f.state.table.append(testing::enabledReminder("Feed the cat", PopupFixture::today - 10, Period::Daily));
    QuietHost host(f.sound, f.opener);
    MainWindow form(f.state, host);
    form.setupFormDisplay();
    form.show();
    QDialog options(&form);
    options.setModal(true);
    options.show();
    int lists = 0;
    ModalScript script([&](QWidget* w) {
        if (auto* list = qobject_cast<ReminderListWindow*>(w)) {
            ++lists;
            list->okButton()->click();
        }
    });
    form.checkHandedOver();
    QTest::qWait(800);
    EXPECT_EQ(lists, 0) << "no check over the open dialog";
    options.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return lists == 1; }, 3000));
}

TEST(CheckCommand, TheEditorsLinkButtonsOpenThroughTheOpenAction) {
    PopupFixture f;
    f.state.table.append(sampleReminder());
    QuietHost host(f.sound, f.opener);
    MainWindow form(f.state, host);
    form.openItem(QStringLiteral(" ann@example.org "));
    form.openItem(QStringLiteral("   "));
    ASSERT_EQ(f.opener.opened.size(), 1u);
    EXPECT_EQ(f.opener.opened[0].target, "mailto:ann@example.org");
}

}  // namespace
}  // namespace quillory
