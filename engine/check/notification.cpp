#include "engine/check/notification.h"

#include <cassert>

#include "engine/check/popuptexts.h"
#include "engine/language/translation.h"
#include "engine/record/text.h"

namespace quillory {

DesktopNotification dueNotification(const DueList& due, const ReminderTable& table,
                                    const LocaleFormats& locale) {
    assert(due.count() > 0);
    DesktopNotification notification;
    const auto name = [&](const DueEntry& e) { return cp1252ToUtf8(fieldText(table[e.item].name)); };
    const auto count = static_cast<unsigned long>(due.count());
    notification.summary = due.count() == 1
                               ? name(due.entry(1))
                               : countText("notification", "%1 reminder due", "%1 reminders due", count);
    for (int n = 1; n <= due.count(); ++n) {
        const DueEntry& e = due.entry(n);
        if (e.forceDealWith != 0 && e.days <= 0) notification.critical = true;
        if (n > notificationLines) continue;
        if (n > 1) notification.body += "\n";
        // Translators: %1 is a reminder's name, %2 when it falls due ("(Today: 24/12/2026)").
        notification.body += htmlText(
            fillText(translate("notification", "%1: %2"), {name(e), cp1252ToUtf8(fallsDueText(e, locale))}));
    }
    if (due.count() > notificationLines)
        notification.body +=
            "\n" + countText("notification", "and %1 more", "and %1 more", count - notificationLines);
    return notification;
}

}  // namespace quillory
