#include "engine/record/reminder.h"

#include <algorithm>
#include <cstring>

namespace quillory {

void ReminderTable::setMaxId(int i) {
    maxId = maxId < 65535 ? static_cast<std::uint16_t>(maxId + 1) : 0;
    (*this)[i].id = maxId;
}

void ReminderTable::raiseMaxId() {
    for (int i = 1; i <= numReminders; ++i) {
        const std::uint16_t id = (*this)[i].id;
        if (id != 65535 && id > maxId) maxId = id;
    }
}

bool ReminderTable::append(const Reminder& r) {
    if (numReminders >= maxReminders) return false;
    ++numReminders;
    (*this)[numReminders] = r;
    return true;
}

void ReminderTable::remove(int k) {
    assert(k >= 1 && k <= numReminders);
    // Record 1's alarm byte is the program's "Alarm bell" option, not a property of that reminder:
    // it stays at place 1 when the first reminder goes, instead of taking the second one's byte.
    if (k == 1 && numReminders > 1) reminders[2].alarm = reminders[1].alarm;
    std::copy(reminders.begin() + k + 1, reminders.begin() + numReminders + 1, reminders.begin() + k);
    --numReminders;
}

Reminder sampleReminder() {
    Reminder r;
    std::memset(&r, 0, sizeof r);
    setFieldText(r.name, "Christmas");
    r.date = 37980.0;  // 25 December 2003
    r.period = static_cast<std::uint8_t>(Period::Yearly);
    r.noticeDays = 9;
    r.enabled = 1;
    r.alarm = 1;
    return r;
}

}  // namespace quillory
