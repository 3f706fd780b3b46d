// What the iCalendar export and import share: libical's objects owned by smart
// pointers, day numbers as all-day values, and the expansion of a recurrence rule.
// Only the two .cpp files of this folder include it: libical stays out of the
// headers the rest of the program sees.
#pragma once

#include <libical/ical.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillory::ical {

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// A string libical allocated for the caller (the *_r functions).
inline std::string takeString(char* text) {
    std::string s = text ? text : "";
    icalmemory_free_buffer(text);
    return s;
}

// The day as an all-day value (VALUE=DATE).
icaltimetype dayValue(int day);
// The day of a date or date-time value as written (a time of day is cut off).
int dayOfValue(const icaltimetype& t);

// The days from from up to (not including) until on which rule, started on the day dtstart,
// falls: libical's own iterator. DTSTART counts as the first of them. No more than limit days are given.
std::vector<int> expandRule(const icalrecurrencetype& rule, int dtstart, int from, int until,
                            std::size_t limit = SIZE_MAX);

// The weekday as RRULE's BYDAY writes it; weekday 1 = Sunday .. 7 = Saturday.
const char* weekdayCode(int weekday);

}  // namespace quillory::ical
