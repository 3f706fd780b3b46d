#include "engine/pages/lookahead.h"

#include "cli/cli.h"
#include "engine/language/translation.h"
#include "engine/record/text.h"

namespace quillory::cli {

namespace {

struct LookAheadOptions {
    int fromday = 0;
    int days = 0;
    std::string out;
};

// lookahead --from YYYY-MM-DD --days N --out FILE: lookahead.html for N + 1 days from that day.
int runLookAhead(Context& context, const LookAheadOptions& options) {
    if (options.days > maxLookAheadDays) {
        context.err << "quillory-cli: "
                    << countText("quillory-cli", "lookahead takes --days up to %1",
                                 "lookahead takes --days up to %1", maxLookAheadDays)
                    << "\n";
        return 1;
    }
    if (!lookAheadFits(options.fromday, options.days)) {
        context.err << "quillory-cli: "
                    << translate("quillory-cli", "lookahead covers days from 1900-01-01 to 9999-12-31")
                    << "\n";
        return 1;
    }
    if (!loadTable(context)) return 2;
    if (context.table.numReminders() == 0) {
        context.err << translate("quillory-cli", "No reminders to report on") << "\n";
        return 1;
    }
    return pageStatus(context,
                      writeLookAhead(context.pages(), options.days, options.fromday, utf8Path(options.out)),
                      options.out, translate("quillory-cli", "Cannot create output file"));
}

}  // namespace

Run addLookAhead(CLI::App& command) {
    auto options = std::make_shared<LookAheadOptions>();
    command.add_option("--from", options->fromday, translate("quillory-cli", "the first day of the page"))
        ->type_name("YYYY-MM-DD")
        ->required()
        ->transform(refusedWith(dayOfDate(), translate("quillory-cli", "lookahead needs --from YYYY-MM-DD")));
    command.add_option("--days", options->days, translate("quillory-cli", "the days after the first"))
        ->type_name("N")
        ->required()
        ->check(refusedWith(CLI::NonNegativeNumber,
                            translate("quillory-cli", "lookahead needs --days N (0 or more)")));
    command.add_option("--out", options->out, translate("quillory-cli", "the page to write"))
        ->type_name("FILE")
        ->required();
    return [options](Context& context) { return runLookAhead(context, *options); };
}

}  // namespace quillory::cli
