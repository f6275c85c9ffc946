#pragma once

// The check every table of school equations ends with: the answer's roots are roots of the
// equation as typed.

#include "reading/school_reader.h"
#include "values/exact_root.h"
#include "writing/root_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quadratic {

// Every root of the answer makes no denominator zero and, put into the equation as typed,
// makes both sides equal: nleft·dright = nright·dleft with dleft, dright ≠ 0.
inline void ExpectRootsHold(const std::string& text, const std::vector<Root>& roots)
{
    const SchoolReading reading = ReadSchoolEquation(text);
    ASSERT_TRUE(reading.equation) << text << ": " << reading.refusal;
    const Equation& equation = *reading.equation;
    const Polynomial difference = equation.left.value * equation.right.denominator
        - equation.right.value * equation.left.denominator;
    for (const Root& root : roots) {
        SCOPED_TRACE(RootAlgebraText(root));
        EXPECT_TRUE(IsZeroAt(difference, root));
        EXPECT_FALSE(IsZeroAt(equation.left.denominator, root));
        EXPECT_FALSE(IsZeroAt(equation.right.denominator, root));
    }
}

} // namespace quadratic
