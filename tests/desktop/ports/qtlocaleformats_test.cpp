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
    // The French narrow no-break space, which Windows-1252 lacks, becomes a no-break space, in the
    // separator and in the amounts written, never "?".
    const QtLocaleFormats french(QLocale(QLocale::French, QLocale::France));
    const char thousands = french.thousandsSeparator();
    EXPECT_TRUE(thousands == '\xA0' || thousands == ' ' || thousands == '\0') << int(thousands);
    EXPECT_EQ(readAmount("12,50", amountFormat(french)), 12.5);
    EXPECT_EQ(readAmount("2\xA0"
                         "513,50",
                         amountFormat(french)),
              2513.5);
    const std::string total = french.formatCurrency(2513.5);
    EXPECT_EQ(total.find('?'), std::string::npos) << total;
    EXPECT_EQ(total.substr(0, 1) + total.substr(2, 6), "2513,50") << total;
    EXPECT_TRUE(amountFormat(french).symbolAfter);
}

}  // namespace
}  // namespace quillory
