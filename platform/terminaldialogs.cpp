#include "platform/terminaldialogs.h"

#include <ostream>

namespace quillory {

// One line a message: the line breaks of a message box become blanks.
void TerminalDialogs::showInformation(const std::string& text, const std::string& detail) {
    std::string line = combinedText(text, detail);
    for (char& ch : line)
        if (ch == '\r') ch = ' ';
    err_ << line << "\n";
}

bool TerminalDialogs::questionYesNo(const std::string& text, const std::string& detail) {
    showInformation(text, detail);
    return false;
}

Answer TerminalDialogs::questionYesNoCancel(const std::string& text, const std::string& detail) {
    showInformation(text, detail);
    return Answer::Cancel;
}

}  // namespace quillory
