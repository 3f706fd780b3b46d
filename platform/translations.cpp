#include "platform/translations.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/language/translation.h"

#if __has_include(<libintl.h>)
#include <libintl.h>
#define QUILLORY_HAVE_GETTEXT 1
#endif

namespace quillory {

namespace fs = std::filesystem;

fs::path catalogueFolder(const fs::path& programFolder) {
    std::error_code error;
    fs::path beside = programFolder / "locale";
    if (fs::is_directory(beside, error)) return beside;
    const fs::path folder = programFolder.has_filename() ? programFolder : programFolder.parent_path();
    return folder.parent_path() / "share" / "locale";
}

void startTranslations(const fs::path& programFolder, std::string_view language) {
#ifdef QUILLORY_HAVE_GETTEXT
    // gettext reads LANGUAGE at each text, and before LC_ALL, LC_MESSAGES and LANG.
    if (!language.empty()) setenv("LANGUAGE", std::string(language).c_str(), 1);
    std::setlocale(LC_MESSAGES, "");
    holdChosenLanguage(language);
    bindtextdomain(textDomain, catalogueFolder(programFolder).c_str());
    // The catalogues are UTF-8 and so is every text they give, whatever the locale's character set.
    bind_textdomain_codeset(textDomain, "UTF-8");
#else
    (void)programFolder;
    (void)language;
#endif
}

void holdChosenLanguage(std::string_view language) {
#ifdef QUILLORY_HAVE_GETTEXT
    if (language.empty()) return;
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    if (messages != nullptr && (std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0))
        std::setlocale(LC_MESSAGES, "C.UTF-8");
#else
    (void)language;
#endif
}

// gettext gives every text as it stands in the code under the "C" locale, whatever LANGUAGE says.
EnglishTexts::EnglishTexts() {
#ifdef QUILLORY_HAVE_GETTEXT
    if (const char* before = std::setlocale(LC_MESSAGES, nullptr)) messages_ = before;
    std::setlocale(LC_MESSAGES, "C");
#endif
}

EnglishTexts::~EnglishTexts() {
#ifdef QUILLORY_HAVE_GETTEXT
    if (!messages_.empty()) std::setlocale(LC_MESSAGES, messages_.c_str());
#endif
}

}  // namespace quillory
