#include "engine/editor/editorstate.h"

namespace quillory {

void EditorState::reminderShown(int i) {
    index_ = i;
    modified_ = false;
    // A form filled from the table is never a new reminder, whoever filled it.
    new_ = false;
    enteredName_.clear();
}

void EditorState::noReminderShown() {
    index_ = 0;
    modified_ = false;
}

void EditorState::newReminderBegun() {
    modified_ = false;
    new_ = true;
    enteredName_.clear();
}

void EditorState::reminderSaved(int i) {
    index_ = i;
    modified_ = false;
    new_ = false;
}

void EditorState::lastReminderDeleted() {
    index_ = -1;
    modified_ = false;
    new_ = false;
    enteredName_.clear();
}

}  // namespace quillory
