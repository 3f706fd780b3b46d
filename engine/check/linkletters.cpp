#include "engine/check/linkletters.h"

#include "engine/check/links.h"
#include "engine/language/translation.h"
#include "engine/record/text.h"
#include "engine/schedule/anniversary.h"

namespace quillory {

bool linkPresent(std::string_view text) {
    return !isBlank(text);
}

std::string linkLetters(const DueEntry& entry) {
    std::string s;
    if (linkPresent(fieldText(entry.url))) s += "u  ";
    if (linkPresent(fieldText(entry.fileName))) s += "f  ";
    if (linkPresent(fieldText(entry.email))) s += "e  ";
    if (!s.empty() && s.back() == ' ') s.pop_back();
    if (!s.empty()) s.insert(s.begin(), ' ');
    return s;
}

char chooseLinkLetter(std::string_view labelText, int x, int labelWidth) {
    std::string letters;
    for (char ch : labelText)
        if (ch != ' ') letters += ch;
    switch (letters.size()) {
        case 1:
            return letters[0];
        case 2:
            return x > labelWidth / 2 ? letters[1] : letters[0];
        case 3: {
            const int d = labelWidth / 3;
            if (x < d - 3) return letters[0];
            if (x > 2 * d - 5) return letters[2];
            return letters[1];
        }
        default:
            return 0;
    }
}

std::string linkHint(char letter) {
    switch (letter) {
        case 'u':
            return utf8ToCp1252(translate("list window", "URL"));
        case 'f':
            return utf8ToCp1252(translate("list window", "File"));
        case 'e':
            return utf8ToCp1252(translate("list window", "Email"));
        default:
            return {};
    }
}

std::string linkOfLetter(const DueEntry& entry, char letter) {
    switch (letter) {
        case 'u':
            return fieldText(entry.url);
        case 'f':
            return fieldText(entry.fileName);
        case 'e':
            return emailLink(fieldText(entry.email));
        default:
            return {};
    }
}

}  // namespace quillory
