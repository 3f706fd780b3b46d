// The run of check mode: every reminder checked once for the current moment,
// the due ones shown; the program ends when this returns.
#pragma once

namespace quillory {

class MainWindow;

// The check runs with the main window as the pop-ups' owner and its services.
void runcheckmode(MainWindow& form);

}  // namespace quillory
