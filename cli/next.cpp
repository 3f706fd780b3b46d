#include "cli/cli.h"
#include "cli/json.h"
#include "engine/record/dates.h"

namespace quillory::cli {

namespace {

struct NextOptions {
    int date = 0;
    bool json = false;
};

// One line per reminder in table order: index, answer, nextduedate, dueonday; or with --json
// one object each with those names. The questions are asked in query mode, so nothing is
// written; one rule object asks them all, so its program-wide values carry over from reminder
// to reminder.
int runnext(Context& context, const NextOptions& options, bool dategiven) {
    const double date = dategiven ? options.date : wholeday(context.clock.now());
    if (!loadtable(context)) return 2;
    DueRule& rule = context.rule;
    const QueryModeScope scope(rule);
    Json answers = Json::array();
    for (int i = 1; i <= context.table.numreminders; ++i) {
        const bool answer = rule.needtoremind(i, date);
        const bool found = rule.nextduedate != blankdate;
        if (options.json) {
            Json object;
            object["index"] = i;
            object["answer"] = answer;
            object["nextduedate"] = found ? jsondate(rule.nextduedate) : Json();
            object["dueonday"] = answer ? Json(rule.dueonday) : Json();
            answers.push_back(std::move(object));
            continue;
        }
        context.out << i << '\t' << (answer ? 1 : 0) << '\t' << (found ? isodate(rule.nextduedate) : "-")
                    << '\t' << (answer ? (rule.dueonday ? "1" : "0") : "-") << '\n';
    }
    if (options.json) writejsonarray(context.out, answers);
    return 0;
}

}  // namespace

Run addnext(CLI::App& command) {
    auto options = std::make_shared<NextOptions>();
    const CLI::Option* date =
        command.add_option("--date", options->date, "the day asked about (default: today)")
            ->type_name("YYYY-MM-DD")
            ->transform(refusedwith(dayofdate(), [](const std::string& text) {
                return "next --date wants YYYY-MM-DD, not " + text;
            }));
    command.add_flag("--json", options->json, "one JSON array of objects instead of the lines");
    return [options, date](Context& context) { return runnext(context, *options, date->count() > 0); };
}

}  // namespace quillory::cli
