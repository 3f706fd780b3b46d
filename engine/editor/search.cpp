#include "engine/editor/search.h"

#include "engine/record/text.h"

namespace quillory {

std::string searchText(std::string_view boxText) {
    return trimSpaces(upperCaseCp1252(boxText));
}

bool searchMatches(std::string_view text, std::string_view entryText, const Reminder& r) {
    for (const std::string& field :
         {std::string(entryText), fieldText(r.url), fieldText(r.fileName), fieldText(r.email)})
        if (upperCaseCp1252(field).find(text) != std::string::npos) return true;
    return false;
}

SearchOutcome searchList(int n, int selected, const std::function<bool(int)>& matches) {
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
    outcome.selectedMatches = matches(selected);
    return outcome;
}

}  // namespace quillory
