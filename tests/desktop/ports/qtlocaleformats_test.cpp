#include "desktop/ports/qtlocaleformats.h"

#include <gtest/gtest.h>

#include "engine/pages/lookahead.h"

namespace quillory {
namespace {

TEST(QtLocaleFormats, SeparatorsReadTheAmountsAsTheUserWritesThem) {
    const QtLocaleFormats british(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QtLocaleFormats german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(readAmount("1,250.00", amountFormat(british)), 1250.0);
    EXPECT_EQ(readAmount("1.250,00", amountFormat(german)), 1250.0);
    EXPECT_EQ(readAmount("12,50", amountFormat(german)), 12.5);
    // A separator Windows-1252 lacks (the French narrow no-break space) is no separator, not "?".
    const QtLocaleFormats french(QLocale(QLocale::French, QLocale::France));
    const char thousands = french.thousandsSeparator();
    EXPECT_NE(thousands, '?');
    EXPECT_EQ(readAmount("12,50", amountFormat(french)), 12.5);
}

}  // namespace
}  // namespace quillory
