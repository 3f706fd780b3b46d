#include "engine/check/notification.h"

#include <cassert>

#include "engine/check/popuptexts.h"
#include "engine/record/text.h"

namespace quillory {

DesktopNotification dueNotification(const DueList& due, const ReminderTable& table,
                                    const LocaleFormats& locale) {
    assert(due.count() > 0);
    DesktopNotification notification;
    const auto name = [&](const DueEntry& e) { return cp1252ToUtf8(fieldText(table[e.item].name)); };
    notification.summary =
        due.count() == 1 ? name(due.entry(1)) : std::to_string(due.count()) + " reminders due";
    for (int n = 1; n <= due.count(); ++n) {
        const DueEntry& e = due.entry(n);
        if (e.forceDealWith != 0 && e.days <= 0) notification.critical = true;
        if (n > notificationLines) continue;
        if (n > 1) notification.body += "\n";
        notification.body += htmlText(name(e) + ": " + cp1252ToUtf8(fallsDueText(e, locale)));
    }
    if (due.count() > notificationLines)
        notification.body += "\nand " + std::to_string(due.count() - notificationLines) + " more";
    return notification;
}

}  // namespace quillory
