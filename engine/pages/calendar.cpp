#include "engine/pages/calendar.h"

#include <system_error>
#include <utility>
#include <vector>

#include "engine/language/translation.h"
#include "engine/pages/page.h"
#include "engine/ports/clock.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"
#include "engine/schedule/anniversary.h"
#include "engine/settings/programfiles.h"

namespace quillory {

namespace {

// The names in the user's language, whatever the locale's formats.
constexpr CatalogueText dayNames[] = {
    catalogueText("calendar page", "Sunday"),   catalogueText("calendar page", "Monday"),
    catalogueText("calendar page", "Tuesday"),  catalogueText("calendar page", "Wednesday"),
    catalogueText("calendar page", "Thursday"), catalogueText("calendar page", "Friday"),
    catalogueText("calendar page", "Saturday")};
constexpr CatalogueText monthNames[] = {
    catalogueText("calendar page", "January"),   catalogueText("calendar page", "February"),
    catalogueText("calendar page", "March"),     catalogueText("calendar page", "April"),
    catalogueText("calendar page", "May"),       catalogueText("calendar page", "June"),
    catalogueText("calendar page", "July"),      catalogueText("calendar page", "August"),
    catalogueText("calendar page", "September"), catalogueText("calendar page", "October"),
    catalogueText("calendar page", "November"),  catalogueText("calendar page", "December")};
// 100/7 per cent, rounded.
constexpr const char* columnWidth = "14";

// The age or anniversary count after a name, shown for counts 1 to 150.
std::string entrySuffix(const std::string& name, int n) {
    const bool inRange = n > 0 && n <= 150;
    if (isBirthdayName(name)) return inRange ? " " + ageText(n).bytes() : std::string();
    if (isAnniversaryName(name)) return inRange ? " " + anniversaryText(n).bytes() : std::string();
    return {};
}

// The reminders shown in the cell of day q, in table order.
std::vector<std::pair<std::string, int>> dayList(const PageSources& sources, int q) {
    std::vector<std::pair<std::string, int>> list;
    for (int i = 1; i <= sources.table.numReminders(); ++i) {
        const DueAnswer answer = sources.rule.needToRemind(i, q);
        const Reminder& r = sources.table[i];
        if (answer.due && periodOf(r) != Period::Daily && !r.hide && answer.dueOnDay)
            list.emplace_back(fieldText(r.name), i);
    }
    return list;
}

void writeCell(HtmlPage& page, const PageSources& sources, int q, int first, int last) {
    const auto list = dayList(sources, q);
    const bool outside = q < first || q > last;
    const int d = civilOfDay(q).day;
    const int year = civilOfDay(q).year;
    page.line("<tc>");
    if (outside) {
        page.line("<td class=\"graycell\" valign=\"top\">");
        page.line("<font color=#688072>" + decimal(d) + "</font><br>");
    } else {
        page.line(list.empty() ? "<td class=\"normcell\" valign=\"top\">"
                               : "<td class=\"remcell\" valign=\"top\">");
        page.line("<b>" + decimal(d) + "<br></b>");
    }
    if (!list.empty()) {
        page.line(outside ? "<font size=\"-2\" color=#8a9f88 face=\"Arial,Times New Roman\">"
                          : "<font size=\"-2\" face=\"Arial,Times New Roman\">");
        for (const auto& [text, i] : list) {
            const int n = year - civilOfDay(wholeDay(sources.table[i].date)).year;
            page.line("<b>&bull;</b>");
            page.line(htmlText(text + entrySuffix(text, n)));
            page.line("<br>");
        }
        page.line("</font>");
    }
    page.line("</td></tc>");
}

}  // namespace

std::string pictureFile(CalendarPicture choice) {
    switch (choice) {
        case CalendarPicture::None:
            return {};
        case CalendarPicture::Sky:
            return "bluesky.jpg";
        case CalendarPicture::Marble:
            return "gmarble.jpg";
    }
    return {};
}

int firstCellDay(int day, WeekStart start) {
    const CivilDate c = civilOfDay(day);
    const int first = dayNumber(c.year, c.month, 1);
    return first - (weekPlace(first, start) - 1);
}

std::string calendarPage(const PageSources& sources, double dt, const std::string& picture, WeekStart start) {
    const CivilDate c = civilOfDay(wholeDay(dt));
    const int first = dayNumber(c.year, c.month, 1);
    const int last = first + daysInMonth(c.year, c.month) - 1;
    const std::string month = pageText(translate(monthNames[c.month - 1]));
    const std::string year = decimal(c.year);

    std::string background;
    if (!picture.empty()) {
        const std::filesystem::path file = programFile(sources.exeFolder, picture);
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error))
            background = " background=\"" + utf8ToCp1252(pathText(file)) + "\"";
    }

    HtmlPage page;
    page.line("<html>");
    // Translators: the calendar page's title; %1 is the month's name, %2 the year.
    const char* titlePattern = translate("calendar page", "Calendar for %1, %2");
    const std::string title = fillText(pageText(titlePattern), {month, year});
    page.line(std::string(pageHead) + "<TITLE>" + title + "</TITLE></HEAD>");
    page.line(
        "<STYLE TYPE=\"text/css\"><!-- .main BODY, .mainbody { background-color:#eef8ed;} --> </STYLE>");
    page.line("<BODY class=\"mainbody\">");
    page.line("<center>");
    page.line("<STYLE TYPE=\"text/css\"><!--.rem TH, .remcell { background-color:#f2ffff;} --> </STYLE>");
    page.line("<STYLE TYPE=\"text/css\"><!--.norm TH, .normcell { background-color:#eef8ed;} --> </STYLE>");
    page.line("<STYLE TYPE=\"text/css\"><!--.gray TH, .graycell { background-color:#d6e4d8;} --> </STYLE>");
    page.line("<STYLE TYPE=\"text/css\"><!--.title TH, .titlecell { background-color:#dce2c7;} --> </STYLE>");
    page.line("<STYLE TYPE=\"text/css\"><!--.days TH, .dayscell { background-color:#c4eac4;} --> </STYLE>");
    page.line("<table width=\"96%\" border=1 cellpadding=5>");
    // Translators: the calendar's heading; %1 is the month's name, %2 the year.
    const char* headingPattern = translate("calendar page", "%1,  %2");
    const std::string heading = fillText(pageText(headingPattern), {month, year});
    page.line("<td class=\"titlecell\" align=center valign=center" + background + "><font size=\"6\"><b>" +
              heading + "</b></font></td>");
    page.line("</table>");
    page.line("<table width=\"96%\" height=\"94%\" border=1 cellpadding=1" + background + ">");
    for (int column = 0; column < 7; ++column) {
        const int weekday = start == WeekStart::Sunday ? column : (column + 1) % 7;
        page.line(std::string("<th class=\"dayscell\" height=\"40\" width=\"") + columnWidth + "%\">" +
                  pageText(translate(dayNames[weekday])) + "</th>");
    }
    int q = firstCellDay(first, start);
    for (int week = 1; week <= 6; ++week) {
        // A sixth row only when the month still has days left for it.
        if (week == 6 && !(q >= first && q <= last)) break;
        page.line("<tr>");
        for (int cell = 0; cell < 7; ++cell, ++q) writeCell(page, sources, q, first, last);
        page.line("</tr>");
    }
    page.line("</table>");
    page.line("</center></body></html>");
    return page.text();
}

PageWrite createCalendar(const PageSources& sources, double dt, const std::string& picture, WeekStart start,
                         const std::filesystem::path& path) {
    auto file = createPage(path);
    if (!file) return {PageStatus::CannotCreate};
    return finishPage(*file, calendarPage(sources, dt, picture, start));
}

}  // namespace quillory
