// The notes window: edits the notes file of one reminder, and the commands of the
// main window that open it and show the notes in the Notes button's hint.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/durablefile.h"

class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace quillory {

class Dialogs;
struct ProgramState;

// Hands an address ("mailto:..." or a web address as the user wrote it) to the
// desktop's default action.
using ShellOpen = std::function<void(const std::string& target)>;
void shellOpenAddress(const std::string& target);

class NotesWindow final : public QDialog {
    Q_OBJECT

public:
    NotesWindow(Dialogs& dialogs, std::filesystem::path notesPath, QWidget* parent = nullptr);

    // Replaces the editor's text with the notes file, when there is one; the editor
    // then counts as not modified. False when something is there that cannot be read
    // as notes (a folder, a pipe, a file of megabytes); the editor is then left alone.
    bool loadNotes();
    void setShellOpen(ShellOpen open) { shellOpen_ = std::move(open); }
    // How Save stores the file's content: the message to show when it could not, else empty.
    // By default the notes file alone is replaced; the Notes command stores it with the data file.
    using NotesStore = std::function<std::string(const std::string& fileContent)>;
    void setStore(NotesStore store) { store_ = std::move(store); }

    QPlainTextEdit* editor() const { return editor_; }
    QPushButton* saveButton() const { return saveButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QStatusBar* statusBar() const { return statusBar_; }

    // Every way of closing comes here: a modified editor asks whether to save first.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void saveButtonClicked();
    bool saveNotes();
    void editorDoubleClicked(const QPoint& position);

    Dialogs& dialogs_;
    DurableFileReplacer files_;
    std::filesystem::path notesPath_;
    ShellOpen shellOpen_ = shellOpenAddress;
    NotesStore store_;
    QPlainTextEdit* editor_;
    QPushButton* saveButton_;
    QPushButton* cancelButton_;
    QStatusBar* statusBar_;
    bool shown_ = false;
    bool limiting_ = false;
};

// The Notes command for reminder i of the table: refuses a reminder that was added
// but not saved yet (editorNew), makes the notes folder when needed and shows the
// notes window modally. shellOpen is for tests; by default addresses go to the desktop.
void openNotes(ProgramState& state, int i, bool editorNew, QWidget* parent, const ShellOpen& shellOpen = {});

// The Notes button's hint for reminder i: "Notes for this reminder." and its notes.
QString notesButtonHint(const ProgramState& state, int i);

}  // namespace quillory
