#include "engine/language/translation.h"

#include <vector>

// GNU gettext's run-time is the C library's on Linux. A build without it (the Windows build: the
// cross compiler has no libintl) speaks English.
#if __has_include(<libintl.h>)
#include <libintl.h>
#define QUILLORY_HAVE_GETTEXT 1
#endif

namespace quillory {

#ifdef QUILLORY_HAVE_GETTEXT
namespace {

// The catalogue keys a text with a context as "context\4text", as msgfmt writes msgctxt entries.
std::string contextKey(const char* context, const char* text) {
    std::string key(context);
    key += '\4';
    key += text;
    return key;
}

}  // namespace
#endif

const char* translate(const char* context, const char* text) {
#ifdef QUILLORY_HAVE_GETTEXT
    const std::string key = contextKey(context, text);
    const char* found = dgettext(textDomain, key.c_str());
    // Without a translation gettext hands back the key itself, which lives in our string.
    return found == key.c_str() ? text : found;
#else
    (void)context;
    return text;
#endif
}

const char* translatePlural(const char* context, const char* singular, const char* plural, unsigned long n) {
#ifdef QUILLORY_HAVE_GETTEXT
    const std::string key = contextKey(context, singular);
    const char* found = dngettext(textDomain, key.c_str(), plural, n);
    if (found == key.c_str()) return singular;
    return found;
#else
    (void)context;
    return n == 1 ? singular : plural;
#endif
}

std::string fillText(std::string_view pattern, std::span<const std::string_view> byNumber) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        const char c = pattern[k];
        if (c == '%' && k + 1 < pattern.size()) {
            const char next = pattern[k + 1];
            if (next == '%') {
                out += '%';
                ++k;
                continue;
            }
            if (next >= '1' && next <= '9' && static_cast<std::size_t>(next - '1') < byNumber.size()) {
                out += byNumber[static_cast<std::size_t>(next - '1')];
                ++k;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string countText(const char* context, const char* singular, const char* plural, unsigned long n,
                      std::initializer_list<std::string_view> values) {
    const std::string number = std::to_string(n);
    std::vector<std::string_view> all{number};
    all.insert(all.end(), values.begin(), values.end());
    return fillText(translatePlural(context, singular, plural, n), all);
}

}  // namespace quillory
