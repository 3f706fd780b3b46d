#include "desktop/app/qttexts.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quillory {

bool loadQtTexts(QTranslator& texts, std::string_view language) {
    const QLocale locale = language.empty()
                               ? QLocale::system()
                               : QLocale(QString::fromLatin1(language.data(), qsizetype(language.size())));
    return texts.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace quillory
