/*
 * Solves equations that come down to a linear or quadratic one and writes the solution as the
 * Russian lines of a pupil's notebook. SolveReducible sends an equation with x in a denominator to
 * SolveRational and an accepted polynomial one straight to SolveStandard. SolveRational multiplies
 * out the denominators, reduces the result and passes its standard form to the same SolveStandard.
 * The roots gathered in a Way are unchecked, so SolveRational then drops those that make a
 * denominator zero. AnswerLine has to run last, because it reads the roots and domain points the
 * solution ends up with.
 */
#include "reducible.h"

#include "rational_equation.h"
#include "writing/notation.h"
#include "writing/notebook.h"
#include "writing/reduction_notebook.h"
#include "writing/root_text.h"

#include <algorithm>

namespace quadratic {

namespace {

    // The way from a standard form to its roots, before any check against the domain.
    struct Way {
        std::optional<ReducibleKind> kind; // nothing for a linear or a quadratic equation
        std::vector<std::string> lines;
        std::vector<Root> roots;
        std::vector<ExcludedRoot> excluded; // negative values of t
        // Set where the standard form is 0 = 0; `roots` is then empty, which alone would read as
        // no roots.
        bool everyNumber = false;
    };

    // The notebook writes its unknown as x; an equation in t reads the same with t. Its
    // Russian words are Cyrillic, so only the unknown is a Latin x.
    std::vector<std::string> InT(std::vector<std::string> lines)
    {
        // Replacing single bytes is enough: in UTF-8 no byte of a Cyrillic letter equals the Latin
        // x. Any Latin x in a line changes, so text that must keep its x stays out of the call.
        for (std::string& line : lines)
            std::replace(line.begin(), line.end(), 'x', 't');
        return lines;
    }

    // `more` after `lines`, without a first line that only repeats the equation the last line
    // ends with: "Приведём подобные слагаемые: x² − 9 = 0" needs no "x² − 9 = 0" after it.
    void Append(std::vector<std::string>& lines, const std::vector<std::string>& more)
    {
        auto from = more.begin();
        // The space in front keeps a longer term from passing for a repeat: "2x² − 9 = 0" ends
        // with "x² − 9 = 0" but is another equation. No line but the first of `more` is compared.
        if (from != more.end() && !lines.empty()
            && (lines.back() == *from || lines.back().ends_with(" " + *from)))
            ++from;
        lines.insert(lines.end(), from, more.end());
    }

    // b·x + c = 0, a = 0, or a·x² + b·x + c = 0 solved by the notebook, its lines and roots.
    void SolveQuadratic(const Polynomial& standard, int precision, std::string_view separator,
        std::vector<std::string>& lines, std::vector<Surd>& roots, bool& everyNumber)
    {
        // Higher powers are not looked at, so the caller must pass a polynomial of degree 2 at
        // most.
        const Rational a = standard.Coefficient(2);
        const Rational b = standard.Coefficient(1);
        const Rational c = standard.Coefficient(0);
        if (a != 0) {
            const Solution solution = Solve(a, b, c);
            Append(lines, PartNotebook(solution, precision, separator));
            // Replaces what `roots` held, while `everyNumber` is set but never cleared: callers
            // start with an empty vector and false.
            roots = solution.realRoots;
            return;
        }
        lines.push_back(PolynomialText(0, b, c, separator) + " = 0");
        if (b != 0) {
            // 2x − 6 = 0 gives "2x = 6", then "x = 3". With b = 1 this middle line would repeat
            // the last one, and with c = 0 it would repeat the first.
            if (c != 0 && b != 1)
                lines.push_back(
                    PolynomialText(0, b, 0, separator) + " = " + NumberText(-c, separator));
            roots = { MakeSurd(-c / b) };
            lines.push_back("x = " + NumberText(-c / b, separator));
        } else if (c == 0) {
            // The verdict joins the line just pushed, so that line no longer equals the equation
            // before it and Append keeps it.
            lines.back() += " — верно при любом x";
            everyNumber = true;
        } else {
            lines.back() += " — неверно при любом x";
        }
    }

    // Reads the coefficients of x⁴, x² and 1 alone, so the odd powers must be absent. For x⁴ − 3x²
    // − 4 = 0 the equation in t is t² − 3t − 4 = 0: t = −1 is excluded and t = 4 gives x = 2 and x
    // = −2.
    void SolveBiquadratic(
        const Polynomial& standard, int precision, std::string_view separator, Way& way)
    {
        way.kind = ReducibleKind::Biquadratic;
        const Rational a = standard.Coefficient(4);
        const Rational b = standard.Coefficient(2);
        const Rational c = standard.Coefficient(0);
        // InT gets the equation alone; over the whole line it would turn "Пусть x² = t" into
        // "Пусть t² = t".
        way.lines.push_back(
            "Пусть x² = t, t ≥ 0: " + InT({ PolynomialText(a, b, c, separator) + " = 0" }).front());
        std::vector<std::string> inT;
        std::vector<Surd> values;
        bool everyNumber = false;
        // With a nonzero coefficient of x⁴ the notebook branch runs, so `everyNumber` stays false
        // and is not passed on.
        SolveQuadratic(Polynomial::FromCoefficients({ c, b, a }), precision, separator, inT, values,
            everyNumber);
        // Renamed before Append compares: the line above ends with the equation in t, and a first
        // line still in x would not be seen as its repeat.
        Append(way.lines, InT(std::move(inT)));
        std::vector<Root> ts;
        for (const Surd& t : values)
            ts.push_back(MakeRoot(t));
        for (const Root& t : AscendingRoots(std::move(ts))) {
            const std::string value = RootText(t, separator);
            if (Sign(t.value) < 0) {
                way.lines.push_back("t = " + value + " не удовлетворяет условию t ≥ 0");
                // The value kept here is a t, not an x; NegativeT is what tells a reader of
                // `excluded` so.
                way.excluded.push_back({ t, Exclusion::NegativeT });
            } else if (Sign(t.value) == 0) {
                way.lines.push_back("t = 0: x² = 0, x = 0");
                way.roots.push_back(t);
            } else {
                const Root root = SquareRootOf(t.value, 1);
                std::string text = RootText(root, separator);
                // The text shows both roots as one ±, while `roots` gets each of them separately.
                way.lines.push_back("t = " + value + ": x² = " + value + ", x = ±" + text);
                way.roots.push_back(root);
                way.roots.push_back(SquareRootOf(t.value, -1));
            }
        }
    }

    // Takes out the lowest power of x and solves what is left with SolveQuadratic, so the degree
    // less that power must not exceed 2. For 2x⁴ − 8x³ = 0 the power is 3 and the divisor 2: the
    // rest is x − 4, and the roots are 0 and 4.
    void SolveFactorX(
        const Polynomial& standard, int precision, std::string_view separator, Way& way)
    {
        way.kind = ReducibleKind::FactorX;
        const int power = LowestPower(standard);
        // A whole common divisor of the coefficients goes out with the power: 2x³(x − 4).
        Integer common = 0;
        bool whole = true;
        for (int k = 0; k <= standard.Degree(); ++k) {
            whole = whole && standard.Coefficient(k).get_den() == 1;
            // Starting from 0 works since gcd(0, n) is |n|, and zero coefficients change nothing.
            // The divisor is never negative, so a minus on the leading term stays in the rest.
            common = gcd(common, Integer(standard.Coefficient(k).get_num()));
        }
        // With a fraction among the coefficients the gcd of the numerators is no common divisor to
        // write: for 3/2·x³ − 3x² it is 3, and x² alone goes out.
        if (!whole || common == 0)
            common = 1;
        const Polynomial out = Polynomial::Monomial(Rational(common), power);
        // The division leaves no remainder: each term holds at least this power of x and, where a
        // number goes out, a multiple of it.
        const Polynomial rest = Divide(standard, out).quotient;
        const std::string outText = WritePolynomial(out, false, separator);
        const std::string restText = WritePolynomial(rest, false, separator);
        // A single term, as 3x⁴ = 0: a nonzero constant in brackets has no roots to look for.
        if (rest.IsConstant()) {
            way.lines.push_back(outText + " = 0");
            way.lines.push_back("x = 0");
            way.roots.push_back(MakeRoot(MakeSurd(0)));
            return;
        }
        way.lines.push_back(
            "Вынесем " + outText + " за скобки: " + outText + "(" + restText + ") = 0");
        way.lines.push_back(
            "Произведение равно нулю, когда хотя бы один из множителей равен нулю: x = 0 или "
            + restText + " = 0");
        // Zero is added once, whatever the power. The rest has a nonzero constant term, so it
        // cannot give zero a second time.
        way.roots.push_back(MakeRoot(MakeSurd(0)));
        std::vector<Surd> roots;
        bool everyNumber = false;
        // Collected apart from `way.lines`, as SolveQuadratic may push its first line without
        // comparing. Append then drops that line where it repeats the equation the "или" line ends
        // with.
        std::vector<std::string> lines;
        SolveQuadratic(rest, precision, separator, lines, roots, everyNumber);
        Append(way.lines, lines);
        for (const Surd& root : roots)
            way.roots.push_back(MakeRoot(root));
    }

    // The roots of a standard form of degree at most 4 that IsReducible accepts or of lower
    // degree, with the lines that find them.
    Way SolveStandard(const Polynomial& standard, int precision, std::string_view separator)
    {
        Way way;
        // Tested first, so x⁴ − 4x² = 0, which has even powers only, is factored rather than put
        // in t. The bound on the degree leaves x² − 4x = 0 to the quadratic notebook.
        if (standard.Degree() >= 3 && LowestPower(standard) > 0)
            SolveFactorX(standard, precision, separator, way);
        else if (IsBiquadratic(standard))
            SolveBiquadratic(standard, precision, separator, way);
        else {
            std::vector<Surd> roots;
            SolveQuadratic(standard, precision, separator, way.lines, roots, way.everyNumber);
            for (const Surd& root : roots)
                way.roots.push_back(MakeRoot(root));
        }
        // Biquadratic roots arrive in pairs by t: for x⁴ − 5x² + 4 = 0 as 1, −1, 2, −2, put in
        // order here as −2, −1, 1, 2.
        way.roots = AscendingRoots(std::move(way.roots));
        return way;
    }

    std::string AnswerLine(
        const ReducibleSolution& solution, int precision, std::string_view separator)
    {
        // Comes before the roots are looked at: their list is empty here too and would give
        // "корней нет". An identity with the domain point 3 reads "x — любое число, кроме 3".
        if (solution.everyNumber) {
            if (solution.domainPoints.empty())
                return "Ответ: x — любое число.";
            std::string but;
            for (const Root& point : solution.domainPoints)
                but += (but.empty() ? "" : "; ") + RootText(point, separator);
            return "Ответ: x — любое число, кроме " + but + ".";
        }
        std::string answer;
        for (const Root& root : solution.roots)
            answer += (answer.empty() ? "" : "; ") + AnswerText(root, precision, separator);
        return "Ответ: " + (answer.empty() ? std::string("корней нет") : answer) + ".";
    }

    // The points each denominator rules out, in the order the denominators stand, each once:
    // "ОДЗ: x ≠ 0, x ≠ −2"; one denominator of one point as "ОДЗ: x − 3 ≠ 0, x ≠ 3".
    std::string DomainLine(const RationalEquation& prepared, std::string_view separator)
    {
        std::vector<Root> points;
        for (const Polynomial& denominator : prepared.denominators) {
            for (const auto& [factor, count] : FactorOverIntegers(denominator).factors) {
                const Solution zeros
                    = Solve(factor.Coefficient(2), factor.Coefficient(1), factor.Coefficient(0));
                for (const Surd& zero : Ascending(zeros.realRoots)) {
                    const Root point = MakeRoot(zero);
                    // Denominators may share a zero: x and x(x + 2) both vanish at 0, which is
                    // listed once.
                    if (std::none_of(points.begin(), points.end(),
                            [&](const Root& known) { return Compare(known, point) == 0; }))
                        points.push_back(point);
                }
            }
        }
        // As for the denominator x² + 1, which has no real zero. Past this return there is a
        // point, hence a denominator for front() to give.
        if (points.empty())
            return "ОДЗ: x — любое число: знаменатели в нуль не обращаются";
        std::string line = "ОДЗ: ";
        const Polynomial& first = prepared.denominators.front();
        // A denominator of one term, x, is left out, since the line would say "x ≠ 0, x ≠ 0".
        if (prepared.denominators.size() == 1 && points.size() == 1 && first.TermCount() > 1)
            line += WritePolynomial(first, false, separator) + " ≠ 0, ";
        for (std::size_t i = 0; i < points.size(); ++i)
            line += (i > 0 ? ", x ≠ " : "x ≠ ") + RootText(points[i], separator);
        return line;
    }

    // A message on the multiplied equation without the place of a character in it: the pupil
    // never typed that text. "получается x в степени выше 8-й (40-й символ); …" loses its
    // " (40-й символ)".
    std::string WithoutPlace(std::string message)
    {
        const std::size_t open = message.find(" (");
        // Where no " (" was found, this search starts at npos and finds nothing either, so the
        // message comes back whole.
        const std::size_t close = message.find("-й символ)", open);
        if (open != std::string::npos && close != std::string::npos)
            message.erase(open, close + std::string_view("-й символ)").size() - open);
        return message;
    }

    ReducibleReading SolveRational(
        const Equation& equation, int precision, std::string_view separator)
    {
        const RationalEquation prepared = PrepareRational(equation, separator);
        SchoolReading multiplied = ReadSchoolEquation(prepared.multiplied, kMaxCharacters * 100);
        if (!multiplied.equation)
            return { std::nullopt,
                "после умножения на общий знаменатель "
                    + WithoutPlace(std::move(multiplied.refusal)) };
        const Reduction reduction = Reduce(*multiplied.equation);
        const int degree = reduction.standard.Degree();
        // Checked before any line is written. Up to degree 2 SolveStandard needs no special form;
        // degrees 3 and 4 must pass IsReducible, or its last branch would drop the higher powers.
        if (degree > 4 || (degree > 2 && !IsReducible(reduction.standard)))
            return { std::nullopt,
                HigherDegreeRefusal(
                    "после умножения на общий знаменатель получилось уравнение", degree) };

        ReducibleSolution solution;
        // Stays Rational even where the multiplied equation is itself biquadratic or has x taken
        // out; `way.kind` is not used on this path.
        solution.kind = ReducibleKind::Rational;
        solution.domainPoints = prepared.domainPoints;
        solution.commonDenominator = prepared.common;
        std::vector<std::string>& lines = solution.lines;
        std::string factoring;
        for (const Polynomial& denominator : prepared.denominators) {
            const IntegerFactors factored = FactorOverIntegers(denominator);
            // Factoring is shown where there is something to see, as in 2x − 6 = 2(x − 3); for x −
            // 3 the line would say x − 3 = x − 3. A denominator without factors must not reach
            // front().
            if (factored.factors.size() > 1 || factored.content != 1
                || (!factored.factors.empty() && factored.factors.front().second > 1))
                factoring += (factoring.empty() ? "" : "; ")
                    + WritePolynomial(denominator, false, separator) + " = "
                    + FactoredText(factored, separator);
        }
        if (!factoring.empty())
            lines.push_back("Разложим знаменатели на множители: " + factoring);
        lines.push_back(DomainLine(prepared, separator));
        // By the one denominator there is, a lone factor in brackets: «Умножим обе части на
        // (x − 3)»; by several, their common one: «… на общий знаменатель 4x(x + 2)».
        const std::string common = FactoredText(prepared.common, separator);
        // A number in the common denominator, such as the 4 that 3/4 brings in, also calls for the
        // words «общий знаменатель», even with one denominator in x.
        const bool single = prepared.denominators.size() == 1 && prepared.common.content == 1;
        const bool bracketed = single && prepared.common.factors.size() == 1
            && prepared.common.factors.front().second == 1
            && prepared.common.factors.front().first.TermCount() > 1;
        lines.push_back("Умножим обе части на "
            + (bracketed     ? "(" + common + ")"
                    : single ? common
                             : "общий знаменатель " + common)
            + ": " + prepared.multiplied);
        // The line above ends with the multiplied equation, so a first reduction line that repeats
        // it is dropped.
        Append(lines, ReductionLines(reduction, separator));
        Way way = SolveStandard(reduction.standard, precision, separator);
        Append(lines, way.lines);
        solution.excluded = std::move(way.excluded);
        solution.everyNumber = way.everyNumber;
        // Multiplying by an expression that can be zero may bring in roots the typed equation
        // lacks. For x²/(x − 3) = 9/(x − 3) the multiplied x² = 9 gives −3 and 3; 3 makes x − 3
        // zero and is excluded, −3 stays.
        for (const Root& root : way.roots) {
            const auto zero
                = std::find_if(prepared.denominators.begin(), prepared.denominators.end(),
                    [&root](const Polynomial& denominator) { return IsZeroAt(denominator, root); });
            if (zero == prepared.denominators.end()) {
                solution.roots.push_back(root);
                continue;
            }
            lines.push_back("x = " + RootText(root, separator)
                + " не удовлетворяет ОДЗ: знаменатель " + WritePolynomial(*zero, false, separator)
                + " обращается в нуль");
            solution.excluded.push_back({ root, Exclusion::Domain });
        }
        // Nothing to confirm where the domain rules out no point or no root is left.
        if (!prepared.domainPoints.empty() && !solution.roots.empty()) {
            std::string kept;
            for (const Root& root : solution.roots)
                kept += (kept.empty() ? "" : ", ") + ("x = " + RootText(root, separator));
            lines.push_back(
                kept + (solution.roots.size() > 1 ? " удовлетворяют ОДЗ" : " удовлетворяет ОДЗ"));
        }
        lines.push_back(AnswerLine(solution, precision, separator));
        return { std::move(solution), {} };
    }

} // namespace

// The names are string literals, so the returned views stay valid after the call. A value outside
// the enumerators gives an empty view.
std::string_view ReducibleKindName(ReducibleKind kind)
{
    switch (kind) {
    case ReducibleKind::Rational:
        return "rational";
    case ReducibleKind::Biquadratic:
        return "biquadratic";
    case ReducibleKind::FactorX:
        return "factor-x";
    }
    return {};
}

std::string_view ExclusionName(Exclusion exclusion)
{
    // Whatever is not Domain reads as "negative-t", so another kind of exclusion would need a
    // branch of its own.
    return exclusion == Exclusion::Domain ? "domain" : "negative-t";
}

// Has three outcomes: a solution, a refusal with its message, or both empty where the equation is
// not of a kind solved here.
ReducibleReading SolveReducible(
    const SchoolEquation& equation, int precision, std::string_view separator)
{
    precision = std::clamp(precision, 0, 6);
    // Comes before the look at `reduction`, since ReadSchoolReduction leaves that empty for an
    // equation with x in a denominator.
    if (equation.equation && equation.equation->rational)
        return SolveRational(*equation.equation, precision, separator);
    if (!equation.reduction || !IsReducible(equation.reduction->standard))
        return {};
    Way way = SolveStandard(equation.reduction->standard, precision, separator);
    ReducibleSolution solution;
    // Relies on IsReducible accepting just the forms SolveStandard factors or puts in t; its last
    // branch sets no kind, and reading an empty optional is undefined. Keep the two in step when
    // adding a form.
    solution.kind = *way.kind;
    solution.lines = std::move(way.lines);
    solution.roots = std::move(way.roots);
    solution.excluded = std::move(way.excluded);
    // Reads the roots from `solution`, so it follows the moves above. `domainPoints` is empty on
    // this path.
    solution.lines.push_back(AnswerLine(solution, precision, separator));
    return { std::move(solution), {} };
}

} // namespace quadratic
