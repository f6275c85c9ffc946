#include "decimal_writer.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

using namespace quadratic;

TEST(DecimalWriter, KeepsTheHeaderExamplesTrue)
{
    EXPECT_EQ(WriteExact({ false, "25", -1 }, ","), "2,5");
    EXPECT_EQ(WriteExact({ true, "13", 2 }, ","), "−1300");
    EXPECT_EQ(WriteExact({ false, "1", -400 }, ","), "10⁻⁴⁰⁰");
    EXPECT_EQ(WriteExact({ false, "15", 29 }, ","), "1,5·10³⁰");
    EXPECT_EQ(WriteRounded({ false, "25", -1 }, 0, ","), "3");
    EXPECT_EQ(WriteRounded({ true, "7", -1 }, 2, ","), "−0,70");
    EXPECT_EQ(WriteRounded({ false, "125", -3 }, 2, ","), "0,13");
    EXPECT_EQ(WriteRounded({ true, "1", -5 }, 2, ","), "−1·10⁻⁵");
    EXPECT_EQ(WriteRounded({ true, "249999999999", 0 }, 2, ","), "−2,5·10¹¹");
    EXPECT_EQ(WriteDecimal(8.140055L, 2, ","), "8,14");
    EXPECT_EQ(WriteDecimal(-0.7L, 2, "."), "−0.70");
    EXPECT_EQ(WriteDecimal(2.5L, 0, ","), "3");
    EXPECT_EQ(WriteDecimal(-1e-5L, 2, ","), "−1·10⁻⁵");
    EXPECT_EQ(WriteDecimal(2.5e11L, 2, ","), "2,5·10¹¹");
    EXPECT_EQ(Superscript(-12), "⁻¹²");
}

} // namespace
