#include "engine/pages/report.h"

#include <cassert>

#include "engine/check/links.h"
#include "engine/editor/reminderlist.h"
#include "engine/language/translation.h"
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
    // Translators: the report's column of next dates, for a reminder that comes up every day.
    if (periodOf(r) == Period::Daily) return pageText(translate("report page", "Daily"));
    if (!r.enabled) return pageText(translate("report page", "Disabled"));
    const int today = wholeDay(sources.clock.now());
    // The answer does not matter: the occurrence judged is what the column shows.
    const double next = sources.rule.settle(i, today).nextDueDate;
    // Translators: the report's column of next dates, for a reminder whose last date has passed.
    if (wholeDay(next) < today) return pageText(translate("report page", "Past"));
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
    page.line(std::string(pageHead) + "<TITLE>" + pageText(translate("report page", "Reminders Report")) +
              "</TITLE></HEAD>");
    page.line("<BODY BGCOLOR=\"#FFFFFF\">");
    page.line("<font size=\"+2\">" + pageText(translate("report page", "Reminders")) + "</font><p>");
    page.line(pageText(countText("report page", "- %1 reminder -", "- %1 reminders -",
                                 static_cast<unsigned long>(count))) +
              "<p>");
    // Translators: %1 is today's date, %2 the program's version.
    const char* producedPattern = translate("report page", "(Report produced on %1 by Quillory v%2)");
    const std::string produced =
        fillText(pageText(producedPattern),
                 {locale.shortDate(sources.clock.now()), versionText(locale.decimalSeparator())});
    page.line("<p><font size=\"-2\">" + produced + "</font></P>");
    page.line("<table cellpadding=\"10\">");
    page.line({"<tr><th align=left>", pageText(translate("report page", "Reminder name")),
               "</th><th align=left>", pageText(translate("report page", "Period")), "<th>",
               pageText(translate("report page", "Start date")), "</th></th><th align=right>",
               pageText(translate("report page", "Date of next reminder")), "</th></tr>"});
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
            if (!url.empty()) page.line(pageLink(LinkKind::Url, makeFullUrl(url, exists)));
            if (!fileName.empty()) page.line(pageLink(LinkKind::File, modFileName(fileName, exists)));
            if (!email.empty()) page.line(pageLink(LinkKind::Email, mailtoLink(email)));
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
