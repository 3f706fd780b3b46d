#include "engine/editor/search.h"

#include "engine/record/text.h"

namespace quillory {

std::string searchtext(std::string_view boxtext) {
    return trimspaces(uppercaseascii(boxtext));
}

bool searchmatches(std::string_view text, std::string_view entrytext, const treminder& r) {
    for (const std::string& field :
         {std::string(entrytext), fieldtext(r.url), fieldtext(r.filename), fieldtext(r.email)})
        if (uppercaseascii(field).find(text) != std::string::npos) return true;
    return false;
}

SearchOutcome searchlist(int n, int selected, const std::function<bool(int)>& matches) {
    SearchOutcome outcome;
    if (n <= 0) return outcome;
    if (selected < 0 || selected >= n) {
        for (int k = 0; k < n; ++k)
            if (matches(k)) {
                outcome.found = k;
                return outcome;
            }
        return outcome;
    }
    for (int step = 1; step < n; ++step) {
        const int k = (selected + step) % n;
        if (matches(k)) {
            outcome.found = k;
            return outcome;
        }
    }
    outcome.selectedmatches = matches(selected);
    return outcome;
}

}  // namespace quillory
