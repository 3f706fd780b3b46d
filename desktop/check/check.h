// The check: every reminder asked about once for the current moment, the due
// ones sorted and shown in the list window or one window per reminder.
#pragma once

#include <functional>
#include <string>

namespace quillory {

struct CheckServices;

// What a check that finds nothing due says, in the user's language, with the blanks that widen its box.
std::string nothingDueText();

// Sorts the due list and shows it; returns when the last pop-up has closed. playSound
// goes to the list window only (the single window rings and beeps in any case).
void displayReminders(CheckServices& context, bool playSound);

// The check of check mode: waits while a full-screen application is in front (when so
// set), checks, shows, and says so when nothing is due and -m was given. The program
// is ended by the caller once this returns, which writes the table with the ticks.
void doCheck(CheckServices& context);

// The "&Check reminders" command, after the editor's checkToSave: checks and shows,
// then calls refresh (the status bar and the due label), then says so when nothing
// was due. The caller reloads the editor afterwards so that a tick shows.
void interactiveCheck(CheckServices& context, const std::function<void()>& refresh = {});

}  // namespace quillory
