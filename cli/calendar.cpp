#include <cstdio>

#include "cli/cli.h"
#include "engine/pages/calendar.h"
#include "engine/record/dates.h"

namespace quillory::cli {

// calendar --month YYYY-MM [--sunday] [--picture none|sky|marble] --out FILE
int runcalendar(Context& context, const std::vector<std::string>& args) {
    const std::string month = optionvalue(args, "--month"), out = optionvalue(args, "--out");
    const std::string picture = hasflag(args, "--picture") ? optionvalue(args, "--picture") : "marble";
    int day = 0;
    if (!parsedate(month + "-01", day)) {
        context.err << "quillory-cli: calendar needs --month YYYY-MM\n";
        return 1;
    }
    if (picture != "none" && picture != "sky" && picture != "marble") {
        context.err << "quillory-cli: --picture is none, sky or marble\n";
        return 1;
    }
    if (out.empty()) {
        context.err << "quillory-cli: calendar needs --out FILE\n";
        return 1;
    }
    if (!loadtable(context)) return 2;
    const CalendarPicture choice = picture == "none"  ? CalendarPicture::none
                                   : picture == "sky" ? CalendarPicture::sky
                                                      : CalendarPicture::marble;
    const WeekStart start = hasflag(args, "--sunday") ? WeekStart::sunday : WeekStart::monday;
    if (!createcalendar(context.pages(), day, picturefile(choice), start, out)) {
        context.err << "quillory-cli: cannot create " << out << "\n";
        return 1;
    }
    return 0;
}

}  // namespace quillory::cli
