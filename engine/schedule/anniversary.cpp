#include "engine/schedule/anniversary.h"

#include "engine/language/translation.h"
#include "engine/record/dates.h"
#include "engine/record/text.h"

namespace quillory {

namespace {

// Whether the name holds the English word or the word of the user's language (both in capitals), in any case.
bool nameContains(std::string_view name, std::string_view english, const char* translated) {
    const std::string upper = upperCaseCp1252(name);
    if (upper.find(english) != std::string::npos) return true;
    const std::string word = upperCaseCp1252(utf8ToCp1252(translated));
    return !word.empty() && upper.find(word) != std::string::npos;
}

int yearOf(double date) {
    return civilOfDay(wholeDay(date)).year;
}

}  // namespace

bool isBirthdayName(std::string_view name) {
    // Translators: the word that marks a reminder's name as a birthday in your language, besides the
    // English "BIRTHDAY", in capitals; a name holding it in any case, also inside a longer word, counts.
    return nameContains(name, "BIRTHDAY", translate("reminder name", "BIRTHDAY"));
}

bool isAnniversaryName(std::string_view name) {
    // Translators: the word that marks a reminder's name as an anniversary in your language, besides the
    // English "ANNIVERSARY", in capitals, as for "BIRTHDAY" (which is asked first).
    return nameContains(name, "ANNIVERSARY", translate("reminder name", "ANNIVERSARY"));
}

std::string checkBirthday(const Reminder& r, double timeOfTheBirthday) {
    if (!isBirthdayName(fieldText(r.name))) return {};
    // Years only: the age reached in the year of the occurrence.
    const int age = yearOf(timeOfTheBirthday) - yearOf(r.date);
    if (age < 0 || age >= 150) return {};
    return ageText(age).bytes();
}

std::string checkAnniversary(const Reminder& r, double occurrence) {
    if (!isAnniversaryName(fieldText(r.name))) return {};
    const int n = yearOf(occurrence) - yearOf(r.date);
    if (n > 150) return {};
    return anniversaryText(n).bytes();
}

Cp1252Text ageText(int age) {
    return fillCp1252(translatePlural("pop-up", "(Age %1)", "(Age %1)", static_cast<unsigned long>(age)),
                      {std::to_string(age)});
}

Cp1252Text anniversaryText(int n) {
    // English picks the ordinal's suffix by the number's last digits; a language that writes its ordinals
    // otherwise translates all four alike ("%1." in German), and the first on its own ("1er" in French).
    const char* text = nullptr;
    const std::string suffix = ordinalSuffix(n);
    if (n == 1) {
        text = translate("pop-up", "(1st anniversary)");
    } else if (suffix == "st") {
        // Translators: %1 is the number of years, a number ending in 1 (but not 11) in English.
        // xgettext:no-c-format
        text = translate("pop-up", "(%1st anniversary)");
    } else if (suffix == "nd") {
        // Translators: %1 is the number of years, a number ending in 2 (but not 12) in English.
        // xgettext:no-c-format
        text = translate("pop-up", "(%1nd anniversary)");
    } else if (suffix == "rd") {
        // Translators: %1 is the number of years, a number ending in 3 (but not 13) in English.
        // xgettext:no-c-format
        text = translate("pop-up", "(%1rd anniversary)");
    } else {
        // Translators: %1 is the number of years (any other number in English, 0 too).
        // xgettext:no-c-format
        text = translate("pop-up", "(%1th anniversary)");
    }
    return fillCp1252(text, {std::to_string(n)});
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
