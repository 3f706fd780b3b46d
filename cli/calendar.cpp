#include "engine/pages/calendar.h"

#include <map>

#include "cli/cli.h"
#include "engine/pages/page.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"

namespace quillory::cli {

namespace {

struct CalendarOptions {
    int firstday = 0;
    bool sunday = false;
    CalendarPicture picture = CalendarPicture::marble;
    std::string out;
};

// calendar --month YYYY-MM [--sunday] [--picture none|sky|marble] --out FILE
int runcalendar(Context& context, const CalendarOptions& options) {
    if (options.firstday < firstpageday) {
        context.err << "quillory-cli: calendar takes months from 1900-01 to 9999-12\n";
        return 1;
    }
    if (!loadtable(context)) return 2;
    const WeekStart start = options.sunday ? WeekStart::sunday : WeekStart::monday;
    return pagestatus(context,
                      createcalendar(context.pages(), options.firstday, picturefile(options.picture), start,
                                     utf8path(options.out)),
                      options.out, "quillory-cli: cannot create " + options.out);
}

}  // namespace

Run addcalendar(CLI::App& command) {
    auto options = std::make_shared<CalendarOptions>();
    const std::map<std::string, CalendarPicture> pictures{
        {"none", CalendarPicture::none}, {"sky", CalendarPicture::sky}, {"marble", CalendarPicture::marble}};
    command.add_option("--month", options->firstday, "the month of the page")
        ->type_name("YYYY-MM")
        ->required()
        ->transform(refusedwith(dayofmonth(), "calendar needs --month YYYY-MM"));
    command.add_flag("--sunday", options->sunday, "weeks start on Sunday (default: Monday)");
    command.add_option("--picture", options->picture, "the page's background (default: marble)")
        ->type_name("none|sky|marble")
        ->transform(refusedwith(CLI::CheckedTransformer(pictures), "--picture is none, sky or marble"));
    command.add_option("--out", options->out, "the page to write")->type_name("FILE")->required();
    return [options](Context& context) { return runcalendar(context, *options); };
}

}  // namespace quillory::cli
