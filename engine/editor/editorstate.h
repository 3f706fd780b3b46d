// Which reminder the editor's form belongs to and whether it holds changes not yet
// saved. The editor window tells it what happens to the form; a save, and the
// questions asked before the form is left, read it.
#pragma once

#include <string>
#include <utility>

#include "engine/editor/reminderedit.h"

namespace quillory {

class EditorState {
public:
    // The record the form was filled from: 0 before any was shown, -1 after the last one was deleted.
    // New leaves it as it is.
    int index() const { return index_; }
    // The form differs from the table.
    bool modified() const { return modified_; }
    // The form was cleared by New and not saved since.
    bool isNew() const { return new_; }
    // The name box's text when it last took the focus (UTF-8); empty after a fill and after New.
    const std::string& enteredName() const { return enteredName_; }
    // Which reminder a save of the form writes.
    EditorPlace place() const { return {index_, new_, enteredName_}; }
    // Whether choosing record chosen in the list leaves changes behind: the form is modified and
    // belongs to another reminder, or to none yet.
    bool changesLeftBy(int chosen) const { return modified_ && (chosen != index_ || new_); }

    // Record i was filled into the form.
    void reminderShown(int i);
    // The form was emptied because the table has no reminder to show. New's mark and the entered
    // name stay as they were.
    void noReminderShown();
    // The user changed a box.
    void formModified() { modified_ = true; }
    // The program, not the user, set the boxes: what they reported is nothing to save.
    void formSetByProgram() { modified_ = false; }
    // The name box took the focus, holding name.
    void nameBoxEntered(std::string name) { enteredName_ = std::move(name); }
    // New cleared the form for a reminder not yet in the table.
    void newReminderBegun();
    // The form was saved into record i.
    void reminderSaved(int i);
    // A save gave the reminder shown this name: the next save finds it by it.
    void reminderRenamed(std::string name) { enteredName_ = std::move(name); }
    // The last reminder of the table was deleted: the form belongs to none.
    void lastReminderDeleted();

private:
    int index_ = 0;
    bool modified_ = false;
    bool new_ = false;
    std::string enteredName_;
};

}  // namespace quillory
