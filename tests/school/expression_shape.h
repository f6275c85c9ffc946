#pragma once

// Whether an expression a stage built is the one the reader reads from the same text: every
// node of the same kind, brackets, digits, operands and signs, value and depth; the places of
// characters aside, as a built expression was never typed.

#include "reading/school_reader.h"

#include <gtest/gtest.h>
#include <string>

namespace quadratic::test {

inline void ExpectSameShape(const Expression& built, const Expression& read, std::string path = "")
{
    SCOPED_TRACE("node " + (path.empty() ? std::string("at the top") : path));
    EXPECT_EQ(built.kind, read.kind);
    EXPECT_EQ(built.bracketed, read.bracketed);
    EXPECT_EQ(built.digits, read.digits);
    EXPECT_EQ(built.fraction, read.fraction);
    EXPECT_EQ(built.exponent, read.exponent);
    EXPECT_EQ(built.subtracted, read.subtracted);
    EXPECT_EQ(built.depth, read.depth);
    EXPECT_TRUE(built.value == read.value);
    EXPECT_TRUE(built.denominator == read.denominator);
    ASSERT_EQ(built.operands.size(), read.operands.size());
    for (std::size_t i = 0; i < built.operands.size(); ++i)
        ExpectSameShape(built.operands[i], read.operands[i], path + "/" + std::to_string(i));
}

} // namespace quadratic::test
