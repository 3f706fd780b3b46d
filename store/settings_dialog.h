// The Options dialog: how due reminders are shown, the check at log-on, and
// where the reminders are stored; and O1Click, the command that shows it and
// applies what the user confirmed, moving to another data location if asked.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>

#include "store/settings.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace quillory {

class Dialogs;
class SpecialFolders;
struct ProgramState;

// What the user confirmed in the dialog.
struct OptionsChoice {
    bool startwithwindows = false;
    bool UseList = true;
    bool LargerList = false;
    bool BottomRight = false;
    bool DoNotDisplayOverFullscreen = true;
    bool SeparateUsers = true;
    bool SpecifyLocation = false;
    std::string SpecifiedLocation;  // UTF-8 folder path
};

class TSettingsform final : public QDialog {
    Q_OBJECT

public:
    // Fills the presentation, log-on and location controls from the settings.
    TSettingsform(const Settings& settings, bool startwithwindows, Dialogs& dialogs,
                  QWidget* parent = nullptr);

    OptionsChoice choice() const;

    // Controls, named as the rest of the program refers to them.
    QCheckBox* startupcb;
    QCheckBox* displaylistcb;
    QCheckBox* largerlistcb;
    QCheckBox* bottomrightcb;
    QCheckBox* donotDisplayoverfullscreencb;
    QCheckBox* sepuserscb;
    QCheckBox* specloccb;
    QLineEdit* specloced;
    QToolButton* speclocbrowse;
    QPushButton* okbtn;
    QPushButton* cancelbtn;

    void specloccbClick();
    void okbtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void browseClick();

    Dialogs& dialogs_;
};

// What the Options command needs besides the program's state.
struct OptionsServices {
    const SpecialFolders& folders;      // where choosedatafile looks for the data file
    std::filesystem::path programfile;  // the log-on entry starts this file with -c
    // Refills the main list after the table was replaced by the file at the new location.
    std::function<void()> setupformdisplay;
    QWidget* owner = nullptr;  // the dialog's parent
};

// The "&Options" command: shows the dialog modally and, when it is confirmed,
// applies the choice with applyoptions.
void O1Click(ProgramState& state, const OptionsServices& services);

// Stores a confirmed choice: the log-on entry, the options, and a change of data
// location (the reminders saved to the old file, then the file at the new place
// loaded, or the reminders written there).
void applyoptions(ProgramState& state, const OptionsChoice& choice, const OptionsServices& services);

}  // namespace quillory
