#include "engine/record/reminder.h"

#include <algorithm>
#include <cstring>

namespace quillory {

void ReminderTable::setmaxid(int i) {
    maxid = maxid < 65535 ? static_cast<std::uint16_t>(maxid + 1) : 0;
    (*this)[i].id = maxid;
}

void ReminderTable::raisemaxid() {
    for (int i = 1; i <= numreminders; ++i) {
        const std::uint16_t id = (*this)[i].id;
        if (id != 65535 && id > maxid) maxid = id;
    }
}

bool ReminderTable::append(const treminder& r) {
    if (numreminders >= maxreminders) return false;
    ++numreminders;
    (*this)[numreminders] = r;
    return true;
}

void ReminderTable::remove(int k) {
    assert(k >= 1 && k <= numreminders);
    // Record 1's alarm byte is the program's "Alarm bell" option, not a property of that reminder:
    // it stays at place 1 when the first reminder goes, instead of taking the second one's byte.
    if (k == 1 && numreminders > 1) reminders[2].alarm = reminders[1].alarm;
    std::copy(reminders.begin() + k + 1, reminders.begin() + numreminders + 1, reminders.begin() + k);
    --numreminders;
}

treminder samplereminder() {
    treminder r;
    std::memset(&r, 0, sizeof r);
    setfieldtext(r.name, "Christmas");
    r.date = 37980.0;  // 25 December 2003
    r.period = static_cast<std::uint8_t>(tperiod::yearly);
    r.noticedays = 9;
    r.enabled = 1;
    r.alarm = 1;
    return r;
}

}  // namespace quillory
