// The dialogs of a program without windows: messages go to a stream (stderr), questions are answered
// No, pickers are cancelled.
#pragma once

#include <iosfwd>
#include <string>

#include "engine/ports/dialogs.h"

namespace quillory {

class TerminalDialogs final : public Dialogs {
public:
    explicit TerminalDialogs(std::ostream& err) : err_(err) {}
    bool promptForFile(FilePrompt&) override { return false; }
    std::string pickFolder(const std::string&, const std::string&) override { return {}; }
    std::string browseForFolder(const std::string&, const std::string&, bool) override { return {}; }

protected:
    void showInformation(const std::string& text, const std::string& detail) override;
    bool questionYesNo(const std::string& text, const std::string& detail) override;
    Answer questionYesNoCancel(const std::string& text, const std::string& detail) override;

private:
    std::ostream& err_;
};

}  // namespace quillory
