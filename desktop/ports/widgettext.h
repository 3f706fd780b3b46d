// Record, page and locale texts are Windows-1252 bytes; widgets hold Unicode.
// shown and stored convert at the widget boundary, and nowhere else; uiText and uiPlural give the
// program's own texts in the user's language.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "engine/language/translation.h"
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

// A text of the program's in the user's language (engine/language/translation.h), for a widget.
inline QString uiText(const char* context, const char* text) {
    return QString::fromUtf8(translate(context, text));
}

// The form for n of a text with a number, with "%1" made n: uiPlural("list", "%1 reminder",
// "%1 reminders", n). Further values follow with arg(): their numbers start at %2.
inline QString uiPlural(const char* context, const char* singular, const char* plural, unsigned long n) {
    return QString::fromUtf8(translatePlural(context, singular, plural, n)).arg(n);
}

}  // namespace quillory
