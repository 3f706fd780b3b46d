#include "app/checkmode.h"

#include "ui/mainform.h"

namespace quillory {

void runcheckmode(ProgramState& state, TForm1& form) {
    (void)form;
    // The check cycle plugs in here (docheck); until then the due list stays empty.
    state.rule.numdue = 0;
}

}  // namespace quillory
