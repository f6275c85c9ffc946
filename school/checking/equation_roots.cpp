/*
 * Finds an equation's roots in two stages. SolveReducible is asked first, and its solution or
 * refusal is final; otherwise the reduced standard polynomial is solved here according to its
 * kind.
 */
#include "equation_roots.h"

#include "methods/reduction.h"
#include "reducible.h"

namespace quadratic {

EquationRoots RootsOf(const Equation& equation)
{
    EquationRoots found;
    SchoolEquation school { equation, std::nullopt, {} };
    if (!equation.rational)
        school.reduction = Reduce(equation);
    // The precision and the separator only shape the lines, which are not read here.
    const ReducibleReading reducible = SolveReducible(school, 6, ",");
    if (reducible.solution) {
        found.kind = reducible.solution->everyNumber ? EquationRoots::Kind::EveryNumber
                                                     : EquationRoots::Kind::Roots;
        found.roots = reducible.solution->roots;
        found.domainPoints = reducible.solution->domainPoints;
        return found;
    }
    if (!reducible.refusal.empty()) {
        found.kind = EquationRoots::Kind::Unsolved;
        found.refusal = reducible.refusal;
        return found;
    }
    // The reduction must exist from here on. A rational equation has none, so for it
    // SolveReducible has to have given a solution or a refusal.
    const Polynomial& standard = school.reduction->standard;
    switch (school.reduction->kind) {
    case ReducedKind::Quadratic:
        for (const Surd& root :
            Solve(standard.Coefficient(2), standard.Coefficient(1), standard.Coefficient(0))
                .realRoots)
            found.roots.push_back(MakeRoot(root));
        found.roots = AscendingRoots(std::move(found.roots));
        break;
    case ReducedKind::Linear:
        // For 2x − 6 = 0 this is −(−6)/2 = 3, kept as an exact rational.
        found.roots
            = { MakeRoot(MakeSurd(Rational(-standard.Coefficient(0) / standard.Coefficient(1)))) };
        break;
    case ReducedKind::Identity:
        found.kind = EquationRoots::Kind::EveryNumber;
        break;
    // The defaults already say it: kind Roots with an empty list means no real roots.
    case ReducedKind::Contradiction:
        break;
    case ReducedKind::HigherDegree:
        // The solver refuses what no method brings down, with its reason, above.
        found.kind = EquationRoots::Kind::Unsolved;
        break;
    }
    return found;
}

} // namespace quadratic
