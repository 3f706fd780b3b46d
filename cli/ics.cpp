#include "cli/cli.h"
#include "engine/ical/icalexport.h"
#include "engine/language/translation.h"
#include "engine/ports/icalmodule.h"
#include "engine/record/dates.h"

namespace quillory::cli {

namespace {

struct IcsOptions {
    std::string out;
    int fromday = 0;
    int days = icalExportDays;
};

// ics --out FILE [--from YYYY-MM-DD] [--days N]: the reminders as an iCalendar file; kinds that
// need a list of dates list those of N days from that day (today and two years by default).
int runIcs(Context& context, const IcsOptions& options, bool fromGiven) {
    const IcalModule* ical = icalModule(context);
    if (ical == nullptr) return noModuleStatus;
    const int fromday = fromGiven ? options.fromday : static_cast<int>(wholeDay(context.clock.now()));
    if (!loadTable(context)) return 2;
    const std::string text =
        ical->iCalendar(context.table, context.dataFile, fromday, options.days, context.clock.stamp());
    return writeOutFile(context, options.out, text);
}

}  // namespace

Run addIcs(CLI::App& command) {
    auto options = std::make_shared<IcsOptions>();
    command.add_option("--out", options->out, translate("quillory-cli", "the iCalendar file to write"))
        ->type_name("FILE")
        ->required();
    const CLI::Option* from =
        command
            .add_option("--from", options->fromday,
                        translate("quillory-cli", "the first day of listed dates (default: today)"))
            ->type_name("YYYY-MM-DD")
            ->transform(refusedWith(dayOfDate(), [](const std::string& text) {
                return fillText(translate("quillory-cli", "ics wants --from YYYY-MM-DD, not %1"), {text});
            }));
    command
        .add_option("--days", options->days,
                    translate("quillory-cli", "the days of listed dates (default: 730)"))
        ->type_name("N")
        ->check(refusedWith(CLI::Range(1, 100000),
                            translate("quillory-cli", "ics wants --days N (1 to 100000)")));
    return [options, from](Context& context) { return runIcs(context, *options, from->count() > 0); };
}

}  // namespace quillory::cli
