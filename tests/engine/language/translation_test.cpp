#include "engine/language/translation.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

TEST(FillText, PutsEachValueWhereItsNumberStands) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"%1 falls due in %2 days", "Rent falls due in 3 days"},
        {"in %2 days: %1", "in 3 days: Rent"},  // a translation's own order
        {"%1 and %1", "Rent and Rent"},
        {"100%% sure, %1", "100% sure, Rent"},
        {"%3 is not given, %9 neither", "%3 is not given, %9 neither"},
        {"a lone % stays, so does %x and a % at the end %",
         "a lone % stays, so does %x and a % at the end %"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(fillText(c.pattern, {"Rent", "3"}), c.expected) << c.pattern;
}

TEST(FillText, TakesNoValueForAValue) {
    // A value that holds "%2" is not filled again: names may hold anything.
    EXPECT_EQ(fillText("%1 in %2", {"50%2 off", "May"}), "50%2 off in May");
}

TEST(Translate, WithoutACatalogueGivesTheEnglishText) {
    EXPECT_STREQ(translate("test", "Reminders"), "Reminders");
    EXPECT_STREQ(translatePlural("test", "%1 reminder", "%1 reminders", 1), "%1 reminder");
    EXPECT_STREQ(translatePlural("test", "%1 reminder", "%1 reminders", 0), "%1 reminders");
    EXPECT_EQ(countText("test", "%1 day before %2", "%1 days before %2", 3, {"Rent"}), "3 days before Rent");
}

}  // namespace
}  // namespace quillory
