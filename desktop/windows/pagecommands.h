// The three page commands of the main window: the report, the look-ahead and
// the calendar. Each writes its page beside the data file and hands it to the
// desktop's viewer through the open action.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "desktop/ports/openaction.h"
#include "desktop/state/programstate.h"

class QWidget;

namespace quillory {

// Hands a written page to the desktop's viewer.
void openPage(OpenAction& open, const std::filesystem::path& page);

// What the commands need from the reminder editor.
struct EditorHooks {
    std::function<bool()> checkToSave;  // offers to save pending changes; the commands ignore the answer
    std::function<bool()> modified;     // the editor has unsaved changes
    std::function<void()> save;         // saves them as the editor's Save button does
};

// "&Report": listOrder is the main list's table indices in list order.
void reportCommand(ProgramState& state, QWidget* owner, const std::vector<int>& listOrder,
                   const EditorHooks& editor, OpenAction& open);
// "&Look ahead": the look-ahead dialog.
void lookAheadCommand(ProgramState& state, QWidget* owner, const EditorHooks& editor, OpenAction& open);
// "Calendar": the calendar dialog.
void calendarCommand(ProgramState& state, QWidget* owner, const EditorHooks& editor, OpenAction& open);

}  // namespace quillory
