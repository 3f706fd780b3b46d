// The group "Edit reminder" of the main window: a form for one reminder, with
// New, Save and Delete. Saving changes the table in memory and the list; the
// data file is written elsewhere, with the whole table.
#pragma once

#include <QGroupBox>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/editor/editorform.h"
#include "engine/editor/editorstate.h"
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
    // The design size of the group, before scaling; it is wider where a language's texts need it.
    static constexpr int designWidth = 645;
    static constexpr int designHeight = 420;

    ReminderEditor(ProgramState& state, ReminderListBox& listBox, QWidget* parent = nullptr);

    // Fills the form from record i (nothing happens for an empty table or i < 1).
    void fillEditForm(int i);
    // Offers to save pending changes; false when the user cancelled or the save was refused.
    bool checkToSave();
    // Saves the form into the table and shows what was stored; false when nothing was saved
    // (no name, a new reminder whose name is already taken, or a full table).
    bool saveButtonClicked();
    // New: clears the form for a reminder not yet in the table.
    void addButtonClicked();
    // Deletes the reminder selected in the list, after asking.
    void deleteButtonClicked();
    // The user chose another list entry.
    void listBoxClicked();
    // Empties the form for a table with no reminder to show.
    void showNoReminder();
    // The main window came up: the name box takes the focus when there is no reminder, what the boxes
    // reported while the window was built is no change of the user's, and the date hint is renewed.
    void windowShown();

    // The date picker's date, as a whole day.
    void setPickerDate(double day);

    // A pop-up marked record i dealt with while the form holds unsaved changes to it: the form's
    // Dealt with box is ticked too, so that saving the form later keeps the mark.
    void dealtWithMarked(int i);

    // Which reminder the form belongs to and whether it holds unsaved changes.
    const EditorState& editorState() const { return editorState_; }

    // The Notes button's hint: the selected reminder's notes, set when the pointer comes over it.
    void setNotesHint(const QString& hint);

signals:
    // The status bar and the due label are to be refreshed.
    void refreshRequested();
    // A reminder was saved into the table or deleted from it.
    void tableChanged();
    // The "No&tes" button.
    void notesRequested();
    // The pointer came over the Notes button: its hint is to be renewed.
    void notesHintWanted();
    // The reminder with this id was deleted from the table (after tableChanged): its notes file
    // goes once the data file no longer holds it.
    void reminderDeleted(std::uint16_t id);
    // One of the link buttons: open this text (a web address, a file or an e-mail address).
    void openItem(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes room for texts longer than the English ones, and sets the group's size.
    void fitTexts();
    // Empties the form as for an empty table (the Nearest weekday box stays as it is).
    void clearForm();
    // The form's contents in the record's terms, and back.
    EditorForm currentForm() const;
    void showForm(const EditorForm& form);
    // The date picker's date as a whole day.
    double pickerDate() const;
    // The picker's hint: its date in the long date format.
    void setDateHint();
    void rewritePeriodList();
    void markModified() { editorState_.formModified(); }
    void browseForFile();
    // Cuts a link box's text to linkLimit and says how much was left out.
    void limitLink(QLineEdit* edit);
    void show(const std::string& message);

    ProgramState& state_;
    ReminderListBox& listBox_;
    PeriodList periods_;
    EditorState editorState_;

    // The controls, named by role.
    QLabel* nameLabel_;
    QLineEdit* nameEdit_;
    QLabel* dateLabel_;
    QDateEdit* datePicker_;
    QCheckBox* nearestWeekdayCheckBox_;
    QLabel* periodLabel_;
    QComboBox* periodComboBox_;
    QLabel* noticeLabel_;
    QComboBox* noticeComboBox_;
    QPushButton* notesButton_;
    QLabel* urlLabel_;
    QLineEdit* urlEdit_;
    QPushButton* urlButton_;
    QLabel* fileLabel_;
    QLineEdit* fileEdit_;
    QPushButton* browseButton_;
    QPushButton* fileButton_;
    QLabel* emailLabel_;
    QLineEdit* emailEdit_;
    QPushButton* emailButton_;
    QCheckBox* enabledCheckBox_;
    QCheckBox* dealtWithCheckBox_;
    QCheckBox* forceDealWithCheckBox_;
    QCheckBox* hideCheckBox_;
    QPushButton* saveButton_;
};

}  // namespace quillory
