// The catalogues of the user's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), found beside the program
// in locale/ (the build folder, a removable drive) or in the installed share/locale.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillory {

// Call once at start, before the first text is translated. The window program's toolkit has taken
// the locale's every category by then; quillory-cli takes its messages' only, so that numbers and
// dates it writes for scripts stay as they are. A language ("de", "en") is the user's choice in
// Options: it stands alone in LANGUAGE for this process (and the programs it starts), so that it
// holds whatever the desktop's language is; "en" has no catalogue and so gives the texts as written.
// Empty follows the environment.
void startTranslations(const std::filesystem::path& programFolder, std::string_view language = {});

// gettext follows LANGUAGE only where the messages' locale is other than "C": with a language chosen,
// a session with no locale at all takes C.UTF-8 for its messages. startTranslations does it; the window
// program does it again once its toolkit has taken the locale from the environment anew.
void holdChosenLanguage(std::string_view language);

// The folder of the catalogues startTranslations uses.
std::filesystem::path catalogueFolder(const std::filesystem::path& programFolder);

// English texts from construction to destruction, for output that reads the same in every language
// (quillory-cli's --json); the user's language again after.
class EnglishTexts {
public:
    EnglishTexts();
    ~EnglishTexts();
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;

private:
    std::string messages_;  // the messages' locale before
};

}  // namespace quillory
