#include "desktop/app/pagecommands.h"

#include "desktop/windows/calendardialog.h"
#include "desktop/windows/lookaheaddialog.h"
#include "engine/pages/page.h"
#include "engine/pages/report.h"
#include "engine/ports/dialogs.h"

namespace quillory {

void openpage(OpenAction& open, const std::filesystem::path& page) {
    open.open({OpenKind::document, page.string(), {}});
}

void reportcommand(ProgramState& state, QWidget*, const std::vector<int>& listorder,
                   const EditorHooks& editor, OpenAction& open) {
    if (state.table.numreminders == 0) {
        state.dialogs.informationbox("No reminders to report on");
        return;
    }
    if (editor.checktosave) editor.checktosave();
    const std::filesystem::path page = pagepath(state.flags.datafilepath, "report.html");
    // A page that cannot be created ends the command silently; one cut short by a full disk is
    // said, and never opened as if written.
    const PageWrite written = writereport(pagesources(state), listorder, page);
    if (written.status == PageStatus::writeerror) state.dialogs.informationbox("Error writing the file.");
    if (written) openpage(open, page);
}

void lookaheadcommand(ProgramState& state, QWidget* owner, const EditorHooks& editor, OpenAction& open) {
    if (state.table.numreminders == 0) {
        state.dialogs.informationbox("No reminders to report on");
        return;
    }
    if (editor.checktosave) editor.checktosave();
    LookaheadDialog form(state, editor, open, owner);
    form.exec();
}

void calendarcommand(ProgramState& state, QWidget* owner, const EditorHooks& editor, OpenAction& open) {
    if (editor.checktosave) editor.checktosave();
    CalendarDialog form(state, open, owner);
    form.exec();
}

}  // namespace quillory
