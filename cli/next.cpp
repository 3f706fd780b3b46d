#include "cli/cli.h"
#include "engine/record/dates.h"

namespace quillory::cli {

// One line per reminder in table order: index, answer, nextduedate, dueonday. The
// questions are asked in query mode, so nothing is written; one rule object asks
// them all, so its program-wide values carry over from reminder to reminder.
int runnext(Context& context, const std::vector<std::string>& args) {
    double date = wholeday(context.clock.now());
    const std::string text = optionvalue(args, "--date");
    if (!text.empty() || hasflag(args, "--date")) {
        int day = 0;
        if (!parsedate(text, day)) {
            context.err << "quillory-cli: next --date wants YYYY-MM-DD, not " << text << "\n";
            return 1;
        }
        date = day;
    }
    if (!loadtable(context)) return 2;
    DueRule& rule = context.rule;
    const QueryModeScope scope(rule);
    for (int i = 1; i <= context.table.numreminders; ++i) {
        const bool answer = rule.needtoremind(i, date);
        context.out << i << '\t' << (answer ? 1 : 0) << '\t'
                    << (rule.nextduedate == blankdate ? std::string("-") : isodate(rule.nextduedate)) << '\t'
                    << (answer ? (rule.dueonday ? "1" : "0") : "-") << '\n';
    }
    return 0;
}

}  // namespace quillory::cli
