#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/record/dates.h"
#include "engine/record/simplelocale.h"
#include "engine/schedule/anniversary.h"
#include "engine/schedule/duerule.h"
#include "engine/schedule/nextdate.h"
#include "engine/schedule/periodtext.h"
#include "support/reminder_builder.h"

namespace quillory {
namespace {

constexpr int day(int y, int m, int d) {
    return dayNumber(y, m, d);
}

Reminder named(const std::string& name, int date, Period kind = Period::Yearly) {
    return testing::enabledReminder(name, date, kind);
}

TEST(Birthdays, AgeInTheYearOfTheOccurrenceShown) {
    EXPECT_EQ(checkBirthday(named("Dad's birthday", day(1950, 5, 12)), day(2025, 5, 12)), "(Age 75)");
    EXPECT_EQ(checkBirthday(named("MumsBirthday", day(2025, 5, 11)), day(2025, 5, 10) + 0.5), "(Age 0)");
    EXPECT_EQ(checkBirthday(named("BIRTHDAY party", day(1876, 1, 1)), day(2025, 1, 1)), "(Age 149)");
    EXPECT_EQ(checkBirthday(named("Birthdays", day(1875, 1, 1)), day(2025, 1, 1)), "");   // 150
    EXPECT_EQ(checkBirthday(named("birthday", day(2026, 1, 1)), day(2025, 12, 31)), "");  // ahead
    EXPECT_EQ(checkBirthday(named("Bday", day(1950, 5, 12)), day(2025, 5, 12)), "");
}

TEST(Anniversaries, CountToTheOccurrencesYearWithItsSuffix) {
    const double occurrence = day(2024, 3, 1);
    const std::pair<int, const char*> cases[] = {
        {1999, "(25th anniversary)"},
        {2013, "(11th anniversary)"},
        {2012, "(12th anniversary)"},
        {2003, "(21st anniversary)"},
        {2002, "(22nd anniversary)"},
        {1874, "(150th anniversary)"},
        {1873, ""},
        {2024, "(0th anniversary)"},
        {2026, "(-2th anniversary)"},
    };
    for (const auto& [year, text] : cases)
        EXPECT_EQ(checkAnniversary(named("Wedding Anniversary", day(year, 6, 10)), occurrence), text) << year;
    EXPECT_EQ(checkAnniversary(named("Wedding", day(2000, 1, 2)), occurrence), "");
}

TEST(Anniversaries, ThePopUpsNoteCountsToTheOccurrenceDue) {
    // Due on 3 January 2025, shown from late December 2024: the 25th, not the 24th.
    const Reminder wedding = named("Wedding anniversary", day(2000, 1, 3));
    EXPECT_EQ(occasionNote(wedding, day(2025, 1, 3)), "(25th anniversary)");
    // An overdue one keeps the year it fell due in.
    EXPECT_EQ(occasionNote(wedding, day(2024, 1, 3)), "(24th anniversary)");
    // A birthday anniversary is a birthday.
    EXPECT_EQ(occasionNote(named("Birthday anniversary", day(2000, 1, 3)), day(2025, 1, 3)), "(Age 25)");
}

TEST(Anniversaries, OrdinalSuffixes) {
    const std::pair<int, const char*> cases[] = {
        {1, "st"},   {2, "nd"},   {3, "rd"},   {4, "th"},  {11, "th"},  {12, "th"},
        {13, "th"},  {21, "st"},  {22, "nd"},  {23, "rd"}, {100, "th"}, {101, "st"},
        {111, "st"}, {112, "nd"}, {113, "rd"}, {0, "th"},  {-1, "th"},  {-21, "th"}};
    for (const auto& [value, suffix] : cases) EXPECT_EQ(ordinalSuffix(value), suffix) << value;
}

TEST(Anniversaries, BlankMeansSpacesOnly) {
    EXPECT_TRUE(isBlank(""));
    EXPECT_TRUE(isBlank("   "));
    EXPECT_FALSE(isBlank(" x "));
    EXPECT_FALSE(isBlank("\t"));
}

TEST(PeriodTexts, DescriptionOfEveryValue) {
    const SimpleLocale locale;
    const int thursday = day(2025, 3, 20);  // the third Thursday of March
    const std::vector<std::string> expected = {"Once only ",
                                               "Three yearly ",
                                               "Two yearly ",
                                               "Yearly",
                                               "Twice yearly ",
                                               "Quarterly ",
                                               "Bimonthly ",
                                               "Monthly ",
                                               "Every four weeks ",
                                               "Every three weeks ",
                                               "Fortnightly ",
                                               "Weekly ",
                                               "Daily ",
                                               "First Thursday each month",
                                               "Second Thursday each month",
                                               "Third Thursday each month",
                                               "Fourth Thursday each month",
                                               "First Thursday each March",
                                               "Second Thursday each March",
                                               "Third Thursday each March",
                                               "Fourth Thursday each March",
                                               "Every two days",
                                               "Every three days",
                                               "Every four days",
                                               "Every five days",
                                               "Every six days",
                                               "Last Thursday each month",
                                               "Last Thursday every March",
                                               "Every four months",
                                               ""};
    for (int value = 0; value < static_cast<int>(expected.size()); ++value) {
        Reminder r = named("x", thursday, Period::OnceOnly);
        r.period = static_cast<std::uint8_t>(value);
        EXPECT_EQ(periodDescription(r, locale), expected[static_cast<std::size_t>(value)]) << value;
    }
    SimpleLocale german = *namedLocale("de-DE");
    EXPECT_EQ(periodDescription(named("x", thursday, Period::LastDayNameInMonth), german),
              "Last " + german.dayName(5) + " every " + german.monthName(3));
}

TEST(PeriodTexts, ListFollowsTheEditorsDate) {
    const SimpleLocale locale;
    PeriodList list;
    ASSERT_EQ(list.captions.size(), static_cast<std::size_t>(maxPeriod + 1));
    EXPECT_EQ(list.captions[13], "1st weekday each month");

    changeWeekdayInList(list, day(2025, 6, 2), locale);  // a Monday in June
    const std::vector<std::string> monday = {
        "1st Monday each month", "2nd Monday each month", "3rd Monday each month", "4th Monday each month",
        "1st Monday each June",  "2nd Monday each June",  "3rd Monday each June",  "4th Monday each June"};
    EXPECT_EQ(std::vector<std::string>(list.captions.begin() + 13, list.captions.begin() + 21), monday);
    EXPECT_EQ(list.captions[26], "Last Monday each month");
    EXPECT_EQ(list.captions[27], "Last Monday every June");
    EXPECT_EQ(list.captions[25], "Every six days");
    EXPECT_EQ(list.captions[28], "Every four months");

    changeWeekdayInList(list, day(2025, 9, 17), locale);  // a Wednesday in September
    EXPECT_EQ(list.captions[13], "1st Wednesday each month");
    EXPECT_EQ(list.captions[20], "4th Wednesday each September");
    EXPECT_EQ(list.captions[27], "Last Wednesday every September");
    EXPECT_EQ(list.captions[12], "Daily");
}

TEST(SpanText, WeeksThenYears) {
    const SimpleLocale locale;
    const std::pair<int, const char*> cases[] = {
        {6, ""},
        {-3, ""},
        {7, " = 1 wk"},
        {8, " = 1.1 wks"},
        {10, " = 1.4 wks"},
        {14, " = 2 wks"},
        {364, " = 52 wks"},
        {365, " = 1 yr"},
        {455, " = 1.2 yr"},
        {546, " = 1.5 yr"},
        {730, " = 2 yrs"},
        {3640, " = 10 yrs"},
    };
    for (const auto& [days, text] : cases) EXPECT_EQ(spanText(days, locale), text) << days;
    EXPECT_EQ(spanText(10, *namedLocale("de-DE")), " = 1,4 wks");
}

class MainWindowTexts : public ::testing::Test {
protected:
    int add(Reminder r, int notice) {
        r.noticeDays = notice;
        table.append(r);
        return table.numReminders();
    }
    ReminderTable table;
    DueRule rule{table};
    SimpleLocale locale;
    const double now = day(2025, 6, 4) + 0.5;  // a Wednesday
};

TEST_F(MainWindowTexts, DueLabelCountsEnabledDueAndShownReminders) {
    const std::vector<int> none;
    EXPECT_EQ(reminderDueLabel(rule, none, now).caption, "- No reminders are current -");
    EXPECT_EQ(reminderDueLabel(rule, none, now).colour, DueLabelColour::Gray);

    const int a = add(named("a", day(2025, 6, 5), Period::OnceOnly), 3);
    EXPECT_EQ(reminderDueLabel(rule, std::vector{a}, now).caption, "- 1 reminder is current -");

    const int b = add(named("b", day(2025, 6, 6), Period::OnceOnly), 3);
    Reminder hidden = named("c", day(2025, 6, 4), Period::OnceOnly);
    hidden.hide = 1;
    const int c = add(hidden, 3);
    Reminder disabled = named("d", day(2025, 6, 4), Period::OnceOnly);
    disabled.enabled = 0;
    const int d = add(disabled, 3);
    Reminder dealt = named("e", day(2025, 6, 5), Period::OnceOnly);
    dealt.dealtWithDate = day(2025, 6, 3);  // marked for this occurrence
    const int e = add(dealt, 3);
    const int f = add(named("f", day(2025, 7, 5), Period::OnceOnly), 3);
    const DueLabel label = reminderDueLabel(rule, std::vector{b, c, a, d, e, f}, now);
    EXPECT_EQ(label.caption, "- 2 reminders are current -");
    EXPECT_EQ(label.colour, DueLabelColour::Green);
    // Settled as a check would: the due ones shown are pending now, the hidden and the dealt-with one not.
    for (const int shown : {a, b}) EXPECT_EQ(table[shown].pendingDealWith, 1) << shown;
    for (const int quiet : {c, d, e, f}) EXPECT_EQ(table[quiet].pendingDealWith, 0) << quiet;
}

TEST_F(MainWindowTexts, SelectedReminderMessage) {
    const int weekly = add(named("w", day(2025, 6, 5), Period::Weekly), 0);  // Thursdays
    EXPECT_EQ(selectedReminderMessage(rule, weekly, now, locale),
              "Next date for selected reminder is: Thursday 05/06/2025 (in 1 day)");
    const int nine = add(named("n", day(2025, 6, 13), Period::Weekly), 0);
    EXPECT_EQ(selectedReminderMessage(rule, nine, now, locale),
              "Next date for selected reminder is: Friday 13/06/2025 (in 9 days = 1.3 wks)");

    const int today = add(named("t", day(2025, 6, 4), Period::OnceOnly), 0);
    EXPECT_EQ(selectedReminderMessage(rule, today, now, locale),
              "Date for selected reminder is: Today 04/06/2025 (in 0 days)");
    const int yesterday = add(named("y", day(2025, 6, 3), Period::OnceOnly), 0);
    EXPECT_EQ(selectedReminderMessage(rule, yesterday, now, locale), "Date for selected reminder has past");
    EXPECT_EQ(nextDateReading(rule, yesterday, now).state, NextDate::State::Passed);

    Reminder forced = named("f", day(2025, 6, 3), Period::OnceOnly);
    forced.forceDealWith = 1;
    forced.pendingDealWith = 1;
    const int f = add(forced, 0);
    EXPECT_EQ(selectedReminderMessage(rule, f, now, locale),
              "Date for selected reminder has past (and needs to be be dealt with)");

    // Yearly from 29 February: the 29th in a leap year, the 28th in a common one, decided for the
    // year of the occurrence named, not for the year asked in.
    const int leap = add(named("l", day(2020, 2, 29)), 0);
    for (const auto& [asked, next] :
         {std::pair{day(2023, 3, 1), day(2024, 2, 29)}, std::pair{day(2023, 12, 31), day(2024, 2, 29)},
          std::pair{day(2024, 3, 1), day(2025, 2, 28)}, std::pair{day(2025, 2, 1), day(2025, 2, 28)}}) {
        const NextDate reading = nextDateReading(rule, leap, asked);
        EXPECT_EQ(reading.state, NextDate::State::Upcoming);
        EXPECT_EQ(reading.date, next) << asked;
    }

    table[weekly].enabled = 0;
    EXPECT_EQ(selectedReminderMessage(rule, weekly, now, locale), "Selected reminder is not enabled");
}

TEST_F(MainWindowTexts, StatusTextShortensOnlyTheBlanks) {
    EXPECT_EQ(statusPrefix(now, locale), "   Wednesday  ");
    const std::string full = statusText(now, "Message", locale);
    EXPECT_EQ(full, "   Wednesday  04/06/2025" + std::string(28, ' ') + "Message");
    const auto length = [](std::string_view s) { return static_cast<int>(s.size()); };
    EXPECT_EQ(fitStatusText(full, 1000, length), full);
    EXPECT_EQ(fitStatusText(full, static_cast<int>(full.size()) - 5, length),
              "   Wednesday  04/06/2025" + std::string(23, ' ') + "Message");
    EXPECT_EQ(fitStatusText(full, 3, length), "   Wednesday  04/06/2025Message");
}

}  // namespace
}  // namespace quillory
