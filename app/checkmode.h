// The run of check mode: every reminder checked once for the current moment,
// the due ones shown; the program ends when this returns.
#pragma once

#include "app/programstate.h"

namespace quillory {

class TForm1;

void runcheckmode(ProgramState& state, TForm1& form);

}  // namespace quillory
