#include "notebook.h"

#include "notation.h"

#include <algorithm>

namespace quadratic {

namespace {

    const std::string minus(minusSign);

    // "a − b" or "a + b" for a sum whose second term is `second`: the sign is settled at once,
    // 1 + 48, never 1 − (−48).
    std::string Settled(
        const std::string& first, const Rational& second, std::string_view separator)
    {
        return first + (second < 0 ? " " + minus + " " : " + ")
            + NumberText(Rational(abs(second)), separator);
    }

    // A factor in a product: a fraction or a sum goes in parentheses, so does a negative number
    // after another factor.
    std::string Factor(const std::string& text, bool first)
    {
        const bool compound = text.find_first_of(" /") != std::string::npos;
        if (compound || (!first && text.starts_with(minusSign)))
            return "(" + text + ")";
        return text;
    }

    // A term of a sum: a sum of its own, or a negative number, in parentheses.
    std::string Term(const std::string& text)
    {
        const bool sum = text.find(' ') != std::string::npos && !text.starts_with("(");
        return sum ? "(" + text + ")" : Parenthesized(text);
    }

    // x − root as a factor of the factored form: "x", "(x + 2)", "(x − (9 + √53)/2)".
    std::string RootFactor(const Surd& root, std::string_view separator)
    {
        if (Sign(root) == 0)
            return "x";
        // x + 2 for the root −2, x + 6√2 for −6√2; but x − (2 − 6√2), not x + (−2 + 6√2).
        const std::string opposite = SurdText(Negated(root), separator);
        const bool negative = Sign(root) < 0 && !opposite.starts_with(minusSign)
            && !opposite.starts_with("(" + minus);
        std::string text = negative ? opposite : SurdText(root, separator);
        if (text.find(' ') != std::string::npos && !text.starts_with("("))
            text = "(" + text + ")";
        return "(x " + (negative ? std::string("+ ") : minus + " ") + text + ")";
    }

    // " = A = B", each form once, "≈" instead of "=" before an approximate one; `before` is
    // the form the chain follows.
    std::string Chain(const std::vector<std::string>& forms, const std::string& before = {})
    {
        std::string text;
        const std::string* last = &before;
        for (const std::string& form : forms) {
            if (form == *last)
                continue;
            text += (form.starts_with("≈") ? " " : " = ") + form;
            last = &form;
        }
        return text;
    }

    class Notebook {
    public:
        // A `part` of a larger solution, the quadratic equation in t or the one left after
        // taking x out, stops at its roots: no vertex, no factored form, no answer.
        Notebook(const Solution& solution, int precision, std::string_view separator,
            bool equationWritten, bool part = false)
            : m_s(solution)
            , m_reduced(Reduced(solution))
            , m_precision(precision)
            , m_separator(separator)
            , m_equationWritten(equationWritten)
            , m_part(part)
        {
            // An irrational root is rounded by way of the square root of a long integer; each
            // is rounded once, though several lines show it.
            for (const Surd& root : solution.realRoots) {
                if (!IsRational(root))
                    m_approximations.emplace_back(
                        root, ApproximateText(root, precision, separator));
            }
        }

        std::vector<std::string> write(const std::vector<std::string>& windowNotes)
        {
            switch (m_s.solutionCase) {
            case SolutionCase::Full:
                writeFull();
                break;
            case SolutionCase::IncompleteWithoutConstant:
                writeWithoutConstant();
                break;
            case SolutionCase::IncompleteWithoutLinear:
                writeWithoutLinear();
                break;
            case SolutionCase::Notation:
                writeLoneCoefficient();
                break;
            case SolutionCase::NotQuadratic:
                writeNotQuadratic();
                break;
            }
            m_lines.insert(m_lines.end(), windowNotes.begin(), windowNotes.end());
            if (!m_part)
                writeAnswer();
            return std::move(m_lines);
        }

    private:
        // A number too long to write is given by its first digits after "≈", so "a = ≈ 1,3"
        // reads "a ≈ 1,3".
        void add(std::string line)
        {
            const std::string approximately = "= ≈ ";
            for (std::size_t at = line.find(approximately); at != std::string::npos;
                 at = line.find(approximately, at))
                line.replace(at, approximately.size(), "≈ ");
            m_lines.push_back(std::move(line));
        }
        std::string number(const Rational& value) const { return NumberText(value, m_separator); }
        std::string surd(const Surd& value, bool plusMinus = false) const
        {
            return SurdText(value, m_separator, plusMinus);
        }
        std::string polynomial(const Transformation& t) const
        {
            return PolynomialText(t.a, t.b, t.c, m_separator);
        }

        // "5/2 = 2,5 ≈ 3": a rational value as a fraction, as a decimal when it is a finite
        // one, and rounded when that has more places than asked.
        std::string value(const Rational& value) const
        {
            const std::optional<unsigned long> places = DecimalPlaces(value);
            std::string text = FractionText(value, m_separator);
            if (places && *places > 0)
                text += " = " + number(value);
            const std::string approximate
                = ApproximateText(MakeSurd(value), m_precision, m_separator);
            if ((!places || *places > static_cast<unsigned long>(m_precision))
                && approximate != number(value))
                text += " ≈ " + approximate;
            return text;
        }

        // "(9 + √53)/2 ≈ 8,14", or the value of a rational root.
        std::string rootValue(const Surd& root) const
        {
            if (IsRational(root))
                return value(RationalValue(root));
            return surd(root) + " ≈ " + approximate(root);
        }

        const std::string& approximate(const Surd& root) const
        {
            const auto same = [&](const auto& known) {
                return known.first.rational == root.rational && known.first.factor == root.factor
                    && known.first.radicand == root.radicand;
            };
            return std::find_if(m_approximations.begin(), m_approximations.end(), same)->second;
        }

        // The roots as the notebook numbers them: x₁ the larger, as (−b + √D)/(2a) with a > 0;
        // x₁ = 0 first when c = 0.
        std::vector<Surd> notebookOrder() const
        {
            if (m_s.solutionCase == SolutionCase::IncompleteWithoutConstant)
                return m_s.realRoots;
            std::vector<Surd> roots = Ascending(m_s.realRoots);
            std::reverse(roots.begin(), roots.end());
            return roots;
        }

        void writeEquation()
        {
            if (!m_equationWritten)
                add(PolynomialText(m_s.a, m_s.b, m_s.c, m_separator) + " = 0");
        }

        void writeTransformations()
        {
            for (const Transformation& t : m_s.transformations) {
                const bool multiply = t.factor.get_den() == 1;
                const std::string by = number(multiply ? t.factor : Rational(1 / t.factor));
                // A factor too long to write is named, with its approximate value.
                const std::string what
                    = by.starts_with("≈") ? "общий множитель коэффициентов, " + by : by;
                const std::string how
                    = (multiply ? "Умножим обе части на " : "Разделим обе части на ") + what;
                add(how + ": " + polynomial(t) + " = 0");
            }
        }

        void writeCoefficients()
        {
            add("a = " + number(m_reduced.a) + ", b = " + number(m_reduced.b)
                + ", c = " + number(m_reduced.c));
        }

        void writeFull()
        {
            writeEquation();
            add(std::string(fullEquation) + ": a ≠ 0, b ≠ 0, c ≠ 0");
            writeTransformations();
            writeCoefficients();
            const Rational& a = m_reduced.a;
            const Rational& b = m_reduced.b;
            const Rational& c = m_reduced.c;
            const Rational d = b * b - 4 * a * c;
            add("D = b² − 4ac = " + Grouped(number(b), m_separator) + "² − 4·"
                + Factor(number(a), false) + "·" + Factor(number(c), false)
                + Chain({ Settled(number(Rational(b * b)), Rational(-4 * a * c), m_separator),
                    number(d) }));
            if (d == 0) {
                add("D = 0: один корень");
                const std::string substituted
                    = number(Rational(-b)) + "/" + Grouped(number(Rational(2 * a)), m_separator);
                const std::string root = rootValue(m_s.realRoots[0]);
                // 1/2 = 0,5 is not written twice as 1/2 = 1/2 = 0,5.
                add("x = −b/(2a) = "
                    + (root.starts_with(substituted + " ") ? root : substituted + " = " + root));
                writeSubstitution(m_s.realRoots[0]);
            } else if (d < 0) {
                add("D < 0: корней нет");
            } else {
                add("D > 0: два корня");
                add("x₁,₂ = (−b ± √D)/(2a) = " + plusMinus(Rational(-b), d, Rational(2 * a)));
                writeEvenWay();
                writeTwoRoots(d);
                writeVieta();
                writeFactoredForm();
            }
            writeVertex();
        }

        // (p ± √q)/d with the numbers as substituted, then the root simplified, then
        // cancelled: "(6 ± √24)/6 = (6 ± 2√6)/6 = (3 ± √6)/3"; "(2 ± √36)/2 = (2 ± 6)/2".
        std::string plusMinus(const Rational& p, const Rational& q, const Rational& d) const
        {
            const Radical root = SquareRoot(q);
            auto over = [&](const std::string& top) {
                if (d == 1)
                    return top;
                return "(" + top + ")/" + Grouped(number(d), m_separator);
            };
            auto sum = [&](const std::string& radical) {
                return p == 0 ? "±" + radical : number(p) + " ± " + radical;
            };
            std::vector<std::string> forms = { over(sum("√" + Grouped(number(q), m_separator))) };
            if (root.radicand == 1) {
                forms.push_back(over(sum(number(root.factor))));
            } else {
                if (root.factor != 1 && root.factor.get_den() == 1)
                    forms.push_back(over(sum(number(root.factor) + "√"
                        + Grouped(number(Rational(root.radicand)), m_separator))));
                forms.push_back(surd(MakeSurd(p / d, { root.factor / d, root.radicand }, 1), true));
            }
            return forms.front() + Chain({ forms.begin() + 1, forms.end() }, forms.front());
        }

        // The second way for an even b: k = b/2, D₁ = k² − ac, x = (−k ± √D₁)/a.
        void writeEvenWay()
        {
            const Rational& a = m_reduced.a;
            const Rational& b = m_reduced.b;
            const Rational& c = m_reduced.c;
            const bool integers = a.get_den() == 1 && b.get_den() == 1 && c.get_den() == 1;
            if (!integers || mpz_odd_p(b.get_num_mpz_t()))
                return;
            const Rational k = b / 2;
            const Rational d1 = k * k - a * c;
            const std::string formula = a == 1 ? "−k ± √D₁" : "(−k ± √D₁)/a";
            add("Иначе, b чётное: k = b/2 = " + number(k) + ", D₁ = k² − ac"
                + Chain(
                    { Settled(number(Rational(k * k)), Rational(-a * c), m_separator), number(d1) })
                + ", x₁,₂ = " + formula + " = " + plusMinus(Rational(-k), d1, a));
        }

        // x₁ = (5 + 1)/2 = 3 for a rational root, x₁ = (9 + √53)/2 ≈ 8,14 for another.
        void writeTwoRoots(const Rational& d)
        {
            const std::vector<Surd> roots = notebookOrder();
            const Rational minusB = -m_reduced.b;
            const std::string twoA = Grouped(number(Rational(2 * m_reduced.a)), m_separator);
            const Radical root = SquareRoot(d);
            for (std::size_t i = 0; i < 2; ++i) {
                const std::string name = i == 0 ? "x₁ = " : "x₂ = ";
                if (!IsRational(roots[i])) {
                    add(name + rootValue(roots[i]));
                    continue;
                }
                const std::string sign = i == 0 ? " + " : " " + minus + " ";
                add(name + "(" + number(minusB) + sign + number(root.factor) + ")/" + twoA + " = "
                    + rootValue(roots[i]));
            }
        }

        // The check with the roots found: their sum and product, in exact numbers.
        void writeVieta()
        {
            const std::vector<Surd> roots = notebookOrder();
            const Surd& x1 = roots[0];
            const Surd& x2 = roots[1];
            const Rational sum = RationalValue(x1) + RationalValue(x2);
            const Rational product = IsRational(x1)
                ? Rational(RationalValue(x1) * RationalValue(x2))
                : Rational(x1.rational * x2.rational - x1.factor * x1.factor * x1.radicand);
            add("Проверка по теореме Виета:");
            const std::string sumTerms = IsRational(x1)
                ? number(RationalValue(x1)) + " + " + Parenthesized(number(RationalValue(x2)))
                : Term(surd(x1)) + " + " + Term(surd(x2));
            add("x₁ + x₂ = " + sumTerms + " = " + number(sum) + " = −b/a "
                + mark(sum == -m_reduced.b / m_reduced.a));
            add("x₁·x₂ = " + productTerms(x1, x2) + " = " + number(product) + " = c/a "
                + mark(product == m_reduced.c / m_reduced.a));
        }

        static std::string mark(bool holds) { return holds ? "✓" : "✗"; }

        // 4·(−2); (81 − 53)/4 for (9 ± √53)/2; −(6√2)² for ±6√2.
        std::string productTerms(const Surd& x1, const Surd& x2) const
        {
            if (IsRational(x1))
                return Factor(number(RationalValue(x1)), true) + "·"
                    + Factor(number(RationalValue(x2)), false);
            const auto [whole, numerator, denominator] = OverCommonDenominator(x1);
            if (whole == 0)
                return minus + "(" + surd(Sign(x1) > 0 ? x1 : x2) + ")²";
            const std::string difference = number(Rational(whole * whole)) + " " + minus + " "
                + Grouped(number(Rational(numerator * numerator * x1.radicand)), m_separator);
            if (denominator == 1)
                return difference;
            return "(" + difference + ")/"
                + Grouped(number(Rational(denominator * denominator)), m_separator);
        }

        // a·x² + b·x + c with x substituted: 3² − 6·3 + 9.
        std::string substitution(const Transformation& t, const Rational& x) const
        {
            const std::string root = Grouped(number(x), m_separator);
            std::string text;
            const std::pair<const Rational*, std::string> parts[]
                = { { &t.a, root + "²" }, { &t.b, root }, { &t.c, "" } };
            for (const auto& [coefficient, power] : parts) {
                if (*coefficient == 0)
                    continue;
                const Rational magnitude = abs(*coefficient);
                const std::string term = power.empty()
                    ? number(magnitude)
                    : (magnitude == 1 ? "" : Factor(number(magnitude), true) + "·") + power;
                if (text.empty())
                    text = (*coefficient < 0 ? minus : "") + term;
                else
                    text += (*coefficient < 0 ? " " + minus + " " : " + ") + term;
            }
            return text;
        }

        // The terms of a·x² + b·x + c worked out, signs settled: 9 − 18 + 9.
        std::string workedTerms(const Transformation& t, const Rational& x) const
        {
            std::string text;
            for (const Rational& term : { Rational(t.a * x * x), Rational(t.b * x), t.c }) {
                if (term == 0)
                    continue;
                text = text.empty() ? number(term) : Settled(text, term, m_separator);
            }
            return text;
        }

        // The double root put into the equation.
        void writeSubstitution(const Surd& root)
        {
            const Rational x = RationalValue(root);
            const Rational left = m_reduced.a * x * x + m_reduced.b * x + m_reduced.c;
            add("Проверка: " + substitution(m_reduced, x)
                + Chain({ workedTerms(m_reduced, x), number(left) }) + " " + mark(left == 0));
        }

        void writeFactoredForm()
        {
            if (m_part)
                return;
            const std::vector<Surd> roots = notebookOrder();
            const Rational& a = m_reduced.a;
            const std::string leading = a == 1 ? "" : a == -1 ? minus : Factor(number(a), true);
            add(polynomial(m_reduced) + " = " + leading + RootFactor(roots[0], m_separator)
                + RootFactor(roots[1], m_separator));
        }

        // The vertex of the parabola the graph draws, y = the equation as typed.
        void writeVertex()
        {
            if (m_part)
                return;
            const Transformation typed { 1, m_s.a, m_s.b, m_s.c };
            const Rational x = -m_s.b / (2 * m_s.a);
            const Rational y = m_s.a * x * x + m_s.b * x + m_s.c;
            const std::string parabola = m_reduced.a == m_s.a
                ? "Вершина параболы: "
                : "Вершина параболы y = " + polynomial(typed) + ": ";
            const std::string shortY = DecimalPlaces(y) ? number(y) : value(y);
            add(parabola + "x₀ = −b/(2a) = " + (DecimalPlaces(x) ? number(x) : value(x))
                + "; y₀ = " + substitution(typed, x) + " = " + shortY);
        }

        void writeWithoutConstant()
        {
            writeEquation();
            add(std::string(incompleteEquation) + ": c = 0, вынесем x за скобки");
            Transformation t { 1, m_s.a, m_s.b, 0 };
            if (m_s.a < 0) {
                t = { -1, -m_s.a, -m_s.b, 0 };
                add("Умножим обе части на −1: " + polynomial(t) + " = 0");
            }
            m_reduced = t;
            writeCoefficients();
            const bool integers = t.a.get_den() == 1 && t.b.get_den() == 1;
            const Rational common = integers ? Rational(gcd(t.a.get_num(), t.b.get_num())) : 1;
            const Transformation inner { 1, 0, t.a / common, t.b / common };
            const std::string outside = common == 1 ? "x" : number(common) + "x";
            const std::string bracket = PolynomialText(0, inner.b, inner.c, m_separator);
            add(outside + "(" + bracket + ") = 0");
            add("x = 0 или " + bracket + " = 0");
            add("x₁ = 0, x₂ = " + value(Rational(-t.b / t.a)));
            writeVieta();
            writeVertex();
        }

        void writeWithoutLinear()
        {
            writeEquation();
            add(std::string(incompleteEquation) + ": b = 0");
            writeCoefficients();
            const Rational square = -m_s.c / m_s.a;
            if (m_s.a != 1)
                add(PolynomialText(m_s.a, 0, 0, m_separator) + " = " + number(Rational(-m_s.c)));
            add("x² = " + number(square));
            if (square < 0) {
                add("Квадрат числа не бывает отрицательным: корней нет");
                writeVertex();
                return;
            }
            const std::vector<Surd> roots = notebookOrder();
            add("x = ±√" + Grouped(number(square), m_separator) + " = " + surd(roots[0], true));
            add("x₁ = " + rootValue(roots[0]) + ", x₂ = " + rootValue(roots[1]));
            writeVieta();
            writeFactoredForm();
            writeVertex();
        }

        // ax² = 0, bx = 0 or c = 0 alone.
        void writeLoneCoefficient()
        {
            if (m_s.a != 0) {
                writeEquation();
                add(std::string(incompleteEquation) + ": b = 0, c = 0");
                if (m_s.a != 1)
                    add("x² = 0");
                add("x = 0");
            } else if (m_s.b != 0) {
                add("a = 0: это не квадратное, а линейное уравнение "
                    + PolynomialText(0, m_s.b, 0, m_separator) + " = 0");
                add("x = 0");
            } else {
                add("Получается " + number(m_s.c) + " = 0 — неверное равенство: корней нет");
            }
        }

        void writeNotQuadratic()
        {
            if (m_s.b == 0) {
                add("a = b = c = 0: получается 0 = 0 — верное равенство при любом x");
                return;
            }
            add("a = 0: это не квадратное, а линейное уравнение "
                + PolynomialText(0, m_s.b, m_s.c, m_separator) + " = 0");
            add(PolynomialText(0, m_s.b, 0, m_separator) + " = " + number(Rational(-m_s.c)));
            add("x = " + value(RationalValue(m_s.realRoots[0])));
        }

        // «Ответ: −2; 3.» with the roots ascending, exact, with ≈ after an irrational one;
        // the complex roots after it, as a remark for those who know them.
        void writeAnswer()
        {
            if (m_s.solutionCase == SolutionCase::NotQuadratic && m_s.b == 0) {
                add("Ответ: x — любое число.");
                return;
            }
            std::string answer;
            for (const Surd& root : Ascending(m_s.realRoots)) {
                answer += answer.empty() ? "" : "; ";
                answer += IsRational(root) ? number(RationalValue(root))
                                           : surd(root) + " ≈ " + approximate(root);
            }
            add("Ответ: " + (answer.empty() ? std::string("корней нет") : answer) + ".");
            if (m_s.imaginary) {
                add("(Для знающих комплексные числа: x₁,₂ = "
                    + ComplexText(m_s.real, *m_s.imaginary, "±", m_separator) + ".)");
            }
        }

        const Solution& m_s;
        Transformation m_reduced;
        int m_precision;
        std::string_view m_separator;
        // The reduction that came to the equation ended with it: it is not written twice.
        bool m_equationWritten;
        bool m_part;
        std::vector<std::string> m_lines;
        std::vector<std::pair<Surd, std::string>> m_approximations;
    };

} // namespace

std::vector<std::string> WriteNotebook(const Solution& solution, const WindowComparison& comparison,
    int precision, std::string_view separator, bool fromStoredDoubles)
{
    std::vector<std::string> lines;
    if (fromStoredDoubles) {
        lines.push_back("В записи есть число, точное значение которого длиннее "
            + std::to_string(maxTypedDigits)
            + " цифр: решение ведётся по значениям a, b и c, которые хранит программа");
    }
    std::vector<std::string> steps
        = Notebook(solution, precision, separator, false)
              .write(WindowNotes(solution, comparison, precision, separator));
    lines.insert(lines.end(), steps.begin(), steps.end());
    return lines;
}

std::vector<std::string> PartNotebook(
    const Solution& solution, int precision, std::string_view separator)
{
    return Notebook(solution, precision, separator, false, true).write({});
}

std::vector<std::string> WriteReducedNotebook(
    const Solution& solution, int precision, std::string_view separator)
{
    return Notebook(solution, precision, separator, true).write({});
}

std::string WindowTextLine(std::string_view windowText)
{
    return "В главном окне это уравнение набирается так: " + std::string(windowText);
}

std::string SchoolRefusalLine(std::string_view refusal)
{
    return "Запись не принята: " + std::string(refusal) + ".";
}

} // namespace quadratic
