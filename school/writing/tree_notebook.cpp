/*
 * Writes a solved equation's tree as the Russian lines of a notebook, along with the answer line
 * and the message for an equation left unsolved. TreeLines hands the tree to a TreeWriter, whose
 * write picks a writer by the node's method; that writer adds its own sentence and usually goes on
 * to the node's children through write again. The pieces are joined by AppendLines, which leaves
 * out an equation the previous line has just ended with. A substitution is solved in x like the
 * rest and then relettered by InUnknown. AnswerLine and UnsolvedMessage do not walk the tree: they
 * work from the lists they are given.
 */
#include "tree_notebook.h"

#include "factored_text.h"
#include "methods/polynomial_shapes.h"
#include "notation.h"
#include "notebook.h"
#include "reduction_notebook.h"
#include "root_text.h"

#include <algorithm>

namespace quadratic {

namespace {

    // The longest equation a message quotes, in bytes: about two lines of the steps window.
    constexpr std::size_t maxQuotedEquation = 200;

    // "(" + text + ")" built in place: GCC 12 warns of an overlap in "(" + a temporary string.
    std::string Enclosed(const std::string& text)
    {
        std::string enclosed = "(";
        enclosed += text;
        enclosed += ')';
        return enclosed;
    }

    // A linear or quadratic polynomial as the quadratic notebook writes it, so that the same
    // equation reads the same in the method's line and in the solution after it.
    std::string Written(const Polynomial& polynomial, std::string_view separator)
    {
        // Up to degree 2 the three coefficients are passed on separately, a missing power as 0, so
        // constants and linear polynomials take this way as well.
        if (polynomial.Degree() <= 2)
            return PolynomialText(polynomial.Coefficient(2), polynomial.Coefficient(1),
                polynomial.Coefficient(0), separator);
        // Finite decimals as decimals, as the quadratic notebook writes them: 0,5x³, not x³/2.
        return WritePolynomial(polynomial, true, separator);
    }

    std::string PolynomialLine(const Polynomial& polynomial, std::string_view separator)
    {
        return Written(polynomial, separator) + " = 0";
    }

    // A factor as it stands in a product or under a power: x, 2, (x − 1), (x²).
    std::string Bracketed(const Polynomial& polynomial, std::string_view separator)
    {
        const std::string text = Written(polynomial, separator);
        // Only x itself and a positive whole number stand bare. x² needs brackets because an
        // exponent may follow, and −2 or 1/2 because a sign or a fraction would be misread in
        // front of a power.
        const bool single = polynomial == Polynomial::Monomial(1, 1)
            || (polynomial.IsConstant() && polynomial.Coefficient(0) > 0
                && polynomial.Coefficient(0).get_den() == 1);
        return single ? text : Enclosed(text);
    }

    // −A: −x, −2, −(4x − 5).
    std::string Negated(const Polynomial& polynomial, std::string_view separator)
    {
        // With a single term the sign goes into its coefficient, so −3 turns into 3 and not −(−3).
        // With more terms the minus has to stand before a bracket, or it would apply to the first
        // term alone.
        if (polynomial.TermCount() <= 1)
            return Written(-polynomial, separator);
        return std::string(minusSign) + Enclosed(Written(polynomial, separator));
    }

    // The factor of a product equal to zero as its equation is written: a power of x as x.
    std::string FactorEquation(const Polynomial& factor, std::string_view separator)
    {
        // x³ = 0 says no more than x = 0. writeZeroProduct counts on this: it skips the child of
        // such a factor because its root already stands in the sentence.
        if (IsPowerOfX(factor))
            return "x = 0";
        return PolynomialLine(factor, separator);
    }

    // The plural name that follows "Обе части — ". Powers from 5 on are written with a numeral: 5
    // gives "5-е степени".
    std::string PowerName(unsigned power)
    {
        switch (power) {
        case 2:
            return "квадраты";
        case 3:
            return "кубы";
        case 4:
            return "четвёртые степени";
        default:
            return std::to_string(power) + "-е степени";
        }
    }

    // Walks the tree depth first with settings that stay the same for the whole walk. The
    // separator and the substitute are held as views, so the strings behind them must outlive the
    // writer.
    class TreeWriter {
    public:
        TreeWriter(int precision, std::string_view separator, std::string_view substitute)
            : m_precision(precision)
            , m_separator(separator)
            , m_substitute(substitute)
        {
        }

        // Each call returns a list of its own instead of adding to a shared one. That lets
        // writeSubstitution reletter the lines of one subtree before they join the others.
        std::vector<std::string> write(const SolutionNode& node)
        {
            std::vector<std::string> lines;
            switch (node.method) {
            case Method::Linear:
                writeLinear(node, lines);
                break;
            case Method::PowerOfX:
                writePowerOfX(node, lines);
                break;
            case Method::ZeroProduct:
                writeZeroProduct(node, lines);
                break;
            case Method::CommonFactor:
                writeCommonFactor(node, lines);
                break;
            case Method::Grouping:
                writeGrouping(node, lines);
                break;
            case Method::RationalRoot:
                writeRationalRoot(node, lines);
                break;
            case Method::DifferenceOfSquares:
            // Both methods come down to equal powers on the two sides. The exponent is read from
            // node.power, so it has to be set for a difference of squares too.
            case Method::EqualPowers:
                writeEqualPowers(node, lines);
                break;
            case Method::SumOfSquares:
                writeSumOfSquares(node, lines);
                break;
            case Method::Substitution:
            case Method::Biquadratic:
                writeSubstitution(node, lines);
                break;
            default:
                // Any method without a case above is written from node.quadratic, so a new method
                // that does not fill that field needs its own case.
                AppendLines(lines, PartNotebook(node.quadratic, m_precision, m_separator));
                break;
            }
            return lines;
        }

    private:
        std::string number(const Rational& value) const { return NumberText(value, m_separator); }
        std::string polynomial(const Polynomial& value) const
        {
            return Written(value, m_separator);
        }
        std::string root(const Root& value) const { return RootText(value, m_separator); }

        void writeChildren(const SolutionNode& node, std::vector<std::string>& lines)
        {
            // Children are written in their stored order, and the first line of each is compared
            // with the last line so far, which may be the parent's sentence.
            for (const SolutionNode& child : node.children)
                AppendLines(lines, write(child));
        }

        // Writes only the steps that change something. 2x − 6 = 0 gives "2x = 6" and "x = 3"; x −
        // 3 = 0 goes straight to "x = 3", since the middle step would be that same line.
        void writeLinear(const SolutionNode& node, std::vector<std::string>& lines)
        {
            const Rational b = node.equation.Coefficient(1);
            const Rational c = node.equation.Coefficient(0);
            lines.push_back(PolynomialText(0, b, c, m_separator) + " = 0");
            // Without x there is nothing to solve, and the verdict is added to the equation's own
            // line. The return also keeps the division by b below away from zero.
            if (b == 0) {
                lines.back() += c == 0 ? " — верно при любом x" : " — неверно при любом x";
                return;
            }
            if (c != 0 && b != 1)
                lines.push_back(PolynomialText(0, b, 0, m_separator) + " = " + number(-c));
            // x = 0 is its own root's line.
            if (b != 1 || c != 0)
                lines.push_back("x = " + number(-c / b));
        }

        void writePowerOfX(const SolutionNode& node, std::vector<std::string>& lines)
        {
            // A zero value needs no step with the power alone on the left, since the equation and
            // "x = 0" say it all.
            if (node.roots.size() == 1 && node.value == 0) {
                lines.push_back(PolynomialLine(node.equation, m_separator));
                lines.push_back("x = 0");
                return;
            }
            lines.push_back(PolynomialLine(node.equation, m_separator));
            lines.push_back(
                std::string("x").append(Superscript(node.power)) + " = " + number(node.value));
            // front() requires at least one root, so a node with a nonzero value and no real root
            // must not be written by this method.
            lines.push_back("x = " + root(node.roots.front()));
        }

        void writeZeroProduct(const SolutionNode& node, std::vector<std::string>& lines)
        {
            // (x − 3)² = 0 is one factor: a power, not a product.
            std::string line = node.product.factors.size() == 1
                ? "Степень равна нулю, только когда её основание равно нулю: "
                : "Произведение равно нулю, когда хотя бы один из множителей равен нулю: ";
            // Only the factor is named, not its exponent: (x − 3)² contributes "x − 3 = 0".
            for (std::size_t i = 0; i < node.product.factors.size(); ++i)
                line += (i > 0 ? " или " : "")
                    + FactorEquation(node.product.factors[i].first, m_separator);
            lines.push_back(line);
            for (const SolutionNode& child : node.children)
                if (!IsPowerOfX(child.equation))
                    AppendLines(lines, write(child));
        }

        // Serves two situations, told apart by node.left. When it is zero, a number and a power of
        // x are taken out of one polynomial. Otherwise both sides are products with a factor in
        // common, and the right one is moved over first.
        void writeCommonFactor(const SolutionNode& node, std::vector<std::string>& lines)
        {
            const auto& [out, power] = node.product.factors.front();
            const std::string product = FactoredText(node.product, m_separator);
            if (node.left.IsZero()) {
                // The monomial is rebuilt from the content and the degree of the first factor, so
                // that factor must be the power of x itself: content 3 and x² give "3x²".
                const std::string taken
                    = polynomial(Polynomial::Monomial(node.product.content, out.Degree()));
                lines.push_back("Вынесем " + taken + " за скобки: " + product + " = 0");
            } else {
                const IntegerFactors& right = node.rightFactors;
                // Moving the right side over flips its sign. A content of 2 gives " − " and −2
                // gives " + ", each followed by the absolute value, so two signs never meet. The
                // change is made on a copy, as the node is const.
                const bool minus = right.content > 0;
                IntegerFactors magnitude = right;
                magnitude.content = abs(right.content);
                lines.push_back(
                    "Перенесём всё в левую часть: " + FactoredText(node.leftFactors, m_separator)
                    + (minus ? " − " : " + ") + FactoredText(magnitude, m_separator) + " = 0");
                lines.push_back("Вынесем общий множитель " + Bracketed(out, m_separator)
                    + (power > 1 ? Superscript(power) : std::string()) + " за скобки: " + product
                    + " = 0");
            }
            writeChildren(node, lines);
        }

        // Shows the grouping in three steps. x³ − x² − 4x + 4 with the groups x³ − x² and −4x + 4
        // gives "(x³ − x²) − (4x − 4) = 0", then "x²(x − 1) − 4(x − 1) = 0", then the product with
        // x − 1 taken out.
        void writeGrouping(const SolutionNode& node, std::vector<std::string>& lines)
        {
            const Polynomial& second = node.groups[1];
            // A negative leading coefficient moves in front of the bracket and the whole group is
            // negated, so that both brackets come out alike in the next step.
            const bool minus = second.Coefficient(second.Degree()) < 0;
            lines.push_back("Сгруппируем слагаемые: " + Enclosed(polynomial(node.groups[0]))
                + (minus ? " − " : " + ") + Enclosed(polynomial(minus ? -second : second))
                + " = 0");
            // The places in groupsOut.factors have fixed meanings: what comes out of the first
            // group, what comes out of the second, and the bracket they share. Reordering them
            // would change the sentence.
            const Polynomial& firstOut = node.groupsOut.factors[0].first;
            const Polynomial& secondOut = node.groupsOut.factors[1].first;
            const std::string bracket = Enclosed(polynomial(node.groupsOut.factors[2].first));
            // Only the constant term is read, so the second group must give out a plain number.
            // Its sign becomes the operator, and a 1 is not written before the bracket.
            const Rational k = secondOut.Coefficient(0);
            const std::string secondTerm = abs(k) == 1 ? bracket : number(abs(k)) + bracket;
            lines.push_back(
                polynomial(firstOut) + bracket + (k < 0 ? " − " : " + ") + secondTerm + " = 0");
            lines.push_back("Вынесем общий множитель " + bracket
                + " за скобки: " + FactoredText(node.product, m_separator) + " = 0");
            writeChildren(node, lines);
        }

        void writeRationalRoot(const SolutionNode& node, std::vector<std::string>& lines)
        {
            // A whole root is looked for among the divisors of the constant term. A root such as
            // 3/2 also needs the divisors of the leading coefficient, hence the other sentence.
            const std::string where = node.value.get_den() == 1
                ? "Подберём корень среди делителей свободного члена "
                    + number(node.equation.Coefficient(0)) + ": "
                : "Подберём корень среди дробей p/q, где p — делитель свободного члена, q — "
                  "делитель старшего коэффициента: ";
            lines.push_back(where + "x = " + number(node.value)
                + ", так как при x = " + number(node.value) + " левая часть равна 0");
            // The first factor of the product is presented as the divisor, so it has to be the one
            // that belongs to the root just found.
            const Polynomial& factor = node.product.factors.front().first;
            lines.push_back("Разделим " + polynomial(node.equation) + " на " + polynomial(factor)
                + ": " + FactoredText(node.product, m_separator) + " = 0");
            writeChildren(node, lines);
        }

        void writeEqualPowers(const SolutionNode& node, std::vector<std::string>& lines)
        {
            const std::string power = Superscript(node.power);
            const std::string a = polynomial(node.left);
            const std::string b = polynomial(node.right);
            lines.push_back("Обе части — " + PowerName(node.power) + ": "
                + Bracketed(node.left, m_separator) + power + " = "
                + Bracketed(node.right, m_separator) + power);
            std::string consequence = "Значит, ";
            // An odd power takes each real value once, so equal powers mean equal bases. An even
            // power loses the sign, which leaves two equations.
            if (node.power % 2 != 0) {
                consequence += a + " = " + b;
            } else {
                // Higher even powers pass through squares first. For (x − 1)⁴ = 2⁴ the line reads
                // "Значит, (x − 1)² = 2², то есть x − 1 = 2 или x − 1 = −2".
                if (node.power > 2)
                    consequence += Bracketed(node.left, m_separator)
                        + "² = " + Bracketed(node.right, m_separator) + "², то есть ";
                consequence
                    += a + " = " + b + " или " + a + " = " + Negated(node.right, m_separator);
            }
            lines.push_back(consequence);
            writeChildren(node, lines);
        }

        void writeSumOfSquares(const SolutionNode& node, std::vector<std::string>& lines)
        {
            std::string line
                = "Сумма квадратов равна нулю, только когда каждое из выражений равно нулю: ";
            for (std::size_t i = 0; i < node.groups.size(); ++i)
                line += (i > 0 ? " и " : "") + PolynomialLine(node.groups[i], m_separator);
            lines.push_back(line);
            // Each equation is solved in full before the shared roots are named. A root of one
            // alone is no solution: x² − 1 = 0 and x − 1 = 0 share 1 but not −1. The shared ones
            // come from node.roots and are not worked out here.
            writeChildren(node, lines);
            if (node.roots.empty()) {
                lines.push_back("Общих корней у этих уравнений нет");
                return;
            }
            std::string shared;
            for (const Root& value : node.roots)
                shared += (shared.empty() ? "x = " : ", x = ") + root(value);
            lines.push_back((node.roots.size() > 1 ? "Общие корни: " : "Общий корень: ") + shared);
        }

        // The expression t stands for: x², x² + x, (x + 2)².
        std::string innerText(const Polynomial& inner) const
        {
            // A single term is left as it is, because x² is a square as well and would otherwise
            // come out as (x)².
            if (inner.TermCount() > 1)
                if (const std::optional<Polynomial> base = RootOfPower(inner, 2))
                    return Enclosed(polynomial(*base)) + "²";
            return polynomial(inner);
        }

        // The first child solves the equation in the new letter. Each value found there is then
        // rejected, turned into x at once, or followed by the child that solves inner = value.
        void writeSubstitution(const SolutionNode& node, std::vector<std::string>& lines)
        {
            const std::string t(m_substitute);
            const std::string inner = innerText(node.inner);
            const SolutionNode& inT = node.children.front();
            // Only the equation is relettered here: inner has to keep its x, because the sentence
            // defines the new letter through it.
            lines.push_back("Пусть " + inner + " = " + t
                + (node.nonNegative ? ", " + t + " ≥ 0" : "") + ": "
                + InUnknown({ PolynomialLine(inT.equation, m_separator) }, t).front());
            // The subtree is written in x like any other. Relettering it before it joins the lines
            // keeps the two unknowns apart.
            AppendLines(lines, InUnknown(write(inT), t));
            const bool square = node.inner == Polynomial::Monomial(1, 2);
            // Child 0 is the equation in the new letter, so the way back begins at 1. The index
            // moves only when a value uses a child. The other children must therefore follow the
            // order of inT.roots, with none for a rejected value.
            std::size_t back = 1;
            for (const Root& value : inT.roots) {
                const std::string tText = t + " = " + root(value);
                // Excluded values are matched by comparing numbers, not by position, so their
                // order does not matter.
                const bool dropped = std::any_of(node.excluded.begin(), node.excluded.end(),
                    [&value](const ExcludedRoot& e) { return Compare(e.value, value) == 0; });
                if (dropped) {
                    lines.push_back(tText + " не удовлетворяет условию " + t + " ≥ 0");
                } else if (square && Sign(value.value) == 0) {
                    // Zero is kept apart because it has one square root, and "±0" would suggest
                    // two.
                    lines.push_back(tText + ": x² = 0, x = 0");
                } else if (square) {
                    // The line is complete without a child: t = 4 gives "t = 4: x² = 4, x = ±2".
                    // Only value.value goes under the root, so the value must not be nested, and a
                    // negative one must have been excluded above.
                    lines.push_back(tText + ": x² = " + root(value) + ", x = ±"
                        + root(SquareRootOf(value.value, 1)));
                } else if (back < node.children.size()) {
                    const SolutionNode& child = node.children[back++];
                    std::string line = tText + ": " + inner + " = " + root(value);
                    // x³ = 8 needs no equation of its own: its root follows on the line.
                    if (child.method == Method::PowerOfX && child.roots.size() == 1) {
                        lines.push_back(line + ", x = " + root(child.roots.front()));
                        continue;
                    }
                    lines.push_back(std::move(line));
                    AppendLines(lines, write(child));
                }
            }
        }

        int m_precision;
        std::string_view m_separator;
        std::string_view m_substitute;
    };

} // namespace

std::vector<std::string> TreeLines(const SolutionNode& tree, int precision,
    std::string_view separator, std::string_view substitute)
{
    // std::unique compares neighbours only. The same line further on, as when two separate
    // branches both end in "x = 0", is kept.
    std::vector<std::string> lines = TreeWriter(precision, separator, substitute).write(tree);
    // Each line once: two ways that meet at the same equation write it once.
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

std::string AnswerLine(const std::vector<Root>& roots, bool everyNumber,
    const std::vector<Root>& domainPoints, int precision, std::string_view separator)
{
    // When every number fits, roots is not looked at. In turn domainPoints is read only here, so
    // for a finite set of roots the caller must already have left out those outside the domain.
    if (everyNumber) {
        if (domainPoints.empty())
            return "Ответ: x — любое число.";
        std::string but;
        for (const Root& point : domainPoints)
            but += (but.empty() ? "" : "; ") + RootText(point, separator);
        return "Ответ: x — любое число, кроме " + but + ".";
    }
    // The empty string has two uses: it tells that no separator is due yet, and after the loop
    // that there were no roots.
    std::string answer;
    for (const Root& root : roots)
        answer += (answer.empty() ? "" : "; ") + AnswerText(root, precision, separator);
    return "Ответ: " + (answer.empty() ? std::string("корней нет") : answer) + ".";
}

std::string UnsolvedMessage(
    std::string_view what, const WholeSolution& solution, std::string_view separator)
{
    std::string message
        = std::string(what) + " " + std::to_string(solution.equation.Degree()) + "-й степени";
    // An equation of thousands of digits says nothing in a message: its degree does.
    std::string unsolved = PolynomialLine(solution.unsolved, separator);
    if (unsolved.size() > maxQuotedEquation)
        unsolved.clear();
    // Both beginnings are worded to run into the same ending, " не подошёл ни один из способов".
    // If the equation was reduced on the way, its original degree is already in the message and
    // the reduced one is added with its own degree.
    if (solution.unsolved == solution.equation) {
        message += unsolved.empty() ? "" : " " + unsolved;
        message += "; к нему";
    } else {
        message += "; оно сводится к уравнению ";
        message += std::to_string(solution.unsolved.Degree());
        message += "-й степени";
        message += unsolved.empty() ? "" : " " + unsolved;
        message += ", к которому";
    }
    message += " не подошёл ни один из способов: ";
    for (std::size_t i = 0; i < solution.tried.size(); ++i) {
        message += i > 0 ? ", " : "";
        // The names continue a list after a colon, so they are nouns in the nominative. A method
        // without a case here takes its text from MethodName, which has to fit that grammar.
        switch (solution.tried[i]) {
        case Method::CommonFactor:
            message += "вынесение общего множителя за скобки";
            break;
        case Method::PowerOfX:
            message += "извлечение корня из xⁿ = a";
            break;
        case Method::Substitution:
            message += "замена переменной";
            break;
        case Method::Grouping:
            message += "группировка";
            break;
        case Method::RationalRoot:
            message += "подбор рационального корня";
            break;
        default:
            message += MethodName(solution.tried[i]);
            break;
        }
    }
    return message;
}

void AppendLines(std::vector<std::string>& lines, const std::vector<std::string>& more)
{
    auto from = more.begin();
    // Only the first new line can be dropped. The space before it makes the match start at a whole
    // term: "12x = 0" does not swallow "2x = 0", while "… или 2x = 0" does. Nothing is compared
    // when either list is empty. `more` must not be the same vector as `lines`, since insert may
    // not take iterators into its own vector.
    if (from != more.end() && !lines.empty()
        && (lines.back() == *from || lines.back().ends_with(" " + *from)))
        ++from;
    lines.insert(lines.end(), from, more.end());
}

std::vector<std::string> InUnknown(std::vector<std::string> lines, std::string_view unknown)
{
    if (unknown == "x")
        return lines;
    for (std::string& line : lines) {
        std::string written;
        // Going byte by byte is sound in UTF-8, where every byte of a multibyte character is 0x80
        // or above, so no part of a Cyrillic letter or of "²" equals 'x'. The result is built in a
        // separate string, so the text put in is not scanned again and may be longer than one
        // byte.
        for (const char c : line) {
            if (c == 'x')
                written += unknown;
            else
                written += c;
        }
        line = std::move(written);
    }
    return lines;
}

} // namespace quadratic
