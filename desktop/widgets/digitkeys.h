// Boxes that take only whole numbers drop the typed characters other than the
// digits; keys that type nothing printable (Backspace, Delete, arrows, Tab,
// Ctrl shortcuts) keep their usual work. Pasted text is checked where it is used.
#pragma once

#include <QKeyEvent>

namespace quillory {

inline bool typesNonDigit(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.isEmpty() || !text[0].isPrint()) return false;
    return !(text.size() == 1 && text[0] >= u'0' && text[0] <= u'9');
}

}  // namespace quillory
