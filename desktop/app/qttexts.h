// Qt's own texts (the buttons Yes, No and Cancel, the file dialogs) in the program's language, from
// Debian's qt6-translations-l10n; the program's own texts come from its catalogues.
#pragma once

#include <string_view>

class QTranslator;

namespace quillory {

// Loads into texts Qt's catalogue of language, the one chosen in Options ("de", "en"), or of the
// desktop's language when it is empty. False when there is none (English needs none).
bool loadQtTexts(QTranslator& texts, std::string_view language);

}  // namespace quillory
