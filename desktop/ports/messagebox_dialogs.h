// The desktop's message dialogs: QMessageBox in its two-level form (a main
// instruction with the detail as informative text) and Qt's file dialogs.
#pragma once

#include <QString>

#include "engine/ports/dialogs.h"

class QWidget;

namespace quillory {

// "\r" line breaks of the program's texts as Qt shows them.
QString dialogtext(const std::string& utf8);

class MessageBoxDialogs final : public Dialogs {
public:
    bool promptforfile(FilePrompt& request) override;
    std::string pickfolder(const std::string& initialfolder, const std::string& title) override;
    std::string browseforfolder(const std::string& title, const std::string& initialfolder,
                                bool allownewfolder) override;

protected:
    void showinformation(const std::string& text, const std::string& detail) override;
    bool questionyesno(const std::string& text, const std::string& detail) override;
    Answer questionyesnocancel(const std::string& text, const std::string& detail) override;
    bool questionyesnopreselected(const std::string& text, const std::string& detail,
                                  Answer preselected) override;
};

}  // namespace quillory
