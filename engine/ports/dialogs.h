// The only way the program speaks to the user: an information box, a Yes/No
// question, a Yes/No/Cancel question, and the file and folder pickers.
// Texts are UTF-8; a carriage return ("\r") breaks a line, as in the messages.
#pragma once

#include <string>

namespace quillory {

// The answer to a Yes/No/Cancel question.
enum class Answer { yes, no, cancel };

enum class FileDialogMode { open, save };

// The request of promptforfile: a filter list of "description|pattern" pairs
// joined by "|", the pair to start with (from 0), and the chosen name in and out.
struct FilePrompt {
    std::string filters;
    int initialfilter = 0;
    FileDialogMode mode = FileDialogMode::open;
    bool overwriteprompt = false;
    bool mustexist = true;
    std::string filename;
    std::string title;
    std::string initialfolder;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    void informationbox(const std::string& text, const std::string& detail = {}) {
        showinformation(text, detail);
    }
    bool askyesno(const std::string& text, const std::string& detail = {}) {
        return questionyesno(text, detail);
    }
    // The same question with one answer preselected, the one Enter gives.
    bool askyesno(const std::string& text, const std::string& detail, Answer preselected) {
        return questionyesnopreselected(text, detail, preselected);
    }
    Answer askyesnocancel(const std::string& text, const std::string& detail = {}) {
        return questionyesnocancel(text, detail);
    }

    // True, with request.filename set, when the user confirms a file.
    virtual bool promptforfile(FilePrompt& request) = 0;
    // An existing folder, or empty when cancelled. Title defaults to "Browse for folder".
    virtual std::string pickfolder(const std::string& initialfolder, const std::string& title) = 0;
    virtual std::string browseforfolder(const std::string& title, const std::string& initialfolder,
                                        bool allownewfolder) = 0;

protected:
    virtual void showinformation(const std::string& text, const std::string& detail) = 0;
    virtual bool questionyesno(const std::string& text, const std::string& detail) = 0;
    virtual Answer questionyesnocancel(const std::string& text, const std::string& detail) = 0;
    // Dialogs that cannot preselect a button ask the plain question.
    virtual bool questionyesnopreselected(const std::string& text, const std::string& detail, Answer) {
        return questionyesno(text, detail);
    }
};

// The text a classic message box shows: the main text, and the detail after a blank line.
inline std::string combinedtext(const std::string& text, const std::string& detail) {
    return detail.empty() ? text : text + "\r\r" + detail;
}

}  // namespace quillory
