#include "engine/schedule/anniversary.h"

#include "engine/record/dates.h"
#include "engine/record/text.h"

namespace quillory {

namespace {

bool namecontains(const treminder& r, std::string_view word) {
    return uppercaseascii(fieldtext(r.name)).find(word) != std::string::npos;
}

int yearof(double date) {
    return civilofday(wholeday(date)).year;
}

}  // namespace

std::string checkbirthday(const treminder& r, double timeofthebirthday) {
    if (!namecontains(r, "BIRTHDAY")) return {};
    // Years only: the age reached in the year of the occurrence.
    const int age = yearof(timeofthebirthday) - yearof(r.date);
    if (age < 0 || age >= 150) return {};
    return "(Age " + std::to_string(age) + ")";
}

std::string checkanniversary(const treminder& r, double today) {
    if (!namecontains(r, "ANNIVERSARY")) return {};
    const int n = yearof(today) - yearof(r.date);
    if (n > 150) return {};
    return "(" + std::to_string(n) + ordinalsuffix(n) + " anniversary)";
}

std::string occasionnote(const treminder& r, double duedate, double today) {
    std::string note = checkbirthday(r, duedate);
    if (note.empty()) note = checkanniversary(r, today);
    return note;
}

std::string ordinalsuffix(int value) {
    if (value == 11 || value == 12 || value == 13) return "th";
    switch (value % 10) {  // negative values leave a remainder of 0 or below: "th"
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
    }
}

bool isblank(std::string_view s) {
    return s.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace quillory
