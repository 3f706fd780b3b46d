// The run of check mode: every reminder checked once for the current moment,
// the due ones shown; the program ends when this returns.
#pragma once

namespace quillory {

class TForm1;

// The check runs with the main window as the pop-ups' owner and its services.
void runcheckmode(TForm1& form);

}  // namespace quillory
