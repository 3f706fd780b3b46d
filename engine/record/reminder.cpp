#include "engine/record/reminder.h"

#include <algorithm>
#include <cstring>

#include "engine/language/translation.h"
#include "engine/record/text.h"

namespace quillory {

void ReminderTable::setMaxId(int i) {
    maxId_ = maxId_ < 65535 ? static_cast<std::uint16_t>(maxId_ + 1) : 0;
    (*this)[i].id = maxId_;
}

void ReminderTable::raiseMaxId() {
    for (const Reminder& r : *this)
        if (r.id != 65535 && r.id > maxId_) maxId_ = r.id;
}

bool ReminderTable::append(const Reminder& r) {
    if (isFull()) return false;
    ++numReminders_;
    (*this)[numReminders_] = r;
    return true;
}

void ReminderTable::remove(int k) {
    assert(k >= 1 && k <= numReminders_);
    // Record 1's alarm byte is the program's "Alarm bell" option, not a property of that reminder:
    // it stays at place 1 when the first reminder goes, instead of taking the second one's byte.
    if (k == 1 && numReminders_ > 1) reminders_[2].alarm = reminders_[1].alarm;
    std::copy(reminders_.begin() + k + 1, reminders_.begin() + numReminders_ + 1, reminders_.begin() + k);
    --numReminders_;
}

Reminder sampleReminder() {
    Reminder r;
    std::memset(&r, 0, sizeof r);
    // The first run's example reminder, named in the user's language.
    setFieldText(r.name, utf8ToCp1252(translate("new data file", "Christmas")));
    r.date = 37980.0;  // 25 December 2003
    r.period = static_cast<std::uint8_t>(Period::Yearly);
    r.noticeDays = 9;
    r.enabled = 1;
    r.alarm = 1;
    return r;
}

}  // namespace quillory
