#include <string>

#include "cli/cli.h"
#include "engine/check/checkcycle.h"
#include "engine/record/text.h"

namespace quillory::cli {

// The check of check mode for the day taken as today, shown as text: one line per
// due entry in the order the pop-ups show them. Nothing is written, though the
// rule's updates of the dealt-with marks happen in memory as in a real check.
int rundue(Context& context, const std::vector<std::string>&) {
    if (!loadtable(context)) return 2;
    collectdue(context.rule, context.table, context.clock);
    sortduelist(context.rule);
    for (int k = 1; k <= context.rule.numdue; ++k) {
        const tdueentry& entry = context.rule.due(k);
        context.out << cp1252_to_utf8(fieldtext(context.table[entry.item].name)) << '\t' << entry.days << '\t'
                    << cp1252_to_utf8(fallsduetext(entry, context.locale)) << '\n';
    }
    return 0;
}

}  // namespace quillory::cli
