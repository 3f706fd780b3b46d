// The editor's state through what happens to the form: which reminder a save
// writes, and when leaving the form would lose changes.
#include "engine/editor/editorstate.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

TEST(EditorState, FollowsTheFormThroughNewSaveAndDelete) {
    EditorState editor;
    EXPECT_EQ(editor.index(), 0);
    EXPECT_FALSE(editor.modified());

    editor.reminderShown(3);
    editor.nameBoxEntered("rent");
    editor.formModified();
    EXPECT_EQ(editor.place().enteredName, "rent");
    EXPECT_FALSE(editor.changesLeftBy(3));  // choosing the reminder shown keeps the changes
    EXPECT_TRUE(editor.changesLeftBy(1));

    // New keeps the index of the reminder shown before it, yet any choice leaves its form.
    editor.newReminderBegun();
    EXPECT_TRUE(editor.isNew());
    EXPECT_EQ(editor.index(), 3);
    EXPECT_TRUE(editor.enteredName().empty());
    EXPECT_FALSE(editor.changesLeftBy(3));  // nothing typed yet
    editor.formModified();
    EXPECT_TRUE(editor.changesLeftBy(3));

    editor.reminderSaved(4);
    EXPECT_EQ(editor.index(), 4);
    EXPECT_FALSE(editor.isNew());
    EXPECT_FALSE(editor.modified());

    editor.reminderRenamed("rent due");
    EXPECT_EQ(editor.place().enteredName, "rent due");

    // Showing a reminder forgets New and the name the box had, whoever fills the form.
    editor.newReminderBegun();
    editor.nameBoxEntered("typed");
    editor.reminderShown(2);
    EXPECT_FALSE(editor.place().editorNew);
    EXPECT_TRUE(editor.enteredName().empty());

    editor.formModified();
    editor.lastReminderDeleted();
    EXPECT_EQ(editor.index(), -1);
    EXPECT_FALSE(editor.modified());

    // Emptied for a table without reminders, the form belongs to none; a New in progress stays one.
    editor.newReminderBegun();
    editor.formModified();
    editor.noReminderShown();
    EXPECT_EQ(editor.index(), 0);
    EXPECT_FALSE(editor.modified());
    EXPECT_TRUE(editor.isNew());
}

}  // namespace
}  // namespace quillory
