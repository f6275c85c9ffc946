/*
 * Pins down the text that decimals become: plain digits while they stay short, powers of ten
 * beyond that. A value is a sign flag, a run of digits and the power of ten that scales them, so
 * "25" with −1 is 2,5. The tests set the exact, fixed-place and rounded writers side by side,
 * since they part ways where a value rounds to zero or grows long. Long doubles then go through
 * the same rules out to the ends of their range.
 */
#include "writing/decimal_writer.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

using namespace quadratic;

TEST(DecimalWriter, KeepsTheHeaderExamplesTrue)
{
    EXPECT_EQ(WriteExact({ false, "25", -1 }, ","), "2,5");
    EXPECT_EQ(WriteExact({ true, "13", 2 }, ","), "−1300");
    // A lone power drops its factor 1 here, while the rounded and standard forms below keep it, as
    // in −1·10⁵.
    EXPECT_EQ(WriteExact({ false, "1", -400 }, ","), "10⁻⁴⁰⁰");
    EXPECT_EQ(WriteExact({ false, "15", 29 }, ","), "1,5·10³⁰");
    // 0,215 rounds to zero at no places, and this writer lets it; WriteRounded would keep the
    // leading digits instead.
    EXPECT_EQ(WriteAtPlaces({ false, "215", -3 }, 0, ","), "0");
    EXPECT_EQ(WriteAtPlaces({ true, "1", -5 }, 2, ","), "0,00");
    EXPECT_EQ(WriteAtPlaces({ false, "249999999999", 0 }, 2, ","), "2,5·10¹¹");
    // A tie goes away from zero: 2,5 at no places is 3, not the even neighbour 2.
    EXPECT_EQ(WriteRounded({ false, "25", -1 }, 0, ","), "3");
    EXPECT_EQ(WriteRounded({ true, "7", -1 }, 2, ","), "−0,70");
    EXPECT_EQ(WriteRounded({ false, "125", -3 }, 2, ","), "0,13");
    // Two places would leave only zeros, so the value goes to a power of ten and keeps its sign,
    // unlike the same value in WriteAtPlaces above.
    EXPECT_EQ(WriteRounded({ true, "1", -5 }, 2, ","), "−1·10⁻⁵");
    EXPECT_EQ(WriteRounded({ false, "4", -1 }, 0, ","), "0,4");
    EXPECT_EQ(WriteRounded({ true, "249999999999", 0 }, 2, ","), "−2,5·10¹¹");
    EXPECT_EQ(WriteDecimal(8.140055L, 2, ","), "8,14");
    EXPECT_EQ(WriteDecimal(-0.7L, 2, "."), "−0.70");
    EXPECT_EQ(WriteDecimal(2.5L, 0, ","), "3");
    EXPECT_EQ(WriteDecimal(-1e-5L, 2, ","), "−1·10⁻⁵");
    EXPECT_EQ(WriteDecimal(2.5e11L, 2, ","), "2,5·10¹¹");
    EXPECT_EQ(WriteLeadingDigits({ false, "314159265358", -11 }, ","), "3,14159");
    // Six significant digits are kept: 123456789·10²⁹² is 1,23456789·10³⁰⁰, and its digits round
    // to 1,23457.
    EXPECT_EQ(WriteLeadingDigits({ true, "123456789", 292 }, ","), "−1,23457·10³⁰⁰");
    EXPECT_EQ(WriteStandardForm({ false, "123457", 295 }, ","), "1,23457·10³⁰⁰");
    EXPECT_EQ(WriteStandardForm({ true, "1", 5 }, ","), "−1·10⁵");
    EXPECT_EQ(Superscript(-12), "⁻¹²");
}

// Both sides of each limit: twenty zeros around the digits, thirty digits, ten digits before
// the separator, 0,001 for a value that rounds to zero; and the rounding of a carried 9.
TEST(DecimalWriter, WritesBothSidesOfEachLimit)
{
    struct Case {
        bool negative;
        const char* digits;
        long long exponent;
        int places; // -1: WriteExact
        const char* text;
    };
    // The ten-digit limit applies after rounding: 9999999999,5 at no places carries to
    // 10000000000, eleven digits, and so turns into −1·10¹⁰.
    const Case cases[] = {
        { false, "1", -20, -1, "0,00000000000000000001" },
        { false, "1", -21, -1, "0,000000000000000000001" },
        { false, "1", -22, -1, "10⁻²²" },
        { false, "1", 20, -1, "100000000000000000000" },
        { false, "1", 21, -1, "10²¹" },
        { false, "777777777777777777777777777777", 0, -1, "777777777777777777777777777777" },
        { false, "7777777777777777777777777777777", 0, -1, "7,77778·10³⁰" },
        { false, "", 0, -1, "0" },
        { false, "", 0, 2, "0,00" },
        { true, "9999999999", 0, 0, "−9999999999" },
        { true, "99999999995", -1, 0, "−1·10¹⁰" },
        { false, "995", -3, 2, "1,00" },
        { false, "994", -3, 2, "0,99" },
        { false, "5", 0, 6, "5,000000" },
        { false, "1", -3, 0, "0,001" },
        { false, "9", -4, 0, "9·10⁻⁴" },
        { false, "5", -3, 2, "0,01" },
        { true, "49", -4, 2, "−0,0049" },
        { false, "25", -1, 1, "2,5" },
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(std::string(expected.digits) + "e" + std::to_string(expected.exponent) + " at "
            + std::to_string(expected.places));
        const Decimal value { expected.negative, expected.digits, expected.exponent };
        // A negative places value selects the writer and is not passed on as a precision.
        const std::string text = expected.places < 0 ? WriteExact(value, ",")
                                                     : WriteRounded(value, expected.places, ",");
        EXPECT_EQ(text, expected.text);
    }
    // The separator is a parameter.
    EXPECT_EQ(WriteRounded({ true, "25", -1 }, 1, "?"), "−2?5");
    // Trailing zeros do not count towards the thirty digits: this number has 33 digits in full but
    // only thirty before its zeros.
    EXPECT_FALSE(IsLong({ false, std::string(30, '1') + "000", 0 }));
    EXPECT_TRUE(IsLong({ false, std::string(31, '1'), 0 }));
}

// The notebook's "≈" shows the places asked and no more, however small the value: a value
// that rounds to zero reads 0 with its places, without a sign.
TEST(DecimalWriter, WritesExactlyThePlacesAsked)
{
    struct Case {
        bool negative;
        const char* digits;
        long long exponent;
        int places;
        const char* text;
    };
    // The sign is decided after rounding: −0,0049 at two places loses it, while −9999999999,4
    // rounds to ten digits and keeps it.
    const Case cases[] = {
        { false, "5", -3, 2, "0,01" },
        { false, "49", -4, 2, "0,00" },
        { true, "49", -4, 2, "0,00" },
        { false, "215", -3, 0, "0" },
        { false, "5", -1, 0, "1" },
        { false, "1", -200, 6, "0,000000" },
        { true, "99999999994", -1, 0, "−9999999999" },
        { true, "99999999995", -1, 0, "−1·10¹⁰" },
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(std::string(expected.digits) + "e" + std::to_string(expected.exponent) + " at "
            + std::to_string(expected.places));
        EXPECT_EQ(WriteAtPlaces({ expected.negative, expected.digits, expected.exponent },
                      expected.places, ","),
            expected.text);
    }
}

TEST(DecimalWriter, WritesEveryLongDouble)
{
    const long double largest = std::numeric_limits<long double>::max();
    EXPECT_EQ(WriteDecimal(largest, 2, ","), "1,19·10⁴⁹³²");
    // The expected exponent is that of the 80-bit extended format; a platform with another long
    // double has a different smallest value.
    EXPECT_EQ(
        WriteDecimal(-std::numeric_limits<long double>::denorm_min(), 6, ","), "−3,6452·10⁻⁴⁹⁵¹");
    EXPECT_EQ(WriteDecimal(-0.0L, 1, ","), "0,0");
    // 0,125 is exact in binary, so this is a true tie and tests the rounding rule, not a
    // conversion error.
    EXPECT_EQ(WriteDecimal(0.125L, 2, ","), "0,13");
    EXPECT_EQ(WriteDecimal(-0.125L, 2, ","), "−0,13");
    // Infinity and NaN have no decimal digits, so the result is an empty text.
    EXPECT_EQ(WriteDecimal(std::numeric_limits<long double>::infinity(), 2, ","), "");
    EXPECT_EQ(WriteDecimal(std::numeric_limits<long double>::quiet_NaN(), 2, ","), "");
}

} // namespace
