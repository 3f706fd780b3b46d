#include "engine/pages/report.h"

#include <cassert>

#include "engine/check/links.h"
#include "engine/editor/reminderlist.h"
#include "engine/pages/page.h"
#include "engine/ports/clock.h"
#include "engine/record/dates.h"
#include "engine/schedule/periodtext.h"

namespace quillory {

namespace {

// The version as the data file stores it, with the user's decimal separator.
std::string versiontext(char decimalseparator) {
    std::string text = "3.36";
    text[1] = decimalseparator;
    return text;
}

std::string nextdatetext(const PageSources& sources, int i) {
    const treminder& r = sources.table[i];
    if (periodof(r) == tperiod::daily) return "Daily";
    if (!r.enabled) return "Disabled";
    const int today = wholeday(sources.clock.now());
    // The answer does not matter: the occurrence judged is what the column shows.
    sources.rule.needtoremind(i, today);
    const double next = sources.rule.nextduedate;
    if (wholeday(next) < today) return "Past";
    return sources.locale.shortdate(next);
}

}  // namespace

std::vector<int> alphabeticalorder(const ReminderTable& table) {
    ReminderList list;
    for (int i = 1; i <= table.numreminders; ++i) list.add(fieldtext(table[i].name), i);
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(list.count()));
    for (int k = 0; k < list.count(); ++k) order.push_back(list.at(k).index);
    return order;
}

std::string reportpage(const PageSources& sources, const std::vector<int>& listorder) {
    const LocaleFormats& locale = sources.locale;
    const int count = sources.table.numreminders;
    HtmlPage page;
    page.line("<html><center>");
    page.line(std::string(pagehead) + "<TITLE>Reminders Report</TITLE></HEAD>");
    page.line("<BODY BGCOLOR=\"#FFFFFF\">");
    page.line("<font size=\"+2\">Reminders</font><p>");
    page.line(count == 1 ? std::string("- 1 reminder -<p>") : "- " + decimal(count) + " reminders -<p>");
    page.line("<p><font size=\"-2\">(Report produced on " + locale.shortdate(sources.clock.now()) +
              " by Quillory v" + versiontext(locale.decimalseparator()) + ")</font></P>");
    page.line("<table cellpadding=\"10\">");
    page.line(
        "<tr><th align=left>Reminder name</th><th align=left>Period<th>Start date</th></th><th "
        "align=right>Date of "
        "next reminder</th></tr>");
    const auto exists = linkfileexists(sources.exefolder);
    int position = 0;
    for (const int i : listorder) {
        assert(i >= 1 && i <= count);
        const treminder& r = sources.table[i];
        page.line("<tr><tc><td>" + decimal(++position) + ". " + htmltext(fieldtext(r.name)));
        const std::string url = fieldtext(r.url), filename = fieldtext(r.filename),
                          email = fieldtext(r.email);
        if (!url.empty() || !filename.empty() || !email.empty()) {
            page.line("<font size=\"-1\">(");
            if (!url.empty())
                page.line("<a href=\"" + htmltext(makefullurl(url, exists)) + "\" title=\"URL\">u</a>");
            if (!filename.empty())
                page.line("<a href=\"" + htmltext(modfilename(filename, exists)) +
                          "\" title=\"filename\">f</a>");
            if (!email.empty())
                page.line("<a href=\"" + htmltext(mailtolink(email)) + "\" title=\"email\">e</a>");
            page.line(")</font>");
        }
        const std::string period = perioddescription(r, locale);
        const std::string start = locale.shortdate(r.date);
        page.line({"</td></tc><tc><td>", period, "</td></tc><tc><td align=right>", start,
                   "</td></tc><tc><td align=right>", nextdatetext(sources, i), "</td></tc></tr>"});
    }
    page.line("</table>");
    page.line("</center></html>");
    return page.text();
}

PageWrite writereport(const PageSources& sources, const std::vector<int>& listorder,
                      const std::filesystem::path& path) {
    auto file = createpage(path);
    if (!file) return {PageStatus::cannotcreate};
    return finishpage(*file, reportpage(sources, listorder));
}

}  // namespace quillory
