// The program in its user's language. Every text a user reads goes through translate() or
// translatePlural() with a context (where it appears, so that equal English texts can be told
// apart); the catalogues are made from these calls by xgettext (po/README.md). Texts are UTF-8 in
// and out; the English text itself comes back where the catalogue has none, so English needs no
// catalogue at all. Texts that are data or protocol (the data file, settings keys, --json, the
// iCalendar and CalDAV texts other programs read, file names) never go through here.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace quillory {

// The catalogues' one text domain.
inline constexpr const char* textDomain = "quillory";

// The text in the user's language.
const char* translate(const char* context, const char* text);
// The form of a text with a number n that the user's language takes for n: English has one form
// for 1 and one for the rest; French takes the singular for 0 too, others have more forms.
const char* translatePlural(const char* context, const char* singular, const char* plural, unsigned long n);

// Whether a catalogue gives the texts: false in English, which needs none (and in a build without
// catalogues), true in any other language the program has a catalogue of.
bool translating();

// A text in a table made at compile time, marked for the catalogue where it stands and translated
// where it is shown: translate(entry).
struct CatalogueText {
    const char* context;
    const char* text;
};
constexpr CatalogueText catalogueText(const char* context, const char* text) {
    return {context, text};
}
inline const char* translate(CatalogueText entry) {
    return translate(entry.context, entry.text);
}

// The pattern with each "%1" to "%9" replaced by the value of that number: a translation may put
// them in another order. "%%" is one "%"; a "%" before anything else stays as it is.
std::string fillText(std::string_view pattern, std::span<const std::string_view> values);
inline std::string fillText(std::string_view pattern, std::initializer_list<std::string_view> values) {
    return fillText(pattern, std::span<const std::string_view>(values.begin(), values.size()));
}

// The same for a text with a number: the plural form for n, then "%1" is n, "%2" on the values.
std::string countText(const char* context, const char* singular, const char* plural, unsigned long n,
                      std::initializer_list<std::string_view> values = {});

}  // namespace quillory
