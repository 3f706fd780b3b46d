// The recurrence kinds, each described once: the byte the data file stores, how its days are laid
// out, how far one answer of its rule holds, its caption in the editor's list and its description.
// The rule, the look-ahead, the texts and the iCalendar export and import all read this table, so a
// new kind is an enumerator and a row here (plus a shape's logic when no existing shape fits it);
// every switch over KindShape has no default, so the compiler names each place a new shape needs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quillory {

// The stored byte of a reminder's kind; the values are the data file's and never change.
enum class Period : std::uint8_t {
    OnceOnly = 0,
    ThreeYearly,
    TwoYearly,
    Yearly,
    TwiceYearly,
    Quarterly,
    Bimonthly,
    Monthly,
    EveryFourWeeks,
    EveryThreeWeeks,
    Fortnightly,
    Weekly,
    Daily,
    FirstWeekdayEachMonth,
    SecondWeekdayEachMonth,
    ThirdWeekdayEachMonth,
    FourthWeekdayEachMonth,
    FirstWeekdayInMonth,
    SecondWeekdayInMonth,
    ThirdWeekdayInMonth,
    FourthWeekdayInMonth,
    EveryTwoDays,
    EveryThreeDays,
    EveryFourDays,
    EveryFiveDays,
    EverySixDays,
    LastDayNameEachMonth,
    LastDayNameInMonth,
    EveryFourMonths,
};

// How a kind's days are laid out; a row's step counts the shape's unit (years, months, weeks, days,
// or the n of an n-th weekday) and is 1 where the shape has none.
enum class KindShape : std::uint8_t {
    OnceOnly,
    Yearly,        // the day each year, judged by the year of the day asked
    EveryNYears,   // counted from the start
    EveryNMonths,  // counted from the start
    Monthly,       // the day each month, judged by the month of the day asked
    EveryNWeeks,   // counted from the start
    Daily,
    EveryNDays,            // counted from the start
    NthWeekdayEachMonth,   // the n-th weekday of the start's weekday, each month
    NthWeekdayInMonth,     // the same in the start's month each year
    LastWeekdayEachMonth,  // the last weekday of the start's weekday, each month
    LastWeekdayInMonth,    // the same in the start's month each year
};

// What the rule's answer about a reminder tells of the days after the one asked about. An answer names
// the first occurrence on or after that day; asked on any day before it, the rule names it again (or,
// for the kinds that look at the month or year of the day asked, the occurrence of that month or year,
// which is not the day itself either), so nothing falls due on its own day in between. An answer with no
// occurrence still to come (a once-only day gone by, 29 February in a common year, a monthly day the
// month lacks) holds for good in the series kinds, which count from the start alone, and for the rest
// of the month or year in the others.
enum class AnswerReach : std::uint8_t { OneDay, Month, Year, Series };

struct KindDescriptor {
    Period period;
    KindShape shape;
    int step;
    AnswerReach reach;
    // The editor's list as it ships; "***" is the placeholder the list turns into the first weekday entry.
    std::string_view caption;
    // What the export and the report write, "%d" standing for the start's weekday name and "%m" for its
    // month name. Most end in one blank, as they have always been written.
    std::string_view description;
};

// One row per kind, in the order of the stored byte.
inline constexpr std::array periodKinds{
    KindDescriptor{Period::OnceOnly, KindShape::OnceOnly, 1, AnswerReach::Series, "Once-only", "Once only "},
    KindDescriptor{Period::ThreeYearly, KindShape::EveryNYears, 3, AnswerReach::Series, "3-yearly",
                   "Three yearly "},
    KindDescriptor{Period::TwoYearly, KindShape::EveryNYears, 2, AnswerReach::Series, "2-yearly",
                   "Two yearly "},
    KindDescriptor{Period::Yearly, KindShape::Yearly, 1, AnswerReach::Year, "Yearly", "Yearly"},
    KindDescriptor{Period::TwiceYearly, KindShape::EveryNMonths, 6, AnswerReach::Series, "Twice-yearly",
                   "Twice yearly "},
    KindDescriptor{Period::Quarterly, KindShape::EveryNMonths, 3, AnswerReach::Series,
                   "Quarterly (every 3 months)", "Quarterly "},
    KindDescriptor{Period::Bimonthly, KindShape::EveryNMonths, 2, AnswerReach::Series,
                   "Bimonthly (every 2 months)", "Bimonthly "},
    KindDescriptor{Period::Monthly, KindShape::Monthly, 1, AnswerReach::Month, "Monthly", "Monthly "},
    KindDescriptor{Period::EveryFourWeeks, KindShape::EveryNWeeks, 4, AnswerReach::Series, "Every four weeks",
                   "Every four weeks "},
    KindDescriptor{Period::EveryThreeWeeks, KindShape::EveryNWeeks, 3, AnswerReach::Series,
                   "Every three weeks", "Every three weeks "},
    KindDescriptor{Period::Fortnightly, KindShape::EveryNWeeks, 2, AnswerReach::Series,
                   "Fortnightly (every 2 weeks)", "Fortnightly "},
    KindDescriptor{Period::Weekly, KindShape::EveryNWeeks, 1, AnswerReach::Series, "Weekly", "Weekly "},
    KindDescriptor{Period::Daily, KindShape::Daily, 1, AnswerReach::OneDay, "Daily", "Daily "},
    KindDescriptor{Period::FirstWeekdayEachMonth, KindShape::NthWeekdayEachMonth, 1, AnswerReach::Month,
                   "***", "First %d each month"},
    KindDescriptor{Period::SecondWeekdayEachMonth, KindShape::NthWeekdayEachMonth, 2, AnswerReach::Month,
                   "2nd weekday each month", "Second %d each month"},
    KindDescriptor{Period::ThirdWeekdayEachMonth, KindShape::NthWeekdayEachMonth, 3, AnswerReach::Month,
                   "3rd weekday each month", "Third %d each month"},
    KindDescriptor{Period::FourthWeekdayEachMonth, KindShape::NthWeekdayEachMonth, 4, AnswerReach::Month,
                   "4th weekday each month", "Fourth %d each month"},
    KindDescriptor{Period::FirstWeekdayInMonth, KindShape::NthWeekdayInMonth, 1, AnswerReach::Year,
                   "1st weekday each month", "First %d each %m"},
    KindDescriptor{Period::SecondWeekdayInMonth, KindShape::NthWeekdayInMonth, 2, AnswerReach::Year,
                   "2nd weekday each month", "Second %d each %m"},
    KindDescriptor{Period::ThirdWeekdayInMonth, KindShape::NthWeekdayInMonth, 3, AnswerReach::Year,
                   "3rd weekday each month", "Third %d each %m"},
    KindDescriptor{Period::FourthWeekdayInMonth, KindShape::NthWeekdayInMonth, 4, AnswerReach::Year,
                   "4th weekday each month", "Fourth %d each %m"},
    KindDescriptor{Period::EveryTwoDays, KindShape::EveryNDays, 2, AnswerReach::Series, "Every two days",
                   "Every two days"},
    KindDescriptor{Period::EveryThreeDays, KindShape::EveryNDays, 3, AnswerReach::Series, "Every three days",
                   "Every three days"},
    KindDescriptor{Period::EveryFourDays, KindShape::EveryNDays, 4, AnswerReach::Series, "Every four days",
                   "Every four days"},
    KindDescriptor{Period::EveryFiveDays, KindShape::EveryNDays, 5, AnswerReach::Series, "Every five days",
                   "Every five days"},
    KindDescriptor{Period::EverySixDays, KindShape::EveryNDays, 6, AnswerReach::Series, "Every six days",
                   "Every six days"},
    KindDescriptor{Period::LastDayNameEachMonth, KindShape::LastWeekdayEachMonth, 1, AnswerReach::Month,
                   "Last X of each month", "Last %d each month"},
    KindDescriptor{Period::LastDayNameInMonth, KindShape::LastWeekdayInMonth, 1, AnswerReach::Year,
                   "Last X of each Y", "Last %d every %m"},
    KindDescriptor{Period::EveryFourMonths, KindShape::EveryNMonths, 4, AnswerReach::Series,
                   "Every four months", "Every four months"},
};

// Each row sits at the index of its stored byte.
constexpr bool rowsInByteOrder() {
    for (std::size_t k = 0; k < periodKinds.size(); ++k)
        if (static_cast<std::size_t>(periodKinds[k].period) != k) return false;
    return true;
}
static_assert(rowsInByteOrder(), "periodKinds has one row per Period, in the order of the stored byte");

// The importer names a kind by its shape and step, and every kind has texts of its own.
constexpr bool rowsDistinctAndNamed() {
    for (std::size_t k = 0; k < periodKinds.size(); ++k) {
        if (periodKinds[k].caption.empty() || periodKinds[k].description.empty() || periodKinds[k].step < 1)
            return false;
        for (std::size_t j = 0; j < k; ++j)
            if (periodKinds[j].shape == periodKinds[k].shape && periodKinds[j].step == periodKinds[k].step)
                return false;
    }
    return true;
}
static_assert(rowsDistinctAndNamed(), "each kind has its own shape and step, a caption and a description");

constexpr const KindDescriptor& kindOf(Period kind) {
    return periodKinds[static_cast<std::size_t>(kind)];
}

// The kind of that shape and step, or nothing when no kind has it.
constexpr std::optional<Period> kindWith(KindShape shape, int step) {
    for (const KindDescriptor& row : periodKinds)
        if (row.shape == shape && row.step == step) return row.period;
    return std::nullopt;
}

}  // namespace quillory
