// The only way the program speaks to the user: an information box, a warning, a Yes/No
// question, a Yes/No/Cancel question, and the file and folder pickers.
// Texts are UTF-8; a carriage return ("\r") breaks a line, as in the messages.
#pragma once

#include <string>

namespace quillory {

// The answer to a Yes/No/Cancel question.
enum class Answer { Yes, No, Cancel };

enum class FileDialogMode { Open, Save };

// The request of promptForFile: a filter list of "description|pattern" pairs
// joined by "|", the pair to start with (from 0), and the chosen name in and out.
struct FilePrompt {
    std::string filters;
    int initialFilter = 0;
    FileDialogMode mode = FileDialogMode::Open;
    bool overwritePrompt = false;
    bool mustExist = true;
    std::string fileName;
    std::string title;
    std::string initialFolder;
    // The files listed with their dates, the newest first (the backups, made once a month).
    bool newestFirst = false;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    void informationBox(const std::string& text, const std::string& detail = {}) {
        showInformation(text, detail);
    }
    // A warning before a command goes on: false when the user backs out (Cancel, Escape).
    bool warningBox(const std::string& text, const std::string& detail = {}) {
        return showWarning(text, detail);
    }
    bool askYesNo(const std::string& text, const std::string& detail = {}) {
        return questionYesNo(text, detail);
    }
    // The same question with one answer preselected, the one Enter gives.
    bool askYesNo(const std::string& text, const std::string& detail, Answer preselected) {
        return questionYesNoPreselected(text, detail, preselected);
    }
    Answer askYesNoCancel(const std::string& text, const std::string& detail = {}) {
        return questionYesNoCancel(text, detail);
    }

    // True, with request.filename set, when the user confirms a file.
    virtual bool promptForFile(FilePrompt& request) = 0;
    // An existing folder, or empty when cancelled. Title defaults to "Browse for folder".
    virtual std::string pickFolder(const std::string& initialFolder, const std::string& title) = 0;
    virtual std::string browseForFolder(const std::string& title, const std::string& initialFolder,
                                        bool allowNewFolder) = 0;

protected:
    virtual void showInformation(const std::string& text, const std::string& detail) = 0;
    virtual bool questionYesNo(const std::string& text, const std::string& detail) = 0;
    virtual Answer questionYesNoCancel(const std::string& text, const std::string& detail) = 0;
    // Dialogs that cannot be backed out of show the warning as information and go on.
    virtual bool showWarning(const std::string& text, const std::string& detail) {
        showInformation(text, detail);
        return true;
    }
    // Dialogs that cannot preselect a button ask the plain question.
    virtual bool questionYesNoPreselected(const std::string& text, const std::string& detail, Answer) {
        return questionYesNo(text, detail);
    }
};

// The text a classic message box shows: the main text, and the detail after a blank line.
inline std::string combinedText(const std::string& text, const std::string& detail) {
    return detail.empty() ? text : text + "\r\r" + detail;
}

}  // namespace quillory
