// Record, page and locale texts are Windows-1252 bytes; widgets hold Unicode.
// These two convert at the widget boundary, and nowhere else.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "engine/record/text.h"

namespace quillory {

// A Windows-1252 text as a widget shows it.
inline QString shown(std::string_view cp1252) {
    return QString::fromStdString(cp1252ToUtf8(cp1252));
}

// A widget's text as the record stores it; characters the code page lacks become "?".
inline std::string stored(const QString& text) {
    return utf8ToCp1252(text.toStdString());
}

}  // namespace quillory
