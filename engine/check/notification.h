// The desktop notification of a check that found reminders due.
#pragma once

#include "engine/check/duelist.h"
#include "engine/ports/notifier.h"

namespace quillory {

class LocaleFormats;

// Summary: the single reminder's name, or "N reminders due". Body: "name: falls-due text" per
// entry in the list's order, with &, < and > escaped (the body may hold markup). Critical when a
// reminder that must be dealt with is due today or overdue. due holds at least one entry.
DesktopNotification dueNotification(const DueList& due, const ReminderTable& table,
                                    const LocaleFormats& locale);

}  // namespace quillory
