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
std::string versionText(char decimalSeparator) {
    std::string text = "3.36";
    text[1] = decimalSeparator;
    return text;
}

std::string nextDateText(const PageSources& sources, int i) {
    const Reminder& r = sources.table[i];
    if (periodOf(r) == Period::Daily) return "Daily";
    if (!r.enabled) return "Disabled";
    const int today = wholeDay(sources.clock.now());
    // The answer does not matter: the occurrence judged is what the column shows.
    const double next = sources.rule.settle(i, today).nextDueDate;
    if (wholeDay(next) < today) return "Past";
    return sources.locale.shortDate(next);
}

}  // namespace

std::vector<int> alphabeticalOrder(const ReminderTable& table) {
    ReminderList list;
    for (int i = 1; i <= table.numReminders(); ++i) list.add(fieldText(table[i].name), i);
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(list.count()));
    for (int k = 0; k < list.count(); ++k) order.push_back(list.at(k).index);
    return order;
}

std::string reportPage(const PageSources& sources, const std::vector<int>& listOrder) {
    const LocaleFormats& locale = sources.locale;
    const int count = sources.table.numReminders();
    HtmlPage page;
    page.line("<html><center>");
    page.line(std::string(pageHead) + "<TITLE>Reminders Report</TITLE></HEAD>");
    page.line("<BODY BGCOLOR=\"#FFFFFF\">");
    page.line("<font size=\"+2\">Reminders</font><p>");
    page.line(count == 1 ? std::string("- 1 reminder -<p>") : "- " + decimal(count) + " reminders -<p>");
    page.line("<p><font size=\"-2\">(Report produced on " + locale.shortDate(sources.clock.now()) +
              " by Quillory v" + versionText(locale.decimalSeparator()) + ")</font></P>");
    page.line("<table cellpadding=\"10\">");
    page.line(
        "<tr><th align=left>Reminder name</th><th align=left>Period<th>Start date</th></th><th "
        "align=right>Date of "
        "next reminder</th></tr>");
    const auto exists = linkFileExists(sources.exeFolder);
    int position = 0;
    for (const int i : listOrder) {
        assert(i >= 1 && i <= count);
        const Reminder& r = sources.table[i];
        page.line("<tr><tc><td>" + decimal(++position) + ". " + htmlText(fieldText(r.name)));
        const std::string url = fieldText(r.url), fileName = fieldText(r.fileName),
                          email = fieldText(r.email);
        if (!url.empty() || !fileName.empty() || !email.empty()) {
            page.line("<font size=\"-1\">(");
            if (!url.empty())
                page.line("<a href=\"" + htmlText(makeFullUrl(url, exists)) + "\" title=\"URL\">u</a>");
            if (!fileName.empty())
                page.line("<a href=\"" + htmlText(modFileName(fileName, exists)) +
                          "\" title=\"filename\">f</a>");
            if (!email.empty())
                page.line("<a href=\"" + htmlText(mailtoLink(email)) + "\" title=\"email\">e</a>");
            page.line(")</font>");
        }
        const std::string period = periodDescription(r, locale);
        const std::string start = locale.shortDate(r.date);
        page.line({"</td></tc><tc><td>", period, "</td></tc><tc><td align=right>", start,
                   "</td></tc><tc><td align=right>", nextDateText(sources, i), "</td></tc></tr>"});
    }
    page.line("</table>");
    page.line("</center></html>");
    return page.text();
}

PageWrite writeReport(const PageSources& sources, const std::vector<int>& listOrder,
                      const std::filesystem::path& path) {
    auto file = createPage(path);
    if (!file) return {PageStatus::CannotCreate};
    return finishPage(*file, reportPage(sources, listOrder));
}

}  // namespace quillory
