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
        std::string kind;  // "information", "yesno", "yesnocancel", "file", "folder"
        std::string text;
        std::string detail;
    };

    std::vector<Shown> shown;
    std::vector<FilePrompt> prompts;  // every promptforfile request, as it came
    std::deque<bool> yesno;           // answers of askyesno, in order
    std::deque<Answer> yesnocancel;   // answers of askyesnocancel
    std::deque<std::string> files;    // answers of promptforfile; "" cancels
    std::deque<std::string> folders;  // answers of pickfolder and browseforfolder; "" cancels
    std::vector<Answer> preselected;  // the preselected answer of each Yes/No question that has one

    // Texts shown, in order, of one kind.
    std::vector<std::string> texts(const std::string& kind = "information") const {
        std::vector<std::string> out;
        for (const auto& s : shown)
            if (s.kind == kind) out.push_back(s.text);
        return out;
    }

    bool promptforfile(FilePrompt& request) override {
        shown.push_back({"file", request.title, request.initialfolder});
        prompts.push_back(request);
        const std::string answer = take(files, "promptforfile");
        if (answer.empty()) return false;
        request.filename = answer;
        return true;
    }
    std::string pickfolder(const std::string& initialfolder, const std::string& title) override {
        shown.push_back({"folder", title, initialfolder});
        return take(folders, "pickfolder");
    }
    std::string browseforfolder(const std::string& title, const std::string& initialfolder, bool) override {
        shown.push_back({"folder", title, initialfolder});
        return take(folders, "browseforfolder");
    }

protected:
    void showinformation(const std::string& text, const std::string& detail) override {
        shown.push_back({"information", text, detail});
    }
    bool questionyesno(const std::string& text, const std::string& detail) override {
        shown.push_back({"yesno", text, detail});
        return take(yesno, "askyesno");
    }
    bool questionyesnopreselected(const std::string& text, const std::string& detail,
                                  Answer answer) override {
        preselected.push_back(answer);
        return questionyesno(text, detail);
    }
    Answer questionyesnocancel(const std::string& text, const std::string& detail) override {
        shown.push_back({"yesnocancel", text, detail});
        return take(yesnocancel, "askyesnocancel");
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
