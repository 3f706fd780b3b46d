// The reminder most tests start from: enabled, with a name, a start date, a
// period and days of notice, every other field zero.
#pragma once

#include <cstdint>
#include <string>

#include "engine/record/reminder.h"

namespace quillory::testing {

inline Reminder enabledReminder(const std::string& name, double date, Period kind, int noticeDays = 0) {
    Reminder r{};
    setFieldText(r.name, name);
    r.date = date;
    r.period = static_cast<std::uint8_t>(kind);
    r.noticeDays = noticeDays;
    r.enabled = 1;
    return r;
}

}  // namespace quillory::testing
