#include "engine/ical/icalsupport.h"

#include "engine/record/dates.h"

namespace quillory::ical {

icaltimetype dayValue(int day) {
    const CivilDate c = civilOfDay(day);
    // Not icaltime_null_date(): it marks the time of day as -1, which throws libical's iterator off.
    icaltimetype t = icaltime_null_time();
    t.year = c.year;
    t.month = c.month;
    t.day = c.day;
    t.is_date = 1;
    return t;
}

int dayOfValue(const icaltimetype& t) {
    return dayNumber(t.year, t.month, t.day);
}

std::vector<int> expandRule(const icalrecurrencetype& rule, int dtstart, int from, int until,
                            std::size_t limit) {
    std::vector<int> days;
    icalrecur_iterator* iterator = icalrecur_iterator_new(rule, dayValue(dtstart));
    if (!iterator) return days;
    // Skipping ahead saves walking decades of a daily rule; a rule with COUNT cannot skip and walks.
    if (from > dtstart) icalrecur_iterator_set_start(iterator, dayValue(from));
    for (icaltimetype t = icalrecur_iterator_next(iterator); !icaltime_is_null_time(t);
         t = icalrecur_iterator_next(iterator)) {
        const int day = dayOfValue(t);
        if (day >= until) break;
        if (day >= from) days.push_back(day);
        if (days.size() >= limit) break;
    }
    icalrecur_iterator_free(iterator);
    return days;
}

const char* weekdayCode(int weekday) {
    static constexpr const char* codes[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
    return codes[(weekday + 6) % 7];
}

}  // namespace quillory::ical
