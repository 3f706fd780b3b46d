// The Options dialog: how due reminders are shown, the check at log-on, and
// where the reminders are stored; and showOptions, the command that shows it and
// applies what the user confirmed (store/options.h).
#pragma once

#include <QDialog>
#include <string>
#include <utility>
#include <vector>

#include "engine/settings/settings.h"
#include "engine/store/options.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimeEdit;
class QToolButton;

namespace quillory {

class Dialogs;
class IcalCommands;
class SecretStore;
struct ProgramState;

// The controls' object names are those the rest of the program knows them by ("startupCheckBox", "okButton").
class OptionsDialog final : public QDialog {
    Q_OBJECT

public:
    // Fills every control from settings; the startup box stays disabled until enableStartupBox.
    // Ok checks a calendar address through ical.
    OptionsDialog(const Settings& settings, Dialogs& dialogs, IcalCommands& ical, QWidget* parent = nullptr);

    // The settings the dialog was filled from, with the controls' values in place of the options.
    Settings choice() const;
    // The calendar server's password as typed; empty when the user typed none.
    QString typedPassword() const;
    // Once the log-on entry has been looked up, the user may change it.
    void enableStartupBox();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void specialLocationClicked();
    void okBtnClicked();
    void browseClicked();
    // The controls that show one option each, with the option they show: filled from it and
    // collected back into it.
    std::vector<std::pair<QCheckBox*, bool Settings::*>> boxes() const;
    struct TextOption {
        QLineEdit* edit;
        std::string Settings::*member;
        bool trimmed;
    };
    std::vector<TextOption> edits() const;
    // The lists whose items hold the stored text of the option they choose.
    std::vector<std::pair<QComboBox*, std::string Settings::*>> lists() const;

    Settings settings_;
    Dialogs& dialogs_;
    IcalCommands& ical_;
    QCheckBox* startupCheckBox_;
    QCheckBox* dailyCheckBox_;  // "Check again every day at", with its time box
    QTimeEdit* dailyCheckTime_;
    QCheckBox* notificationsCheckBox_;
    QCheckBox* displayListCheckBox_;
    QCheckBox* largerListCheckBox_;
    QCheckBox* bottomRightCheckBox_;
    QCheckBox* doNotDisplayOverFullScreenCheckBox_;
    QCheckBox* separateUsersCheckBox_;
    QCheckBox* specialLocationCheckBox_;
    QLineEdit* specialLocationEdit_;
    QToolButton* specialLocationBrowseButton_;
    QGroupBox* calendarGroup_;  // "Calendar server"
    QLineEdit* calendarAddressEdit_;
    QLineEdit* calendarUserEdit_;
    QLineEdit* calendarPasswordEdit_;  // empty unless the user types a new password
    QCheckBox* publishCheckBox_;
    QLabel* languageLabel_;
    QComboBox* languageComboBox_;  // "As the desktop" and the languages by their own names
    QLabel* languageNote_;         // that the language changes at the next start
};

// The "&Options" command: shows the dialog modally (over owner) and, when it is
// confirmed, applies the choice with applyOptions. A password typed for the calendar
// server goes to secrets (the user is told when it cannot be kept there).
void showOptions(ProgramState& state, const OptionsServices& services, IcalCommands& ical,
                 SecretStore& secrets, QWidget* owner = nullptr);

}  // namespace quillory
