#include "desktop/windows/optionsdialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include "desktop/ports/icalcommands.h"
#include "support/controls.h"
#include "support/options_controls.h"
#include "support/scripted_dialogs.h"

namespace quillory {
namespace {

using testing::box;
using testing::browseButton;
using testing::button;
using testing::control;
using testing::folderEdit;
using testing::ScriptedDialogs;

TEST(SettingsForm, FillsFromTheSettingsAndStartsWithTheStartupBoxDisabled) {
    ScriptedDialogs dialogs;
    IcalCommands ical;
    Settings settings;
    settings.useList = false;
    settings.separateUsers = false;
    settings.specifyLocation = true;
    settings.specifiedLocation = "/srv/shared reminders";
    settings.startWithWindows = true;
    OptionsDialog form(settings, dialogs, ical);
    EXPECT_EQ(form.windowTitle(), "Options");
    EXPECT_FALSE(box(form, "displayListCheckBox")->isChecked());
    EXPECT_TRUE(box(form, "startupCheckBox")->isChecked());
    EXPECT_FALSE(box(form, "startupCheckBox")->isEnabled());
    EXPECT_FALSE(box(form, "separateUsersCheckBox")->isChecked());
    EXPECT_TRUE(box(form, "specialLocationCheckBox")->isChecked());
    EXPECT_EQ(folderEdit(form)->text(), "/srv/shared reminders");
    EXPECT_EQ(folderEdit(form)->maxLength(), 255);
    EXPECT_EQ(button(form, "okButton")->text(), "&Ok");
    EXPECT_TRUE(button(form, "okButton")->isDefault());
    EXPECT_EQ(button(form, "cancelButton")->text(), "&Cancel");
}

TEST(SettingsForm, TheDailyCheckAndTheNotificationsFillAndComeBack) {
    ScriptedDialogs dialogs;
    IcalCommands ical;
    Settings settings;
    OptionsDialog off(settings, dialogs, ical);
    EXPECT_EQ(box(off, "dailyCheckBox")->text(), "Check again every day at");
    EXPECT_FALSE(box(off, "dailyCheckBox")->isChecked());
    EXPECT_FALSE(control<QTimeEdit>(off, "dailychecktime")->isEnabled());
    EXPECT_EQ(box(off, "notificationsCheckBox")->text(), "Also show due reminders as a desktop notification");
    EXPECT_EQ(off.choice().dailyCheck, "");
    box(off, "dailyCheckBox")->setChecked(true);
    EXPECT_TRUE(control<QTimeEdit>(off, "dailychecktime")->isEnabled());
    control<QTimeEdit>(off, "dailychecktime")->setTime(QTime(6, 5));
    box(off, "notificationsCheckBox")->setChecked(true);
    EXPECT_EQ(off.choice().dailyCheck, "06:05");
    EXPECT_TRUE(off.choice().desktopNotifications);

    settings.dailyCheck = "18:40";
    settings.desktopNotifications = true;
    OptionsDialog on(settings, dialogs, ical);
    EXPECT_TRUE(box(on, "dailyCheckBox")->isChecked());
    EXPECT_TRUE(box(on, "notificationsCheckBox")->isChecked());
    EXPECT_EQ(on.choice().dailyCheck, "18:40");
    box(on, "dailyCheckBox")->setChecked(false);
    EXPECT_EQ(on.choice().dailyCheck, "");
}

// The language list: the desktop's first, then each language by its own name; it shows the stored
// choice (an unknown one as the desktop's) and gives back the chosen code.
TEST(SettingsForm, TheLanguageListFillsFromTheChoiceAndComesBack) {
    ScriptedDialogs dialogs;
    IcalCommands ical;
    Settings settings;
    OptionsDialog desktop(settings, dialogs, ical);
    auto* list = control<QComboBox>(desktop, "languageComboBox");
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->itemText(0), "As the desktop");
    EXPECT_EQ(list->itemText(1), "English");
    EXPECT_EQ(list->itemText(2), "Deutsch");
    EXPECT_EQ(list->itemText(3), QString::fromUtf8("Fran\xC3\xA7"
                                                   "ais"));
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(control<QLabel>(desktop, "languageNote")->text(),
              "Takes effect the next time Quillory starts.");
    EXPECT_EQ(desktop.choice().language, "");
    const std::pair<int, const char*> picks[] = {{1, "en"}, {2, "de"}, {3, "fr"}, {0, ""}};
    for (const auto& [index, code] : picks) {
        list->setCurrentIndex(index);
        EXPECT_EQ(desktop.choice().language, code);
    }

    for (const char* stored : {"de", "fr", "en"}) {
        settings.language = stored;
        OptionsDialog chosen(settings, dialogs, ical);
        EXPECT_EQ(chosen.choice().language, stored);
        EXPECT_EQ(control<QComboBox>(chosen, "languageComboBox")->currentData().toString(), stored);
    }
    settings.language = "xx";
    OptionsDialog unknown(settings, dialogs, ical);
    EXPECT_EQ(control<QComboBox>(unknown, "languageComboBox")->currentIndex(), 0);
}

TEST(SettingsForm, TheLocationBoxSwitchesBetweenFolderAndSeparateUsers) {
    ScriptedDialogs dialogs;
    IcalCommands ical;
    for (bool specified : {false, true}) {
        Settings settings;
        settings.specifyLocation = specified;
        OptionsDialog form(settings, dialogs, ical);
        form.show();
        EXPECT_EQ(folderEdit(form)->isEnabled(), specified);
        EXPECT_EQ(browseButton(form)->isEnabled(), specified);
        EXPECT_EQ(box(form, "separateUsersCheckBox")->isEnabled(), !specified);
        // A real click on the box flips both rules.
        QTest::mouseClick(box(form, "specialLocationCheckBox"), Qt::LeftButton, {},
                          QPoint(8, box(form, "specialLocationCheckBox")->height() / 2));
        EXPECT_EQ(box(form, "specialLocationCheckBox")->isChecked(), !specified);
        EXPECT_EQ(folderEdit(form)->isEnabled(), !specified);
        EXPECT_EQ(box(form, "separateUsersCheckBox")->isEnabled(), specified);
    }
}

TEST(SettingsForm, OkRefusesABlankFolderOnlyWhenOneIsAskedFor) {
    ScriptedDialogs dialogs;
    IcalCommands ical;
    Settings settings;
    settings.specifyLocation = true;
    OptionsDialog form(settings, dialogs, ical);
    form.show();
    QTest::mouseClick(button(form, "okButton"), Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Specified location for reminders cannot be blank"});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);

    // Unticked, the empty folder does not matter.
    box(form, "specialLocationCheckBox")->click();
    QTest::mouseClick(button(form, "okButton"), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(dialogs.texts().size(), 1u);
}

TEST(SettingsForm, BrowseFillsTheFolderAndCancelKeepsIt) {
    ScriptedDialogs dialogs;
    IcalCommands ical;
    Settings settings;
    settings.specifyLocation = true;
    settings.specifiedLocation = "/old";
    OptionsDialog form(settings, dialogs, ical);
    dialogs.folders = {"", "/home/ann/reminders"};
    browseButton(form)->click();
    EXPECT_EQ(folderEdit(form)->text(), "/old");
    browseButton(form)->click();
    EXPECT_EQ(folderEdit(form)->text(), "/home/ann/reminders");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].detail, "/old");  // starts in the folder typed so far
    EXPECT_EQ(form.choice().specifiedLocation, "/home/ann/reminders");
}

}  // namespace
}  // namespace quillory
