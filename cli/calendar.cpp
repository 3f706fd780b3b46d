#include "engine/pages/calendar.h"

#include <map>

#include "cli/cli.h"
#include "engine/language/translation.h"
#include "engine/pages/page.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"

namespace quillory::cli {

namespace {

struct CalendarOptions {
    int firstDay = 0;
    bool sunday = false;
    CalendarPicture picture = CalendarPicture::Marble;
    std::string out;
};

// calendar --month YYYY-MM [--sunday] [--picture none|sky|marble] --out FILE
int runCalendar(Context& context, const CalendarOptions& options) {
    if (options.firstDay < firstPageDay) {
        context.err << "quillory-cli: "
                    << translate("quillory-cli", "calendar takes months from 1900-01 to 9999-12") << "\n";
        return 1;
    }
    if (!loadTable(context)) return 2;
    const WeekStart start = options.sunday ? WeekStart::Sunday : WeekStart::Monday;
    return pageStatus(context,
                      createCalendar(context.pages(), options.firstDay, pictureFile(options.picture), start,
                                     utf8Path(options.out)),
                      options.out, "quillory-cli: " + cannotCreateText(options.out));
}

}  // namespace

Run addCalendar(CLI::App& command) {
    auto options = std::make_shared<CalendarOptions>();
    const std::map<std::string, CalendarPicture> pictures{
        {"none", CalendarPicture::None}, {"sky", CalendarPicture::Sky}, {"marble", CalendarPicture::Marble}};
    command.add_option("--month", options->firstDay, translate("quillory-cli", "the month of the page"))
        ->type_name("YYYY-MM")
        ->required()
        ->transform(refusedWith(dayOfMonth(), translate("quillory-cli", "calendar needs --month YYYY-MM")));
    command.add_flag("--sunday", options->sunday,
                     translate("quillory-cli", "weeks start on Sunday (default: Monday)"));
    command
        .add_option("--picture", options->picture,
                    translate("quillory-cli", "the page's background (default: marble)"))
        ->type_name("none|sky|marble")
        ->transform(refusedWith(CLI::CheckedTransformer(pictures),
                                translate("quillory-cli", "--picture is none, sky or marble")));
    command.add_option("--out", options->out, translate("quillory-cli", "the page to write"))
        ->type_name("FILE")
        ->required();
    return [options](Context& context) { return runCalendar(context, *options); };
}

}  // namespace quillory::cli
