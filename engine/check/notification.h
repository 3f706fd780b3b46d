// The desktop notification of a check that found reminders due.
#pragma once

#include "engine/check/duelist.h"
#include "engine/ports/notifier.h"

namespace quillory {

class LocaleFormats;

// A notification server draws every line of the body: beyond these the body says how many more.
inline constexpr int notificationLines = 10;

// Summary: the single reminder's name, or "N reminders due". Body: "name: falls-due text" per
// entry in the list's order, the first notificationLines of them, then "and N more" for the rest;
// &, < and > escaped (the body may hold markup). Critical when any reminder that must be dealt with
// is due today or overdue, listed in the body or not. due holds at least one entry.
DesktopNotification dueNotification(const DueList& due, const ReminderTable& table,
                                    const LocaleFormats& locale);

}  // namespace quillory
