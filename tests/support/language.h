// Runs a piece of a test in one of the program's languages, with the catalogues of this build.
#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/translations.h"

namespace quillory::test {

// The language (a catalogue's name, "de", "fr") from construction to destruction; English again after.
// The locale is C.UTF-8, which every system has, so that no locale of that language must be generated:
// gettext then follows LANGUAGE alone.
class ScopedLanguage {
public:
    // programFolder: where locale/LANGUAGE/LC_MESSAGES/quillory.mo is, a test's own catalogue.
    explicit ScopedLanguage(const char* language, const std::filesystem::path& programFolder =
                                                      std::filesystem::path(QUILLORY_BUILD_DIR) / "bin") {
#ifdef _WIN32
        // The Windows build speaks English alone: no catalogue to choose (haveCatalogue is false).
        (void)language;
        (void)programFolder;
#else
        setenv("LANGUAGE", language, 1);
        startTranslations(programFolder);
        std::setlocale(LC_MESSAGES, "C.UTF-8");
#endif
    }
    ~ScopedLanguage() {
#ifndef _WIN32
        unsetenv("LANGUAGE");
        startTranslations(std::filesystem::path(QUILLORY_BUILD_DIR) / "bin");
        std::setlocale(LC_MESSAGES, "C");
#endif
    }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;
};

// Whether this build has the catalogue of a language (the Windows build has none).
inline bool haveCatalogue(const char* language) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(QUILLORY_BUILD_DIR) / "bin" / "locale" / language /
                                       "LC_MESSAGES" / "quillory.mo",
                                   error);
}

}  // namespace quillory::test
