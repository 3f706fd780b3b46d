#include "platform/terminaldialogs.h"

#include <ostream>

namespace quillory {

// One line a message: the line breaks of a message box become blanks.
void TerminalDialogs::showinformation(const std::string& text, const std::string& detail) {
    std::string line = combinedtext(text, detail);
    for (char& ch : line)
        if (ch == '\r') ch = ' ';
    err_ << line << "\n";
}

bool TerminalDialogs::questionyesno(const std::string& text, const std::string& detail) {
    showinformation(text, detail);
    return false;
}

Answer TerminalDialogs::questionyesnocancel(const std::string& text, const std::string& detail) {
    showinformation(text, detail);
    return Answer::cancel;
}

}  // namespace quillory
