#include "equation_reader.h"
#include "extended.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using namespace quadratic;

TEST(EquationKeyFilter, AdmitsOnlyTheCharactersOfAnEquation)
{
    const std::string admitted = "\b+,-0123456789=^x";
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(IsEquationKey(c), admitted.find(static_cast<char>(c)) != std::string::npos);
    }
    // The shortcuts that reach the box as control characters: Ctrl+C, Ctrl+V, Enter,
    // Escape; the point, the capital X and the Cyrillic "х" (0xF5 in the Windows
    // code page) are refused too.
    for (int c : std::initializer_list<int> { 3, 22, 13, 27, '.', 'X', ' ', 0xF5 })
        EXPECT_FALSE(IsEquationKey(c)) << c;
}

struct Reading {
    const char* text;
    bool accepted;
    double a, b, c;
};

// The coefficients are checked for a refused text too: past the search for "x^2" the
// reader overwrites them all the same.
void ExpectReading(const Reading& expected)
{
    SCOPED_TRACE(expected.text);
    Coefficients k;
    EXPECT_EQ(ReadEquation(expected.text, k), expected.accepted);
    EXPECT_EQ(k.a, expected.a);
    EXPECT_EQ(k.b, expected.b);
    EXPECT_EQ(k.c, expected.c);
}

TEST(EquationReader, KeepsTheHeaderExamplesTrue)
{
    Coefficients k;
    EXPECT_TRUE(ReadEquation("x^2-9x+7=0", k));
    EXPECT_EQ(k.a, 1);
    EXPECT_EQ(k.b, -9);
    EXPECT_EQ(k.c, 7);
    EXPECT_TRUE(ReadEquation("x^2-2,5x+1=0", k));
    EXPECT_EQ(k.a, 1);
    EXPECT_EQ(k.b, -2.5);
    EXPECT_EQ(k.c, 1);
    EXPECT_FALSE(ReadEquation("x^2-9x+7=", k));
    EXPECT_EQ(k.a, 1);
    EXPECT_EQ(k.b, -2.5);
    EXPECT_EQ(k.c, 1);
    EXPECT_FALSE(ReadEquation("x^25x+6=0", k));
}

TEST(EquationReader, ReadsTheCoefficientsOfAcceptedTexts)
{
    const Reading cases[] = {
        { "x^2-9x+7=0", true, 1, -9, 7 },
        { "2x^2-7x+9=0", true, 2, -7, 9 },
        { "-x^2+5x=0", true, -1, 5, 0 },
        { "x^2-9=0", true, 1, 0, -9 },
        { "x^2-1=0", true, 1, 0, -1 }, // seven characters: the shortest text read
        { "25x^2=0", true, 25, 0, 0 },
        { "0x^2+5x+6=0", true, 0, 5, 6 },
        { "x^2+x+1=0", true, 1, 1, 1 },
        { "x^2-x-1=0", true, 1, -1, -1 },
        { "+x^2-x=0", true, 1, -1, 0 },
        { "1.5x^2-2.25x+0.125=0", true, 1.5, -2.25, 0.125 },
        { "1e3x^2+2E-2x-3e+1=0", true, 1000, 0.02, -30 },
        { "  3x^2-1=0", true, 3, 0, -1 }, // leading spaces belong to a number
        { "x^2+0x-5=0", true, 1, 0, -5 },
    };
    for (const Reading& reading : cases)
        ExpectReading(reading);
}

TEST(EquationReader, RefusesTextsThatBreakTheNotation)
{
    const char* refused[] = {
        "x^2-9x+7=", // the sample text before the final 0
        "x^2=0", // shorter than seven characters
        "2x^2=0", // six characters, one short of the shortest text read
        "5x+6=0", // no quadratic term
        "x^2-2x+=0",
        "x^2-2x-=0",
        "x^2-2x^=0",
        "x^2-2x,=0", // dangling before "=0"
        "x^2x+1=0", // the linear term is empty, so b = 1, and has no sign
        "x^25x+6=0", // b = 5 without its sign
        "x^2-3x2=0", // the constant term has no sign
        "x^2-3x+2=0x",
        "x^2-3x+2=00", // not ending in "=0"
        "x^2-3x+210", // ends in "0" but not in "=0"
        "X^2-3x+2=0",
        "x^2-3X+2=0",
        "x^2-3x+2=0 ",
    };
    for (const char* text : refused) {
        Coefficients k;
        EXPECT_FALSE(ReadEquation(text, k)) << text;
    }
}

TEST(EquationReader, RefusesTermsThatAreNoNumbers)
{
    const char* refused[] = {
        "x^2+3-2x+1=0", // a second sign inside the linear term
        "x^2-3x+2==0", // the constant term runs into a second "="
        "x^2+1x^2-3x+2=0", // an earlier "x^2" inside the a-term
        "ax^2-3x+2=0",
        "inf x^2-3x+2=0",
        "0x1x^2-3x+2=0",
        "x^2-3 x+2=0",
        "2.x^2-3x+2=0",
        ".5x^2-3x+2=0",
        "1e x^2-3x+2=0",
        "1e+x^2-3x+2=0",
        "x^2-3x++2=0",
        "x^2-3x+-2=0",
        "x^2-3x+=0=0",
        "x^2-1,2,5x+2=0",
        "\xf5x^2-3x+2=0",
        "x^2-3x+2\x80=0",
    };
    for (const char* text : refused) {
        Coefficients k;
        EXPECT_FALSE(ReadEquation(text, k)) << text;
    }
}

TEST(EquationReader, ReadsTheDecimalCommaAsThePoint)
{
    // The keystroke filter lets "," through but not ".", so this is how a fraction
    // is typed; a pasted "." reads the same.
    ExpectReading({ "x^2-2,5x+1=0", true, 1, -2.5, 1 });
    ExpectReading({ "0,5x^2-2.5x+1,25e1=0", true, 0.5, -2.5, 12.5 });
}

TEST(EquationReader, TakesTheLastMarkers)
{
    // With a second "x^2" the last one is the quadratic term and everything before it
    // the a-term; with several "x" after it the last one ends the linear term. Either
    // term is then no number and reads as 0. Taking the first marker instead would
    // read a = 1 and b = 1 from "x^2+x^2=0", b = 2 from "x^2+2x-3x+1=0".
    const Reading cases[] = {
        { "x^2x^2+1=0", false, 0, 0, 1 },
        { "x^2+x^2=0", false, 0, 0, 0 },
        { "x^2+2x-3x+1=0", false, 1, 0, 1 },
    };
    for (const Reading& reading : cases)
        ExpectReading(reading);
}

TEST(EquationReader, ConstantTermFollowsAZeroLinearTerm)
{
    // "+0x" is a linear term all the same: the constant term starts behind its "x".
    ExpectReading({ "x^2+0x+5=0", true, 1, 0, 5 });
    ExpectReading({ "x^2-0x=0", true, 1, -0.0, 0 });
}

TEST(EquationTerms, KeepsTheHeaderExamplesTrue)
{
    struct Cut {
        const char* text;
        const char* a;
        const char* b; // nullptr: no linear term
        const char* c;
    };
    const Cut cases[] = {
        { "x^2-9x+7=0", "", "-9", "+7" },
        { "2x^2-8=0", "2", nullptr, "-8" },
        { "x^2+0x+5=0", "", "+0", "+5" },
        { "x^2x^2+1=0", "x^2", nullptr, "+1" },
        // Not the first "x" after "x^2" ends the linear term but the last one.
        { "x^2+2x-3x+1=0", "", "+2x-3", "+1" },
        // A second "=" stays in the constant term, which is then no number.
        { "x^2-3x+2==0", "", "-3", "+2=" },
    };
    for (const Cut& expected : cases) {
        SCOPED_TRACE(expected.text);
        const std::optional<EquationTerms> terms = CutEquation(expected.text);
        ASSERT_TRUE(terms);
        EXPECT_EQ(terms->a, expected.a);
        if (expected.b)
            EXPECT_EQ(terms->b, expected.b);
        else
            EXPECT_FALSE(terms->b);
        EXPECT_EQ(terms->c, expected.c);
    }
    for (const char* text : { "x^2-9x+7=", "x^2=0", "5x+6=0", "x^2-3x+2=00" })
        EXPECT_FALSE(CutEquation(text)) << text;
}

// One byte per character, whatever its length in UTF-8: the reader's length limits and its
// refusals count characters as the window's box shows them.
TEST(EquationText, TakesOneByteForEachCharacterOutsideAscii)
{
    struct Case {
        const char* utf8;
        const char* text;
    };
    const Case cases[] = {
        { "x^2-1=0", "x^2-1=0" },
        { "\u0445^2-1=0", "\x80^2-1=0" }, // a Cyrillic х, two bytes
        { "x^2\u2212"
          "1=0",
            "x^2\x80"
            "1=0" }, // the minus sign, three bytes
        { "x^2-1=0\U0001F600", "x^2-1=0\x80" }, // four bytes
        { "\u0445\u0445", "\x80\x80" },
        // A continuation byte without its lead byte is a character of its own.
        { "x\x80\x80", "x\x80\x80" },
        { "", "" },
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.utf8);
        std::string buffer;
        EXPECT_EQ(EquationTextFromUtf8(expected.utf8, buffer), expected.text);
    }
    std::string buffer;
    Coefficients coefficients;
    EXPECT_FALSE(ReadEquation(EquationTextFromUtf8("x^2\u2212"
                                                   "1=0",
                                  buffer),
        coefficients));
}

TEST(DecimalNumber, KeepsTheHeaderExamplesTrue)
{
    struct Scan {
        const char* term;
        bool negative;
        const char* unsignedText;
        const char* integer;
        const char* fraction;
        long long exponent;
    };
    const Scan cases[] = {
        { " -2,50E-3", true, "2,50E-3", "2", "50", -3 },
        { "+7", false, "7", "7", "", 0 },
        { "0.125e+2", false, "0.125e+2", "0", "125", 2 },
        { "1e999999999999", false, "1e999999999999", "1", "", 999'999'999'999 },
        { "1e99999999999999", false, "1e99999999999999", "1", "", 1'000'000'000'000 },
        { "-1E-99999999999999", true, "1E-99999999999999", "1", "", -1'000'000'000'000 },
    };
    for (const Scan& expected : cases) {
        SCOPED_TRACE(expected.term);
        const std::optional<DecimalNumber> number = ScanDecimal(expected.term);
        ASSERT_TRUE(number);
        EXPECT_EQ(number->negative, expected.negative);
        EXPECT_EQ(number->unsignedText, expected.unsignedText);
        EXPECT_EQ(number->integer, expected.integer);
        EXPECT_EQ(number->fraction, expected.fraction);
        EXPECT_EQ(number->exponent, expected.exponent);
    }
    for (const char* term : { "2.", ".5", "", "  ", "+", "1e", "1e+", "1,2,5", "1 ", "--1", "3x" })
        EXPECT_FALSE(ScanDecimal(term)) << term;
}

TEST(EquationReader, KeepsCoefficientsWhenRefusedBeforeTheQuadraticTerm)
{
    Coefficients k { 1, -9, 7 };
    EXPECT_FALSE(ReadEquation("5x+6=0", k));
    EXPECT_FALSE(ReadEquation("x^2-9x+7=", k));
    EXPECT_EQ(k.a, 1);
    EXPECT_EQ(k.b, -9);
    EXPECT_EQ(k.c, 7);
    // Past the search for "x^2" all three are overwritten, accepted or not.
    EXPECT_FALSE(ReadEquation("x^2-3x2=0", k));
    EXPECT_EQ(k.b, -3);
    EXPECT_EQ(k.c, 2);
}

TEST(EquationReader, KeepsTheSignOfNegativeZero)
{
    Coefficients k;
    ASSERT_TRUE(ReadEquation("-0x^2+1x-0=0", k));
    EXPECT_TRUE(std::signbit(k.a));
    EXPECT_TRUE(std::signbit(k.c));
}

TEST(EquationReader, RoundsDecimalsThroughTheExtendedFormat)
{
    // 1 + 2^-53 lies half-way between two doubles; the text below lies just above it,
    // so a direct rounding to double gives 1 + 2^-52, but the extended format keeps
    // only 1 + 2^-53 and the tie then goes to the even double 1.
    Coefficients k;
    ASSERT_TRUE(ReadEquation("1.00000000000000011102230246251565404236316680908203125000001x^2"
                             "-1x=0",
        k));
    EXPECT_EQ(k.a, 1.0);
    // 0.1 rounds to the nearest double as usual.
    ASSERT_TRUE(ReadEquation("0.1x^2-1x=0", k));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(k.a), 0x3fb999999999999aULL);
}

TEST(EquationReader, ReportsTermsBeyondTheDoubleRange)
{
    // Only a pasted exponent can get there; the overflow is raised when the value is
    // stored, also after an earlier term that was no number.
    for (const char* text :
        { "1e400x^2-3x+2=0", "x^2-1E309x+2=0", "x^2-3x-1e99999=0", "ax^2-3x+1e5000=0" }) {
        Coefficients k;
        EXPECT_THROW(ReadEquation(text, k), FloatingPointOverflow) << text;
    }
    // Values below the double range become zero silently, however they are written:
    // 0,000...01 with five thousand zeros lies below the extended range too, and its
    // digits after the comma are what make it tiny rather than huge.
    ExpectReading({ "x^2-1e-400x+1e-99999=0", true, 1, -0.0, 0 });
    const std::string tinyFraction = "x^2-x+0," + std::string(5000, '0') + "1=0";
    ExpectReading({ tinyFraction.c_str(), true, 1, -1, 0 });
    // The largest double still reads; the next decimal that rounds past it does not.
    ExpectReading({ "x^2+1.7976931348623157e308x=0", true, 1, 1.7976931348623157e308, 0 });
    Coefficients k;
    EXPECT_THROW(ReadEquation("x^2+1.797693134862316e308x=0", k), FloatingPointOverflow);
}

TEST(EquationReader, ReadsTextsOfAnyLength)
{
    // Far beyond 255 characters: positions must not wrap around.
    const std::string zeros(1000, '0');
    ExpectReading({ ("x^2-" + zeros + "9x+" + zeros + "7=0").c_str(), true, 1, -9, 7 });
    const std::string padding(300, ' ');
    ExpectReading({ (padding + "2x^2-9x+7=0").c_str(), true, 2, -9, 7 });
}

} // namespace
