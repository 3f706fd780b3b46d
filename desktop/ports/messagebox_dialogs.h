// The desktop's message dialogs: QMessageBox in its two-level form (a main
// instruction with the detail as informative text) and Qt's file dialogs.
#pragma once

#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>

#include "engine/ports/dialogs.h"

namespace quillory {

// "\r" line breaks of the program's texts as Qt shows them.
QString dialogText(const std::string& utf8);

class MessageBoxDialogs final : public Dialogs {
public:
    // The program is ending (a session's end, Ctrl+C): closes the boxes and pickers that are
    // up, as No, Cancel or nothing chosen, and answers every later one so at once, so that no
    // question holds the shut-down.
    void dismissAll();

    bool promptForFile(FilePrompt& request) override;
    std::string pickFolder(const std::string& initialFolder, const std::string& title) override;
    std::string browseForFolder(const std::string& title, const std::string& initialFolder,
                                bool allowNewFolder) override;

protected:
    void showInformation(const std::string& text, const std::string& detail) override;
    bool showWarning(const std::string& text, const std::string& detail) override;
    bool questionYesNo(const std::string& text, const std::string& detail) override;
    Answer questionYesNoCancel(const std::string& text, const std::string& detail) override;
    bool questionYesNoPreselected(const std::string& text, const std::string& detail,
                                  Answer preselected) override;

private:
    // Shows dialog modally, unless the program is ending; its result, or Rejected.
    int execute(QDialog& dialog);
    int runBox(const QString& caption, const std::string& text, const std::string& detail,
               QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
               QMessageBox::StandardButton escape,
               QMessageBox::StandardButton preselected = QMessageBox::NoButton);

    // Where a file or folder dialog opens that was given no folder: where the last one ended, else
    // the home folder, never the program's working folder.
    QString startFolder(const std::string& asked) const;

    bool dismissed_ = false;
    QString lastFolder_;                // the folder of the last file or folder chosen in a dialog
    QList<QPointer<QDialog>> running_;  // innermost last
};

}  // namespace quillory
