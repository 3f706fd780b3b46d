#include "engine/schedule/anniversary.h"

#include "engine/record/dates.h"
#include "engine/record/text.h"

namespace quillory {

namespace {

bool nameContains(const Reminder& r, std::string_view word) {
    return upperCaseAscii(fieldText(r.name)).find(word) != std::string::npos;
}

int yearOf(double date) {
    return civilOfDay(wholeDay(date)).year;
}

}  // namespace

std::string checkBirthday(const Reminder& r, double timeOfTheBirthday) {
    if (!nameContains(r, "BIRTHDAY")) return {};
    // Years only: the age reached in the year of the occurrence.
    const int age = yearOf(timeOfTheBirthday) - yearOf(r.date);
    if (age < 0 || age >= 150) return {};
    return "(Age " + std::to_string(age) + ")";
}

std::string checkAnniversary(const Reminder& r, double occurrence) {
    if (!nameContains(r, "ANNIVERSARY")) return {};
    const int n = yearOf(occurrence) - yearOf(r.date);
    if (n > 150) return {};
    return "(" + std::to_string(n) + ordinalSuffix(n) + " anniversary)";
}

std::string occasionNote(const Reminder& r, double dueDate) {
    std::string note = checkBirthday(r, dueDate);
    if (note.empty()) note = checkAnniversary(r, dueDate);
    return note;
}

std::string ordinalSuffix(int value) {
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

bool isBlank(std::string_view s) {
    return s.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace quillory
