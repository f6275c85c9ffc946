/*
 * Pins down the text that numbers and roots are shown as. FormatGeneral is checked first, for its
 * switch between fixed and scientific form, its separator and its two-stage rounding. FormatRoot
 * is then checked for rounding to a precision and printing in that same general form, and
 * ScaleFactor for the power of ten belonging to a precision. The tests share no state, so their
 * order does not matter.
 */
#include "extended.h"
#include "number_format.h"
#include "root_finder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <span>
#include <string>

namespace {

using namespace quadratic;

struct Formatted {
    // Literals need the L suffix: without it they round to double first, and the late digits some
    // cases depend on are lost.
    long double value;
    const char* text;
};

void ExpectFormats(std::span<const Formatted> cases)
{
    for (const Formatted& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatGeneral(c.value, "."), c.text);
    }
}

TEST(GeneralNumberFormat, KeepsTheHeaderExamplesTrue)
{
    EXPECT_EQ(FormatGeneral(8.14L, "."), "8.14");
    EXPECT_EQ(FormatGeneral(-0.5L, ","), "-0,5");
    EXPECT_EQ(FormatGeneral(0.0001L, "."), "0.0001");
    EXPECT_EQ(FormatGeneral(0.00001L, "."), "1E-5");
    EXPECT_EQ(FormatGeneral(1e14L, "."), "100000000000000");
    EXPECT_EQ(FormatGeneral(1e15L, "."), "1E15");
    EXPECT_EQ(FormatGeneral(0.0L, "."), "0");
}

// Fixed form covers magnitudes from 0.0001 up to, but not including, 1E15. The exponent has no
// plus sign or padding, and trailing zeros are dropped.
TEST(GeneralNumberFormat, SwitchesToScientificOutsideFixedRange)
{
    const Formatted cases[] = {
        { 0.0001L, "0.0001" }, // the smallest magnitude still written in full
        { 0.00012L, "0.00012" },
        { 0.000099L, "9.9E-5" },
        { 999999999999999.0L, "999999999999999" }, // fifteen digits, still fixed
        { 1e15L, "1E15" },
        { 1234567890123456.0L, "1.23456789012346E15" },
        { 12.0L, "12" },
        { 1e10L, "10000000000" },
        { -1.5e-7L, "-1.5E-7" },
        { 1e-300L, "1E-300" },
        { 0.1L, "0.1" },
    };
    ExpectFormats(cases);
}

TEST(GeneralNumberFormat, ZeroOfEitherSignIsZero) { EXPECT_EQ(FormatGeneral(-0.0L, "."), "0"); }

// A "?" comes from no real locale, so it can only appear if the argument is used. A whole number
// such as 3 gets no separator.
TEST(GeneralNumberFormat, UsesTheSeparatorItIsGiven)
{
    EXPECT_EQ(FormatGeneral(0.25L, "?"), "0?25");
    EXPECT_EQ(FormatGeneral(2.5e-9L, "?"), "2?5E-9");
    EXPECT_EQ(FormatGeneral(3.0L, "?"), "3");
    // A separator outside ASCII, as some locales have.
    EXPECT_EQ(FormatGeneral(1.5L, "\u066b"), "1\u066b5");
}

TEST(GeneralNumberFormat, RoundsToEighteenThenFifteenDigits)
{
    // ...344|4999 becomes ...344|500 at eighteen digits, and that 16th digit 5 then
    // rounds the fifteen up: the two stages give ...345 where one rounding would
    // give ...344.
    EXPECT_EQ(FormatGeneral(0.1234567890123444999L, "."), "0.123456789012345");
    // Here eighteen digits end in ...344|499, so the second rounding goes down.
    EXPECT_EQ(FormatGeneral(0.1234567890123444994L, "."), "0.123456789012344");
    // A tie at the eighteenth digit goes to the even digit, and decides the fifteen:
    // ...4499|5 rounds up to ...4500, ...4498|5 stays at ...4498.
    EXPECT_EQ(FormatGeneral(1234567890123444995.0L, "."), "1.23456789012345E18");
    EXPECT_EQ(FormatGeneral(1234567890123444985.0L, "."), "1.23456789012344E18");
    // Fifteen nines carry into one more digit.
    EXPECT_EQ(FormatGeneral(9.999999999999995L, "."), "10");
    EXPECT_EQ(FormatGeneral(99999999999999950.0L, "."), "1E17");
    // The form is chosen after rounding: the value itself lies below 0.0001, but the carry lifts
    // it into the fixed range.
    EXPECT_EQ(FormatGeneral(0.000099999999999999995L, "."), "0.0001");
}

TEST(RootFormat, KeepsTheHeaderExamplesTrue)
{
    EXPECT_EQ(FormatRoot(8.140054944640259, 2, "."), "8.14");
    EXPECT_EQ(FormatRoot(3.5, 0, "."), "4");
    EXPECT_EQ(FormatRoot(2.5, 0, "."), "2");
    EXPECT_EQ(FormatRoot(-0.5, 0, "."), "0");
    EXPECT_EQ(FormatRoot(1.2e-5, 6, ","), "1,2E-5");
}

TEST(RootFormat, RoundsTiesToEven)
{
    // 0.125 and 0.375 are exact in binary, so they are true ties once multiplied by 100.
    struct Case {
        double root;
        int precision;
        const char* text;
    } cases[] = {
        { 2.5, 0, "2" },
        { 3.5, 0, "4" },
        { -2.5, 0, "-2" },
        { -3.5, 0, "-4" },
        { 0.5, 0, "0" },
        { 1.5, 0, "2" },
        { 0.125, 2, "0.12" }, // 12.5 rounds to 12
        { 0.375, 2, "0.38" }, // 37.5 rounds to 38
        { 8.140054944640259, 0, "8" },
        { 8.140054944640259, 6, "8.140055" },
        { 0.859945055359741, 6, "0.859945" },
        { 1.0, 6, "1" },
        { 0.00005, 6, "5E-5" }, // below 0.0001 at precision 5 and 6
        { 0.0001, 6, "0.0001" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatRoot(c.root, c.precision, "."), c.text);
    }
}

TEST(RootFormat, FailsWhenTheScaledRootLeavesTheIntegerRange)
{
    // 9223372036854775807 = 2^63 - 1 is the largest signed 64-bit integer.
    EXPECT_EQ(FormatRoot(9223372036854774784.0, 0, "."), "9.22337203685477E18");
    // The root above is 2^63 - 1024, the closest double below 2^63; this one is 2^63 and no longer
    // fits. The negative limit -2^63 does fit.
    EXPECT_THROW(FormatRoot(9223372036854775808.0, 0, "."), InvalidOperation);
    EXPECT_EQ(FormatRoot(-9223372036854775808.0, 0, "."), "-9.22337203685478E18");
    EXPECT_THROW(FormatRoot(1e14, 5, "."), InvalidOperation); // 10^19 > 2^63
    EXPECT_EQ(FormatRoot(1e14, 4, "."), "100000000000000");
    // 9.3e12 scales to 9.3e18, past about 9.22e18, while 9.2e12 stays below it.
    EXPECT_THROW(FormatRoot(9.3e12, 6, "."), InvalidOperation);
    EXPECT_EQ(FormatRoot(9.2e12, 6, "."), "9200000000000");
}

TEST(ScaleFactor, IsTenToThePrecision)
{
    // A precision of -1 gives the same factor as 0, but 10 is refused with an exception.
    EXPECT_EQ(ScaleFactor(-1), 1);
    EXPECT_EQ(ScaleFactor(0), 1);
    EXPECT_EQ(ScaleFactor(1), 10);
    EXPECT_EQ(ScaleFactor(6), 1000000);
    EXPECT_EQ(ScaleFactor(9), 1000000000);
    EXPECT_THROW(ScaleFactor(10), std::out_of_range);
}

} // namespace
