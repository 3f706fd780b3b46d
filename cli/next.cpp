#include "cli/cli.h"
#include "cli/json.h"
#include "engine/language/translation.h"
#include "engine/record/dates.h"

namespace quillory::cli {

namespace {

struct NextOptions {
    int date = 0;
    bool json = false;
};

// One line per reminder in table order: index, answer, nextDueDate, dueOnDay; or with --json
// one object each with those names. The rule is only asked, so no mark changes and nothing is
// written.
int runNext(Context& context, const NextOptions& options, bool dateGiven) {
    const double date = dateGiven ? options.date : wholeDay(context.clock.now());
    if (!loadTable(context)) return 2;
    Json answers = Json::array();
    for (int i = 1; i <= context.table.numReminders(); ++i) {
        const DueAnswer answer = context.rule.needToRemind(i, date);
        const bool found = answer.nextDueDate != blankDate;
        if (options.json) {
            Json object;
            object["index"] = i;
            object["answer"] = answer.due;
            object["nextduedate"] = found ? jsonDate(answer.nextDueDate) : Json();
            object["dueonday"] = answer.due ? Json(answer.dueOnDay) : Json();
            answers.push_back(std::move(object));
            continue;
        }
        context.out << i << '\t' << (answer.due ? 1 : 0) << '\t'
                    << (found ? isoDate(answer.nextDueDate) : "-") << '\t'
                    << (answer.due ? (answer.dueOnDay ? "1" : "0") : "-") << '\n';
    }
    if (options.json) writeJsonArray(context.out, answers);
    return 0;
}

}  // namespace

Run addNext(CLI::App& command) {
    auto options = std::make_shared<NextOptions>();
    const CLI::Option* date =
        command
            .add_option("--date", options->date,
                        translate("quillory-cli", "the day asked about (default: today)"))
            ->type_name("YYYY-MM-DD")
            ->transform(refusedWith(dayOfDate(), [](const std::string& text) {
                return fillText(translate("quillory-cli", "next --date wants YYYY-MM-DD, not %1"), {text});
            }));
    command.add_flag("--json", options->json,
                     translate("quillory-cli", "one JSON array of objects instead of the lines"));
    return [options, date](Context& context) { return runNext(context, *options, date->count() > 0); };
}

}  // namespace quillory::cli
