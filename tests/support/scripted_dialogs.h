// A Dialogs fake for tests: records every text shown and answers from queues.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ports/dialogs.h"

namespace quillory::testing {

class ScriptedDialogs final : public Dialogs {
public:
    struct Shown {
        std::string kind;  // "information", "warning", "yesno", "yesNoCancel", "file", "folder"
        std::string text;
        std::string detail;
    };

    std::vector<Shown> shown;
    std::vector<FilePrompt> prompts;  // every promptForFile request, as it came
    std::deque<bool> warnings;        // answers of warningBox, in order; none left: go on
    std::deque<bool> yesNo;           // answers of askYesNo, in order
    std::deque<Answer> yesNoCancel;   // answers of askYesNoCancel
    std::deque<std::string> files;    // answers of promptForFile; "" cancels
    std::deque<std::string> folders;  // answers of pickFolder and browseForFolder; "" cancels
    std::vector<Answer> preselected;  // the preselected answer of each Yes/No question that has one

    // Texts shown, in order, of one kind.
    std::vector<std::string> texts(const std::string& kind = "information") const {
        std::vector<std::string> out;
        for (const auto& s : shown)
            if (s.kind == kind) out.push_back(s.text);
        return out;
    }

    bool promptForFile(FilePrompt& request) override {
        shown.push_back({"file", request.title, request.initialFolder});
        prompts.push_back(request);
        const std::string answer = take(files, "promptforfile");
        if (answer.empty()) return false;
        request.fileName = answer;
        return true;
    }
    std::string pickFolder(const std::string& initialFolder, const std::string& title) override {
        shown.push_back({"folder", title, initialFolder});
        return take(folders, "pickfolder");
    }
    std::string browseForFolder(const std::string& title, const std::string& initialFolder, bool) override {
        shown.push_back({"folder", title, initialFolder});
        return take(folders, "browseforfolder");
    }

protected:
    void showInformation(const std::string& text, const std::string& detail) override {
        shown.push_back({"information", text, detail});
    }
    bool showWarning(const std::string& text, const std::string& detail) override {
        shown.push_back({"warning", text, detail});
        return warnings.empty() || take(warnings, "warningbox");
    }
    bool questionYesNo(const std::string& text, const std::string& detail) override {
        shown.push_back({"yesno", text, detail});
        return take(yesNo, "askyesno");
    }
    bool questionYesNoPreselected(const std::string& text, const std::string& detail,
                                  Answer answer) override {
        preselected.push_back(answer);
        return questionYesNo(text, detail);
    }
    Answer questionYesNoCancel(const std::string& text, const std::string& detail) override {
        shown.push_back({"yesnocancel", text, detail});
        return take(yesNoCancel, "askyesnocancel");
    }

private:
    template <typename T>
    static T take(std::deque<T>& queue, const char* what) {
        if (queue.empty()) throw std::logic_error(std::string("unscripted ") + what);
        T answer = queue.front();
        queue.pop_front();
        return answer;
    }
};

}  // namespace quillory::testing
