// The recurrence kinds, each described once: the byte the data file stores, how its days are laid
// out, how far one answer of its rule holds, its captions in the editor's list and its description.
// The rule, the look-ahead, the texts and the iCalendar export and import all read this table, so a
// new kind is an enumerator and a row here (plus a shape's logic when no existing shape fits it);
// every switch over KindShape has no default, so the compiler names each place a new shape needs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/language/translation.h"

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
    // The editor's list before a date is chosen.
    CatalogueText caption;
    // What the export and the report write, "%1" standing for the start's weekday name and "%2" for its
    // month name. Most end in one blank, as they have always been written.
    CatalogueText description;
    // The kinds laid out by a weekday: the editor's caption once a date is chosen, "%1" standing for its
    // weekday name and "%2" for its month name; no text for the other kinds.
    CatalogueText datedCaption{};
};

// One row per kind, in the order of the stored byte.
inline constexpr std::array periodKinds{
    KindDescriptor{Period::OnceOnly, KindShape::OnceOnly, 1, AnswerReach::Series,
                   catalogueText("editor", "Once-only"), catalogueText("report page", "Once only ")},
    KindDescriptor{Period::ThreeYearly, KindShape::EveryNYears, 3, AnswerReach::Series,
                   catalogueText("editor", "3-yearly"), catalogueText("report page", "Three yearly ")},
    KindDescriptor{Period::TwoYearly, KindShape::EveryNYears, 2, AnswerReach::Series,
                   catalogueText("editor", "2-yearly"), catalogueText("report page", "Two yearly ")},
    KindDescriptor{Period::Yearly, KindShape::Yearly, 1, AnswerReach::Year, catalogueText("editor", "Yearly"),
                   catalogueText("report page", "Yearly")},
    KindDescriptor{Period::TwiceYearly, KindShape::EveryNMonths, 6, AnswerReach::Series,
                   catalogueText("editor", "Twice-yearly"), catalogueText("report page", "Twice yearly ")},
    KindDescriptor{Period::Quarterly, KindShape::EveryNMonths, 3, AnswerReach::Series,
                   catalogueText("editor", "Quarterly (every 3 months)"),
                   catalogueText("report page", "Quarterly ")},
    KindDescriptor{Period::Bimonthly, KindShape::EveryNMonths, 2, AnswerReach::Series,
                   catalogueText("editor", "Bimonthly (every 2 months)"),
                   catalogueText("report page", "Bimonthly ")},
    KindDescriptor{Period::Monthly, KindShape::Monthly, 1, AnswerReach::Month,
                   catalogueText("editor", "Monthly"), catalogueText("report page", "Monthly ")},
    KindDescriptor{Period::EveryFourWeeks, KindShape::EveryNWeeks, 4, AnswerReach::Series,
                   catalogueText("editor", "Every four weeks"),
                   catalogueText("report page", "Every four weeks ")},
    KindDescriptor{Period::EveryThreeWeeks, KindShape::EveryNWeeks, 3, AnswerReach::Series,
                   catalogueText("editor", "Every three weeks"),
                   catalogueText("report page", "Every three weeks ")},
    KindDescriptor{Period::Fortnightly, KindShape::EveryNWeeks, 2, AnswerReach::Series,
                   catalogueText("editor", "Fortnightly (every 2 weeks)"),
                   catalogueText("report page", "Fortnightly ")},
    KindDescriptor{Period::Weekly, KindShape::EveryNWeeks, 1, AnswerReach::Series,
                   catalogueText("editor", "Weekly"), catalogueText("report page", "Weekly ")},
    KindDescriptor{Period::Daily, KindShape::Daily, 1, AnswerReach::OneDay, catalogueText("editor", "Daily"),
                   catalogueText("report page", "Daily ")},
    KindDescriptor{Period::FirstWeekdayEachMonth, KindShape::NthWeekdayEachMonth, 1, AnswerReach::Month,
                   catalogueText("editor", "1st weekday each month"),
                   // Translators: here and in the texts like it "%1" is a weekday's name and "%2" a month's
                   // name, as the locale writes them.
                   catalogueText("report page", "First %1 each month"),
                   // Translators: here and in the captions like it "%1" is a weekday's name and "%2" a
                   // month's name, as the locale writes them ("1st Monday each June": the first Monday of
                   // June, each year).
                   catalogueText("editor", "1st %1 each month")},
    KindDescriptor{Period::SecondWeekdayEachMonth, KindShape::NthWeekdayEachMonth, 2, AnswerReach::Month,
                   catalogueText("editor", "2nd weekday each month"),
                   catalogueText("report page", "Second %1 each month"),
                   catalogueText("editor", "2nd %1 each month")},
    KindDescriptor{Period::ThirdWeekdayEachMonth, KindShape::NthWeekdayEachMonth, 3, AnswerReach::Month,
                   catalogueText("editor", "3rd weekday each month"),
                   catalogueText("report page", "Third %1 each month"),
                   catalogueText("editor", "3rd %1 each month")},
    KindDescriptor{Period::FourthWeekdayEachMonth, KindShape::NthWeekdayEachMonth, 4, AnswerReach::Month,
                   catalogueText("editor", "4th weekday each month"),
                   catalogueText("report page", "Fourth %1 each month"),
                   catalogueText("editor", "4th %1 each month")},
    KindDescriptor{Period::FirstWeekdayInMonth, KindShape::NthWeekdayInMonth, 1, AnswerReach::Year,
                   catalogueText("editor", "1st weekday each month"),
                   catalogueText("report page", "First %1 each %2"),
                   catalogueText("editor", "1st %1 each %2")},
    KindDescriptor{Period::SecondWeekdayInMonth, KindShape::NthWeekdayInMonth, 2, AnswerReach::Year,
                   catalogueText("editor", "2nd weekday each month"),
                   catalogueText("report page", "Second %1 each %2"),
                   catalogueText("editor", "2nd %1 each %2")},
    KindDescriptor{Period::ThirdWeekdayInMonth, KindShape::NthWeekdayInMonth, 3, AnswerReach::Year,
                   catalogueText("editor", "3rd weekday each month"),
                   catalogueText("report page", "Third %1 each %2"),
                   catalogueText("editor", "3rd %1 each %2")},
    KindDescriptor{Period::FourthWeekdayInMonth, KindShape::NthWeekdayInMonth, 4, AnswerReach::Year,
                   catalogueText("editor", "4th weekday each month"),
                   catalogueText("report page", "Fourth %1 each %2"),
                   catalogueText("editor", "4th %1 each %2")},
    KindDescriptor{Period::EveryTwoDays, KindShape::EveryNDays, 2, AnswerReach::Series,
                   catalogueText("editor", "Every two days"), catalogueText("report page", "Every two days")},
    KindDescriptor{Period::EveryThreeDays, KindShape::EveryNDays, 3, AnswerReach::Series,
                   catalogueText("editor", "Every three days"),
                   catalogueText("report page", "Every three days")},
    KindDescriptor{Period::EveryFourDays, KindShape::EveryNDays, 4, AnswerReach::Series,
                   catalogueText("editor", "Every four days"),
                   catalogueText("report page", "Every four days")},
    KindDescriptor{Period::EveryFiveDays, KindShape::EveryNDays, 5, AnswerReach::Series,
                   catalogueText("editor", "Every five days"),
                   catalogueText("report page", "Every five days")},
    KindDescriptor{Period::EverySixDays, KindShape::EveryNDays, 6, AnswerReach::Series,
                   catalogueText("editor", "Every six days"), catalogueText("report page", "Every six days")},
    KindDescriptor{Period::LastDayNameEachMonth, KindShape::LastWeekdayEachMonth, 1, AnswerReach::Month,
                   catalogueText("editor", "Last X of each month"),
                   catalogueText("report page", "Last %1 each month"),
                   catalogueText("editor", "Last %1 each month")},
    KindDescriptor{Period::LastDayNameInMonth, KindShape::LastWeekdayInMonth, 1, AnswerReach::Year,
                   catalogueText("editor", "Last X of each Y"),
                   catalogueText("report page", "Last %1 every %2"),
                   catalogueText("editor", "Last %1 every %2")},
    KindDescriptor{Period::EveryFourMonths, KindShape::EveryNMonths, 4, AnswerReach::Series,
                   catalogueText("editor", "Every four months"),
                   catalogueText("report page", "Every four months")},
};

// Each row sits at the index of its stored byte.
constexpr bool rowsInByteOrder() {
    for (std::size_t k = 0; k < periodKinds.size(); ++k)
        if (static_cast<std::size_t>(periodKinds[k].period) != k) return false;
    return true;
}
static_assert(rowsInByteOrder(), "periodKinds has one row per Period, in the order of the stored byte");

constexpr bool hasText(CatalogueText text) {
    return text.text != nullptr && text.text[0] != '\0';
}

// The importer names a kind by its shape and step, and every kind has texts of its own (a dated caption
// when it is laid out by a weekday).
constexpr bool rowsDistinctAndNamed() {
    for (std::size_t k = 0; k < periodKinds.size(); ++k) {
        const KindDescriptor& row = periodKinds[k];
        const bool byWeekday =
            row.shape == KindShape::NthWeekdayEachMonth || row.shape == KindShape::NthWeekdayInMonth ||
            row.shape == KindShape::LastWeekdayEachMonth || row.shape == KindShape::LastWeekdayInMonth;
        if (!hasText(row.caption) || !hasText(row.description) || hasText(row.datedCaption) != byWeekday ||
            row.step < 1)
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
