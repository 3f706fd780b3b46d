#include "desktop/windows/pagecommands.h"

#include "desktop/windows/calendardialog.h"
#include "desktop/windows/lookaheaddialog.h"
#include "engine/language/translation.h"
#include "engine/pages/page.h"
#include "engine/pages/report.h"
#include "engine/ports/dialogs.h"

namespace quillory {

void openPage(OpenAction& open, const std::filesystem::path& page) {
    open.open({OpenKind::Document, page.string(), {}});
}

void reportCommand(ProgramState& state, QWidget*, const std::vector<int>& listOrder,
                   const EditorHooks& editor, OpenAction& open) {
    if (state.table.numReminders() == 0) {
        state.dialogs.informationBox(translate("message", "No reminders to report on"));
        return;
    }
    if (editor.checkToSave) editor.checkToSave();
    const std::filesystem::path page = pagePath(state.flags.dataFilePath, "report.html");
    // A page that cannot be created ends the command silently; one cut short by a full disk is
    // said, and never opened as if written.
    const PageWrite written = writeReport(pageSources(state), listOrder, page);
    if (written.status == PageStatus::WriteError)
        state.dialogs.informationBox(translate("message", "Error writing the file."));
    if (written) openPage(open, page);
}

void lookAheadCommand(ProgramState& state, QWidget* owner, const EditorHooks& editor, OpenAction& open) {
    if (state.table.numReminders() == 0) {
        state.dialogs.informationBox(translate("message", "No reminders to report on"));
        return;
    }
    if (editor.checkToSave) editor.checkToSave();
    LookAheadDialog form(state, editor, open, owner);
    form.exec();
}

void calendarCommand(ProgramState& state, QWidget* owner, const EditorHooks& editor, OpenAction& open) {
    if (editor.checkToSave) editor.checkToSave();
    CalendarDialog form(state, open, owner);
    form.exec();
}

}  // namespace quillory
