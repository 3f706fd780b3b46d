// The editor's Save: whether and where a form is stored, the messages the save
// shows on its way, and what the boxes are to show once the record holds it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/editor/editorform.h"
#include "engine/ports/dialogs.h"
#include "engine/record/reminder.h"

namespace quillory {

// Which reminder the form belongs to: the editor's state when Save is pressed.
struct EditorPlace {
    int editorIndex = 0;      // the record the form was filled from (0 or -1 for none)
    bool editorNew = false;   // the form was cleared by New and not saved since
    std::string enteredName;  // the name box's text when it last took the focus (UTF-8), or empty
};

struct SavedReminder {
    bool saved = false;    // false: the save was refused and the table is as it was
    int index = 0;         // the record written, from 1
    bool added = false;    // appended to the table: the list gains an entry for it
    bool renamed = false;  // an existing reminder got another name: its list entry moves
    bool wasNew = false;   // saved from a form cleared by New
    EditorForm form;       // the form as the record now holds it (a "?" for each character lost)
};

// False, after saying which characters, when a link (UTF-8; what names it, "the file name")
// holds characters the data file cannot keep: with "?" in their place it would lead nowhere.
bool linkMayBeStored(std::string_view link, std::string_view what, Dialogs& dialogs);

// False, after saying so, when the table has no room for another reminder.
bool roomForReminder(const ReminderTable& table, Dialogs& dialogs);

// Stores the form into the table: refuses an empty name, a link with characters the
// data file cannot hold, a name with such characters unless the user agrees to lose
// them, a name already taken by another reminder when the form is new, and a new
// record when the table is full;
// otherwise writes the record found by the name the form had (or appends one) and
// shows the warnings about the form through dialogs.
SavedReminder saveReminder(const EditorForm& form, const EditorPlace& place, ReminderTable& table, double now,
                           Dialogs& dialogs);

// The end of a save, once the list shows the reminder: the warnings about the clock
// and a new reminder saved disabled, then a fresh identifier for a new reminder or
// one whose identifier is below the range handed out; never one that a notes file
// beside dataFilePath is named for.
void finishSave(const SavedReminder& saved, ReminderTable& table, const std::filesystem::path& dataFilePath,
                double now, Dialogs& dialogs);

}  // namespace quillory
