/*
 * Pins down the text that the price and currency displays give for a float, from plain grouped
 * digits up through the suffixed rows. One table feeds both displays with values around the row
 * changes; the other tests cover rounding, NaN, separators, shortest float text and rejected
 * patterns. The separators are static in NumberFormatter, so a test that changes them must put
 * them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "economy/CurrencyManager.h"
#include "economy/NumberFormatter.h"

namespace {

// One input with the text expected from each display. In the table the two agree up to 1e10 and
// first differ at 99,999,989,760, where the price reads 100B and the currency 99.99B.
struct FormatCase {
    float number;
    const char* price;
    const char* currency;
};

// The last value of each row and the first of the next. Values from 10^11 up are floats (1e11f is
// 99,999,997,952), so a bound's nearest float may fall on either side of the exact power.
const FormatCase kRowBoundaries[] = {
    {0.0f, "0", "0"},
    {-300.0f, "-300", "-300"},
    {999.0f, "999", "999"},
    {1000.0f, "1,000", "1,000"},
    {1234.0f, "1,234", "1,234"},
    {9999.0f, "9,999", "9,999"},
    {10000.0f, "10K", "10K"},
    {12999.0f, "12.9K", "12.9K"},
    {99999.0f, "99.9K", "99.9K"},
    {100000.0f, "100K", "100K"},
    {150999.0f, "150K", "150K"},
    {999999.0f, "999K", "999K"},
    {1e6f, "1M", "1M"},
    {2345678.0f, "2.34M", "2.34M"},
    {9999999.0f, "9.99M", "9.99M"},
    {1e7f, "10M", "10M"},
    {99999992.0f, "99.9M", "99.9M"},
    {1e8f, "100M", "100M"},
    {999999936.0f, "999M", "999M"},
    {1e9f, "1B", "1B"},
    {9999998976.0f, "9.99B", "9.99B"},
    {1e10f, "10B", "10B"},
    {99999989760.0f, "100B", "99.99B"},
    {1e11f, "99.9B", "99.99B"},
    {999999930368.0f, "999.9B", "999.99B"},
    {1e12f, "1T", "999.99B"},
    {1000000061440.0f, "1T", "1T"},
    {999999919882240.0f, "1000T", "999.99T"},
    {1e15f, "1Qa", "999.99T"},
    {999999915587272704.0f, "1000Qa", "1000Qa"},
    {1e18f, "1Qi", "1000Qa"},
};

// The K and M rows cut digits instead of rounding them: 12999 gives 12.9K and 150999 gives 150K,
// not 13K or 151K.
TEST(CompactFormatTest, EveryRowBoundary) {
    for (const FormatCase& c : kRowBoundaries) {
        SCOPED_TRACE(std::to_string(c.number));
        EXPECT_EQ(CurrencyManager::DisplayPrice(c.number), c.price);
        EXPECT_EQ(CurrencyManager::DisplayCurrency(c.number), c.currency);
    }
}

TEST(CompactFormatTest, RoundsHalfAwayFromZeroAndNeverShowsMinusZero) {
    EXPECT_EQ(CurrencyManager::DisplayPrice(0.5f), "1");
    EXPECT_EQ(CurrencyManager::DisplayPrice(2.5f), "3");
    EXPECT_EQ(CurrencyManager::DisplayPrice(-2.5f), "-3");
    EXPECT_EQ(CurrencyManager::DisplayPrice(-0.4f), "0");
    // The row is chosen before rounding: 9999.6 is below 10000, so it takes the plain row and
    // rounds to 10,000 instead of becoming 10K.
    EXPECT_EQ(CurrencyManager::DisplayPrice(9999.6f), "10,000");
    EXPECT_EQ(CurrencyManager::DisplayPrice(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

TEST(CompactFormatTest, UsesTheLocaleSeparators) {
    // The destructor puts the separators back on leaving the test, even when it ends early.
    struct Restore {
        ~Restore() {
            NumberFormatter::decimalSeparator = ".";
            NumberFormatter::groupSeparator = ",";
        }
    } restore;
    NumberFormatter::decimalSeparator = ",";
    NumberFormatter::groupSeparator = ".";
    EXPECT_EQ(CurrencyManager::DisplayPrice(1234.0f), "1.234");
    EXPECT_EQ(CurrencyManager::DisplayPrice(12999.0f), "12,9K");
    EXPECT_EQ(NumberFormatter::DefaultFloatText(2.5f), "2,5");
}

TEST(CompactFormatTest, DefaultFloatTextIsTheShortestThatReadsBack) {
    EXPECT_EQ(NumberFormatter::DefaultFloatText(3.0f), "3");
    // Eight digits are needed here; fewer would read back as a different float.
    EXPECT_EQ(NumberFormatter::DefaultFloatText(std::sqrt(10.0f)), "3.1622777");
    EXPECT_EQ(NumberFormatter::DefaultFloatText(0.1f), "0.1");
    EXPECT_EQ(NumberFormatter::DefaultFloatText(-250.5f), "-250.5");
    EXPECT_EQ(NumberFormatter::DefaultFloatText(1e20f), "1E+20");
    EXPECT_EQ(NumberFormatter::DefaultFloatText(std::sqrt(-1.0f)), "NaN");
}

// A composite placeholder and a standard specifier both throw, so a bad pattern cannot end up as
// displayed text.
TEST(CompactFormatTest, RejectsPatternsOutsideTheSubset) {
    EXPECT_THROW(NumberFormatter::Format(1.0, "{0:0.00}", NumberFormatter::SingleDigits),
                 std::invalid_argument);
    EXPECT_THROW(NumberFormatter::Format(1.0, "N2", NumberFormatter::SingleDigits), std::invalid_argument);
}

}  // namespace
