/*
 * Pins down how money amounts become label text. A table of digit strings covers sizes, decimals,
 * prefixes and signs, and two plain tests cover numeric input and text that cannot be read as a
 * number. Throughout, digits are cut off and not rounded up, so a label does not show more than
 * the amount.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/utility/MoneyConverter.h"
#include "tests/support/LogCapture.h"

namespace {

using game::MoneyConverter;

struct MoneyCase {
    const char* digits;
    int decimals;
    const char* prefix;
    bool removeZeros;
    const char* text;
};

// The plain tests below share this name without clashing, because the parameterized ones are
// registered under the prefix Amounts.
class MoneyTextTest : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyTextTest, ReadsAsTheLabelsShowIt) {
    const MoneyCase& c = GetParam();
    // Wrapping the digits in std::string selects the overload for text and not the ones for
    // numbers.
    EXPECT_EQ(
        MoneyConverter::ReturnIdleMoneyString(std::string(c.digits), c.decimals, c.prefix, c.removeZeros),
        c.text);
}

// 1299 gives 1.29K because the rest is dropped, and 1234 with three decimals asked for still shows
// two. Amounts past the billions share the suffix X, whether 14 or 18 digits long. A minus sign
// goes before the prefix, as in -$150.
INSTANTIATE_TEST_SUITE_P(
    Amounts, MoneyTextTest,
    ::testing::Values(MoneyCase{"999", 2, "$", false, "$999"}, MoneyCase{"0", 2, "", false, "0"},
                      MoneyCase{"1000", 2, "", false, "1.00K"}, MoneyCase{"1234", 2, "", false, "1.23K"},
                      MoneyCase{"1299", 2, "", false, "1.29K"}, MoneyCase{"12345", 2, "", false, "12.34K"},
                      MoneyCase{"123456", 2, "", false, "123.45K"},
                      MoneyCase{"1234567", 0, "", false, "1Mil"}, MoneyCase{"1234", 3, "", false, "1.23K"},
                      MoneyCase{"9876543210", 1, "", false, "9.8Bil"},
                      MoneyCase{"10000000000000", 2, "", false, "10.00X"},
                      MoneyCase{"123456789012345678", 2, "<sprite=2>", false, "<sprite=2>123.45X"},
                      // Only trailing zero decimals go.
                      MoneyCase{"1050", 2, "", true, "1.05K"}, MoneyCase{"1500", 2, "", true, "1.5K"},
                      MoneyCase{"2000", 2, "", true, "2K"}, MoneyCase{"1234567", 0, "", true, "1Mil"},
                      // A payment keeps its sign and its digits read as the positive amount's.
                      MoneyCase{"-150", 2, "$", false, "-$150"}, MoneyCase{"-1500", 2, "$", true, "-$1.5K"},
                      MoneyCase{"-1234567", 2, "", false, "-1.23Mil"}));

TEST(MoneyTextTest, NumbersAreRoundedDownToWholeDigitsFirst) {
    EXPECT_EQ(MoneyConverter::ReturnIdleMoneyString(1999.7f, 0, "", false), "1K");
    EXPECT_EQ(MoneyConverter::ReturnIdleMoneyString(999.99f, 2, "$", false), "$999");
    EXPECT_EQ(MoneyConverter::ReturnIdleMoneyString(-0.5f, 2, "", false), "-1");
    EXPECT_EQ(MoneyConverter::ReturnIdleMoneyString(3.4028235e38f, 2, "", false), "340.28X");
    EXPECT_EQ(MoneyConverter::ReturnIdleMoneyString(1234567, 2, "$", false), "$1.23Mil");
    EXPECT_EQ(MoneyConverter::ReturnIdleMoneyString(-2000, 2, "", true), "-2K");
}

TEST(MoneyTextTest, TextThatIsNotAWholeNumberIsLoggedAndShownAsItIs) {
    // The capture must exist before the calls, since it counts both messages. The text comes back
    // unchanged behind its prefix.
    testing_support::LogCapture log;
    EXPECT_EQ(MoneyConverter::ReturnIdleMoneyString(std::string("12a4"), 2, "$", false), "$12a4");
    EXPECT_EQ(MoneyConverter::ReturnIdleMoneyString(std::string(""), 2, "", false), "");
    EXPECT_EQ(log.CountContaining("is not a whole number"), 2);
}

} // namespace
