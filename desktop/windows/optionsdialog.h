// The Options dialog: how due reminders are shown, the check at log-on, and
// where the reminders are stored; and showOptions, the command that shows it and
// applies what the user confirmed (store/options.h).
#pragma once

#include <QDialog>

#include "engine/store/options.h"
#include "engine/settings/settings.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace quillory {

class Dialogs;
class SecretStore;
struct ProgramState;

class OptionsDialog final : public QDialog {
    Q_OBJECT

public:
    // Fills the presentation, log-on and location controls from the settings.
    OptionsDialog(const Settings& settings, bool startWithWindows, Dialogs& dialogs,
                  QWidget* parent = nullptr);

    OptionsChoice choice() const;

    // Controls, named as the rest of the program refers to them.
    QCheckBox* startupcb;
    QCheckBox* displaylistcb;
    QCheckBox* largerlistcb;
    QCheckBox* bottomrightcb;
    QCheckBox* donotdisplayoverfullscreencb;
    QCheckBox* sepuserscb;
    QCheckBox* specloccb;
    QLineEdit* specloced;
    QToolButton* speclocbrowse;
    QGroupBox* calendarGroup;  // "Calendar server"
    QLineEdit* calendarAddressed;
    QLineEdit* calendarUserEd;
    QLineEdit* calendarPasswordEd;  // empty unless the user types a new password
    QCheckBox* publishcb;
    QPushButton* okbtn;
    QPushButton* cancelbtn;

    void specloccbclick();
    void okbtnclick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void browseClicked();

    Dialogs& dialogs_;
};

// The "&Options" command: shows the dialog modally (over owner) and, when it is
// confirmed, applies the choice with applyOptions. A password typed for the calendar
// server goes to secrets (the user is told when there is no secret store).
void showOptions(ProgramState& state, const OptionsServices& services, QWidget* owner = nullptr,
                 SecretStore* secrets = nullptr);

}  // namespace quillory
