// The group "Edit reminder" of the main window: a form for one reminder, with
// New, Save and Delete. Saving changes the table in memory and the list; the
// data file is written elsewhere, with the whole table.
#pragma once

#include <QGroupBox>
#include <string>
#include <vector>

#include "engine/editor/editorform.h"
#include "engine/schedule/periodtext.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillory {

struct ProgramState;
class ReminderListBox;

class ReminderEditor final : public QGroupBox {
    Q_OBJECT
public:
    ReminderEditor(ProgramState& state, ReminderListBox& listbox, QWidget* parent = nullptr);

    // Fills the form from record i (nothing happens for an empty table or i < 1).
    void filleditform(int i);
    // Offers to save pending changes; false when the user cancelled or the save was refused.
    bool checktosave();
    // Saves the form into the table and shows what was stored; false when nothing was saved
    // (no name, a new reminder whose name is already taken, or a full table).
    bool savebuttonclick();
    // New: clears the form for a reminder not yet in the table.
    void addbuttonclick();
    // Deletes the reminder selected in the list, after asking.
    void deletebuttonclick();
    // The user chose another list entry.
    void lbclick();
    // Empties the form as for an empty table (the Nearest weekday box stays as it is).
    void clearform();

    // The form's contents in the record's terms, and back.
    EditorForm currentform() const;
    void showform(const EditorForm& form);

    // The date picker's date as a whole day.
    double pickerdate() const;
    void setpickerdate(double day);
    // The picker's hint: its date in the long date format.
    void setdatehint();

    // Editor state, shared with the check, the reports and the search.
    int editorindex = 0;          // record the form was filled from; -1 after the last one was deleted
    bool editormodified = false;  // the form differs from the table
    bool editornew = false;       // cleared by New and not yet saved
    std::string enteredname;      // the name box's text when it last got the focus (UTF-8)

    // The controls, named by role.
    QLabel* namelabel;
    QLineEdit* nameedit;
    QLabel* datelabel;
    QDateEdit* datepicker;
    QCheckBox* nearestweekdaycb;
    QLabel* periodlabel;
    QComboBox* periodcb;
    QLabel* noticelabel;
    QComboBox* noticecb;
    QPushButton* notesbutton;
    QLabel* urllabel;
    QLineEdit* urledit;
    QPushButton* urlbutton;
    QLabel* filelabel;
    QLineEdit* fileedit;
    QPushButton* browsebutton;
    QPushButton* filebutton;
    QLabel* emaillabel;
    QLineEdit* emailedit;
    QPushButton* emailbutton;
    QCheckBox* enabledcb;
    QCheckBox* dealtwithcb;
    QCheckBox* forcedealwithcb;
    QCheckBox* hidecb;
    QPushButton* savebutton;

signals:
    // The status bar and the due label are to be refreshed.
    void refreshrequested();
    // A reminder was saved into the table or deleted from it.
    void tablechanged();
    // The "No&tes" button.
    void notesrequested();
    // Record j is about to be deleted (its notes file goes with it).
    void deletingreminder(int j);
    // One of the link buttons: open this text (a web address, a file or an e-mail address).
    void openitem(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rewriteperiodlist();
    void markmodified() { editormodified = true; }
    void browseforfile();
    void show(const std::string& message);

    ProgramState& state_;
    ReminderListBox& lb_;
    PeriodList periods_;
};

}  // namespace quillory
