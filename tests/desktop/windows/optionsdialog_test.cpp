#include "desktop/windows/optionsdialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "support/scripted_dialogs.h"

namespace quillory {
namespace {

using testing::ScriptedDialogs;

TEST(SettingsForm, FillsFromTheSettingsAndStartsWithTheStartupBoxDisabled) {
    ScriptedDialogs dialogs;
    Settings settings;
    settings.useList = false;
    settings.separateUsers = false;
    settings.specifyLocation = true;
    settings.specifiedLocation = "/srv/shared reminders";
    OptionsDialog form(settings, true, dialogs);
    EXPECT_EQ(form.windowTitle(), "Options");
    EXPECT_FALSE(form.displaylistcb->isChecked());
    EXPECT_TRUE(form.startupcb->isChecked());
    EXPECT_FALSE(form.startupcb->isEnabled());
    EXPECT_FALSE(form.sepuserscb->isChecked());
    EXPECT_TRUE(form.specloccb->isChecked());
    EXPECT_EQ(form.specloced->text(), "/srv/shared reminders");
    EXPECT_EQ(form.specloced->maxLength(), 255);
    EXPECT_EQ(form.okbtn->text(), "&Ok");
    EXPECT_TRUE(form.okbtn->isDefault());
    EXPECT_EQ(form.cancelbtn->text(), "&Cancel");
}

TEST(SettingsForm, TheLocationBoxSwitchesBetweenFolderAndSeparateUsers) {
    ScriptedDialogs dialogs;
    for (bool specified : {false, true}) {
        Settings settings;
        settings.specifyLocation = specified;
        OptionsDialog form(settings, false, dialogs);
        form.show();
        EXPECT_EQ(form.specloced->isEnabled(), specified);
        EXPECT_EQ(form.speclocbrowse->isEnabled(), specified);
        EXPECT_EQ(form.sepuserscb->isEnabled(), !specified);
        // A real click on the box flips both rules.
        QTest::mouseClick(form.specloccb, Qt::LeftButton, {}, QPoint(8, form.specloccb->height() / 2));
        EXPECT_EQ(form.specloccb->isChecked(), !specified);
        EXPECT_EQ(form.specloced->isEnabled(), !specified);
        EXPECT_EQ(form.sepuserscb->isEnabled(), specified);
    }
}

TEST(SettingsForm, OkRefusesABlankFolderOnlyWhenOneIsAskedFor) {
    ScriptedDialogs dialogs;
    Settings settings;
    settings.specifyLocation = true;
    OptionsDialog form(settings, false, dialogs);
    form.show();
    QTest::mouseClick(form.okbtn, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Specified location for reminders cannot be blank"});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);

    // Unticked, the empty folder does not matter.
    form.specloccb->click();
    QTest::mouseClick(form.okbtn, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(dialogs.texts().size(), 1u);
}

TEST(SettingsForm, BrowseFillsTheFolderAndCancelKeepsIt) {
    ScriptedDialogs dialogs;
    Settings settings;
    settings.specifyLocation = true;
    settings.specifiedLocation = "/old";
    OptionsDialog form(settings, false, dialogs);
    dialogs.folders = {"", "/home/ann/reminders"};
    form.speclocbrowse->click();
    EXPECT_EQ(form.specloced->text(), "/old");
    form.speclocbrowse->click();
    EXPECT_EQ(form.specloced->text(), "/home/ann/reminders");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].detail, "/old");  // starts in the folder typed so far
    EXPECT_EQ(form.choice().specifiedLocation, "/home/ann/reminders");
}

}  // namespace
}  // namespace quillory
