/*
 * Takes equations as typed text through the reader and the solver, then compares the outcome with
 * exact roots written as plain algebra. The kind must be checked along with the roots, because an
 * empty list occurs with no real roots, with an identity and with an unsolved equation.
 */
#include "checking/equation_roots.h"
#include "writing/root_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace quadratic;
using Texts = std::vector<std::string>;

// Keeps the order of the roots, so the comparisons below also check that they ascend.
Texts TextsOf(const std::vector<Root>& roots)
{
    Texts texts;
    for (const Root& root : roots)
        texts.push_back(RootAlgebraText(root));
    return texts;
}

// Every kind the steps take, each to its exact roots, whatever way it is solved.
TEST(EquationRoots, FindsTheRootsOfEveryKind)
{
    using Kind = EquationRoots::Kind;
    // In the row with denominators, x² = 9 gives −3 and 3, but 3 makes x − 3 zero, so it is listed
    // as a domain point and not as a root.
    const struct {
        std::string equation;
        Kind kind;
        Texts roots;
        Texts domainPoints;
    } cases[] = {
        { "x^2-5x+6=0", Kind::Roots, { "2", "3" }, {} },
        { "x² − 9x + 7 = 0", Kind::Roots, { "(9-sqrt(53))/2", "(9+sqrt(53))/2" }, {} },
        { "(x − 3)(x + 3) = 7", Kind::Roots, { "-4", "4" }, {} },
        { "x^2-2x+1=0", Kind::Roots, { "1" }, {} },
        { "x^2+4=0", Kind::Roots, {}, {} },
        { "2x − 4 = 0", Kind::Roots, { "2" }, {} },
        { "x^2/(x-3)=9/(x-3)", Kind::Roots, { "-3" }, { "3" } },
        { "x^4-5x^2+4=0", Kind::Roots, { "-2", "-1", "1", "2" }, {} },
        { "x^3-4x=0", Kind::Roots, { "-2", "0", "2" }, {} },
        { "(x + 1)² = x² + 2x + 1", Kind::EveryNumber, {}, {} },
        { "x² = x² + 1", Kind::Roots, {}, {} },
        { "x^3+x+1=0", Kind::Unsolved, {}, {} },
    };
    for (const auto& [text, kind, roots, domainPoints] : cases) {
        SCOPED_TRACE(text);
        const SchoolReading reading = ReadSchoolEquation(text);
        // Must precede the dereference below; a failure here ends the whole test, so later rows do
        // not run.
        ASSERT_TRUE(reading.equation) << reading.refusal;
        const EquationRoots found = RootsOf(*reading.equation);
        EXPECT_EQ(found.kind, kind);
        EXPECT_EQ(TextsOf(found.roots), roots);
        EXPECT_EQ(TextsOf(found.domainPoints), domainPoints);
        // A refusal text must be present exactly when the kind is Unsolved.
        EXPECT_EQ(found.refusal.empty(), kind != Kind::Unsolved) << found.refusal;
    }
}

} // namespace
