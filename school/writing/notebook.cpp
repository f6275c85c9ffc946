/*
 * Turns a solved equation into the Russian lines a pupil would write in a notebook, from the
 * equation down to the answer. A Notebook object is built around one solution; its constructor
 * settles how numbers will be written, and write() then takes either the exact way, with steps
 * chosen by the kind of equation, or the approximate one for long typed decimals. The steps
 * compute in exact rationals, turn values into forms that carry their text with a mark of
 * approximation, join these by Chain and append the lines to one shared list. Window notes, the
 * complex roots and the answer follow in that order. The free functions at the end differ in what
 * they switch on: a leading remark, a part that stops at its roots, or an equation line already
 * written elsewhere.
 */
#include "notebook.h"

#include "notation.h"

#include <algorithm>

namespace quadratic {

namespace {

    // Kept as a std::string so that it can be joined by + with the literals around it.
    const std::string minus(minusSign);

    // The kind of the number is lost here, so a choice that depends on it, as in rootForm(), has
    // to be made before the conversion.
    Form AsForm(const WrittenNumber& number) { return { number.text, number.approximation }; }

    // "a − b" or "a + b" for a sum whose second term is `second`: the sign is settled at once,
    // 1 + 48, never 1 − (−48).
    Form Settled(const Form& first, const Rational& second, std::string_view separator)
    {
        // Only the absolute value is written, because the sign has already gone into the operator
        // between the terms. A zero would come out as "+ 0"; workedTerms() and rootFactor() leave
        // zeros out before they call this.
        const WrittenNumber term = WriteNumber(Rational(abs(second)), separator);
        return { first.text + (second < 0 ? " " + minus + " " : " + ") + Term(term),
            Starting(first.approximation, { term.approximation }) };
    }

    // A value rounded as a school rounds, after "≈".
    Form Rounded(const std::string& text) { return { "≈ " + text, Approximation::Leading }; }

    // The forms of a value where each after the first simplifies it. A number given by its
    // first digits is not simplified: the square taken out of digits a pupil cannot see, the
    // fraction cancelled by a number he cannot divide, are left out; a form written exactly
    // still follows, after "≈".
    std::vector<Form> Simplified(std::vector<Form> forms)
    {
        // Only the first form decides. The list must not be empty, since front() is read without a
        // check; when the first form is exact, the whole list stays as it is.
        if (forms.front().approximation == Approximation::None)
            return forms;
        const auto approximate
            = [](const Form& form) { return form.approximation != Approximation::None; };
        // The search starts after the first form, so the one with the substituted numbers survives
        // although it is approximate itself, and the chain still has something to show.
        forms.erase(std::remove_if(forms.begin() + 1, forms.end(), approximate), forms.end());
        return forms;
    }

    // A typed decimal with more significant digits than this is a long one: 3,14159265358.
    constexpr std::size_t longDecimalDigits = 8;

    // Exact values longer than this, in characters, are no longer worth a pupil's copying:
    // 200000√785398163395/157079632679 for 3,14159265358x² = 4.
    constexpr std::size_t maxExactLength = 30;

    // A number this short is written as it is beside the approximate ones: "c = −4".
    constexpr std::size_t maxShortNumber = 12;

    // Characters, not bytes: √ and − take three bytes each.
    std::size_t Length(std::string_view text)
    {
        // In UTF-8 the second and later bytes of a character have the bits 10 on top. Masking with
        // 0xC0 leaves 0x80 for exactly those, so counting the others counts characters: "√2" has
        // four bytes and gives 2.
        return static_cast<std::size_t>(
            std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    }

    // Integers are ruled out by the denominator and endless fractions such as 1/3 by
    // DecimalPlaces, so neither counts as long however many digits it has. The order matters:
    // DecimalOf is asked only about a value known to be a finite decimal.
    bool LongDecimal(const Rational& value)
    {
        return value.get_den() != 1 && DecimalPlaces(value)
            && DecimalOf(value).digits.size() > longDecimalDigits;
    }

    // A number that could only be given by its first digits counts as too long whatever the length
    // of its text. The limit itself still passes: 30 characters are fine, 31 are not.
    bool TooLong(const WrittenNumber& number)
    {
        return number.approximation != Approximation::None || Length(number.text) > maxExactLength;
    }

    // Long decimals typed, and the exact values they lead to too long to write: the lines
    // then give the values approximately.
    bool Approximately(const Solution& s, std::string_view separator)
    {
        // Only these three cases have a nonzero a, which the division by 4a for the vertex needs;
        // GMP does not survive a division by zero.
        const bool quadratic = s.solutionCase == SolutionCase::Full
            || s.solutionCase == SolutionCase::IncompleteWithoutConstant
            || s.solutionCase == SolutionCase::IncompleteWithoutLinear;
        // A long coefficient is required as well as a long result. Short coefficients that lead to
        // unwieldy roots therefore stay on the exact way.
        if (!quadratic || !(LongDecimal(s.a) || LongDecimal(s.b) || LongDecimal(s.c)))
            return false;
        if (s.discriminant && TooLong(WriteNumber(*s.discriminant, separator)))
            return true;
        // The vertex's y₀ = c − b²/(4a), written in every case.
        if (TooLong(WriteNumber(Rational(s.c - s.b * s.b / (4 * s.a)), separator)))
            return true;
        // ComplexText gives plain text without a mark of approximation, so the length alone is
        // compared here.
        if (s.imaginary
            && Length(ComplexText(s.real, *s.imaginary, "±", separator)) > maxExactLength)
            return true;
        return std::any_of(s.realRoots.begin(), s.realRoots.end(),
            [separator](const Surd& root) { return TooLong(WriteSurd(root, separator)); });
    }

    // Two rational roots, one a finite decimal that is no integer and the other no finite
    // decimal: 1/2 and −2/3.
    bool MixedKinds(const std::vector<Surd>& roots)
    {
        // The count is tested first because the roots are indexed after it. A double root or an
        // empty list is not mixed.
        if (roots.size() != 2 || !IsRational(roots[0]) || !IsRational(roots[1]))
            return false;
        // An integer has 0 decimal places, so it is neither a decimal nor a fraction here: 2
        // beside −2/3 gives false and each keeps its usual writing, while 1/2, with one place,
        // beside −2/3 gives true.
        const auto decimal
            = [](const Surd& root) { return DecimalPlaces(RationalValue(root)).value_or(0) > 0; };
        const auto fraction
            = [](const Surd& root) { return !DecimalPlaces(RationalValue(root)).has_value(); };
        return (decimal(roots[0]) && fraction(roots[1]))
            || (fraction(roots[0]) && decimal(roots[1]));
    }

    // Keeps a reference to the solution and a view of the separator, so both must outlive the
    // object. The functions at the end of the file use it as a temporary within one expression,
    // which meets this.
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
            , m_fractions(MixedKinds(solution.realRoots))
            , m_approximately(Approximately(solution, separator))
        {
            // An irrational root is rounded by way of the square root of a long integer; each
            // is rounded once, though several lines show it.
            for (const Surd& root : solution.realRoots) {
                // Rational roots get no entry, which is why approximate() may be asked only about
                // irrational ones.
                if (!IsRational(root))
                    m_approximations.emplace_back(
                        root, ApproximateText(root, precision, separator));
            }
        }

        // The window notes go between the steps and the closing lines, so that the answer stays
        // last. The finished list is moved out of the object, so this is to be called once per
        // Notebook.
        std::vector<std::string> write(const std::vector<std::string>& windowNotes)
        {
            if (m_approximately)
                writeApproximately();
            else
                writeExactly();
            m_lines.insert(m_lines.end(), windowNotes.begin(), windowNotes.end());
            if (!m_part) {
                writeComplexRoots();
                writeAnswer();
            }
            return std::move(m_lines);
        }

    private:
        // Each branch starts with its own equation line or explanation and ends before the answer,
        // which write() adds for all of them.
        void writeExactly()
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
        }

        // The way with the typed coefficients, each value approximately: no transformations,
        // no check, no factored form, which would only repeat the approximations.
        void writeApproximately()
        {
            // Works on the typed coefficients throughout, not on m_reduced, since no
            // transformations are shown that would explain other numbers.
            writeEquation();
            const Rational& a = m_s.a;
            const Rational& b = m_s.b;
            const Rational& c = m_s.c;
            switch (m_s.solutionCase) {
            case SolutionCase::Full:
                add(std::string(fullEquation) + ": a ≠ 0, b ≠ 0, c ≠ 0");
                break;
            case SolutionCase::IncompleteWithoutConstant:
                add(std::string(incompleteEquation) + ": c = 0, вынесем x за скобки");
                break;
            // Approximately() lets only three cases through, so what remains here is the equation
            // with b = 0.
            default:
                add(std::string(incompleteEquation) + ": b = 0");
                break;
            }
            add("Коэффициенты длинные: дальше значения приближённые.");
            add(Chain({ "a" }, { brief(a) }) + ", " + Chain({ "b" }, { brief(b) }) + ", "
                + Chain({ "c" }, { brief(c) }));
            const std::vector<Surd> roots = notebookOrder();
            if (m_s.solutionCase == SolutionCase::Full) {
                // The discriminant is computed exactly and only its text is rounded. A tiny
                // nonzero D therefore cannot be taken for zero, and the branches agree with the
                // number of roots.
                const Rational d = b * b - 4 * a * c;
                add(Chain({ "D = b² − 4ac" }, { brief(d) }));
                if (d == 0) {
                    add("D = 0: один корень");
                    add(Chain({ "x = −b/(2a)" }, { rootForm(roots[0]) }));
                } else if (d < 0) {
                    add("D < 0: корней нет");
                } else {
                    add("D > 0: два корня");
                    add("x₁,₂ = (−b ± √D)/(2a)");
                    add(Chain({ "x₁" }, { rootForm(roots[0]) }));
                    add(Chain({ "x₂" }, { rootForm(roots[1]) }));
                }
            } else if (m_s.solutionCase == SolutionCase::IncompleteWithoutConstant) {
                // With 0 for the square term, a and b move down one power and the text is that of
                // ax + b.
                const std::string bracket = PolynomialText(0, a, b, m_separator);
                add("x(" + bracket + ") = 0");
                add("x = 0 или " + bracket + " = 0");
                // This relies on notebookOrder() leaving the roots of this case as the solution
                // lists them, with the zero root first and −b/a second.
                add("x₁ = 0, " + Chain({ "x₂ = −b/a" }, { rootForm(roots[1]) }));
            } else {
                // It cannot be zero, because an equation with both b and c zero belongs to another
                // case. So it is either negative, without roots to index, or positive with two.
                const Rational square = -c / a;
                add(Chain({ "x² = −c/a" }, { brief(square) }));
                if (square < 0)
                    add("Квадрат числа не бывает отрицательным: корней нет");
                else
                    add(Chain({ "x₁" }, { rootForm(roots[0]) }) + ", "
                        + Chain({ "x₂" }, { rootForm(roots[1]) }));
            }
            if (m_part)
                return;
            // Both coordinates of the vertex are rational for rational coefficients; MakeSurd only
            // gives them the type that rootForm() takes.
            const Rational x = -b / (2 * a);
            add(Chain({ "Вершина параболы: x₀ = −b/(2a)" }, { rootForm(MakeSurd(x)) }) + "; "
                + Chain({ "y₀" }, { rootForm(MakeSurd(Rational(a * x * x + b * x + c))) }));
        }

        // A value written as it is when it is short, else by its first digits after "≈".
        Form brief(const Rational& value) const
        {
            // Used for coefficients and intermediate values, where a short fraction may stay. "−4"
            // has 2 characters and is written as it is; 3,14159265358 has 13, one over the limit,
            // and is given by its first digits.
            const WrittenNumber number = written(value);
            if (number.approximation == Approximation::None
                && Length(number.text) <= maxShortNumber)
                return AsForm(number);
            return Rounded(LeadingDigitsText(MakeSurd(value), m_separator));
        }

        // A root written as it is when it is a short decimal, else at the chosen digits.
        Form rootForm(const Surd& root) const
        {
            // Stricter than brief(): the number must also be of the kind Digits, so any other
            // rational root is rounded to the chosen precision even when its text is short.
            if (IsRational(root)) {
                const WrittenNumber number = written(RationalValue(root));
                if (number.approximation == Approximation::None && number.kind == NumberKind::Digits
                    && Length(number.text) <= maxShortNumber)
                    return AsForm(number);
                return Rounded(ApproximateText(root, m_precision, m_separator));
            }
            return Rounded(approximate(root));
        }

        void add(std::string line) { m_lines.push_back(std::move(line)); }
        std::string number(const Rational& value) const { return NumberText(value, m_separator); }
        WrittenNumber written(const Rational& value) const
        {
            return WriteNumber(value, m_separator);
        }
        Form form(const Rational& value) const { return AsForm(written(value)); }
        // A rational root where it joins the other: in the kind of number both are written in.
        WrittenNumber rootNumber(const Rational& value) const
        {
            // The sum, the product, the factored form and the answer go through this, so a root
            // looks the same in all of them.
            return m_fractions ? WriteFraction(value, m_separator) : written(value);
        }
        std::string surd(const Surd& value) const { return SurdText(value, m_separator); }
        std::string polynomial(const Transformation& t) const
        {
            return PolynomialText(t.a, t.b, t.c, m_separator);
        }

        // "5/2 = 2,5 ≈ 3": a rational value as a fraction, as a decimal when it is a finite
        // one, and rounded when that has more places than asked.
        std::vector<Form> value(const Rational& value) const
        {
            // Empty for a value that is no finite decimal, 0 for an integer. So 1/3 gets no
            // decimal form, and 4 stays a single form.
            const std::optional<unsigned long> places = DecimalPlaces(value);
            std::vector<Form> forms = { AsForm(WriteFraction(value, m_separator)) };
            const WrittenNumber decimal = written(value);
            if (places && *places > 0)
                forms.push_back(AsForm(decimal));
            const std::string approximate
                = ApproximateText(MakeSurd(value), m_precision, m_separator);
            // With 5/2 there is one place: at precision 0 the test 1 > 0 holds and "≈ 3" is added,
            // at precision 2 it fails and the chain ends with 2,5. An endless fraction is always
            // rounded, 1/3 giving "≈ 0,33" at precision 2. A rounding whose text equals the number
            // already written is left out.
            if ((!places || *places > static_cast<unsigned long>(m_precision))
                && approximate != decimal.text)
                forms.push_back(Rounded(approximate));
            return forms;
        }

        // A value that is a finite decimal as one number, any other by value().
        std::vector<Form> shortValue(const Rational& value) const
        {
            // A finite decimal is given in full even when it has more places than the chosen
            // precision; no rounded form is added to it here.
            if (DecimalPlaces(value))
                return { form(value) };
            // The parameter hides the method of the same name, so the method has to be reached
            // through this.
            return this->value(value);
        }

        // "(9 + √53)/2 ≈ 8,14", or the value of a rational root.
        std::vector<Form> rootValue(const Surd& root) const
        {
            if (IsRational(root))
                return value(RationalValue(root));
            return { AsForm(WriteSurd(root, m_separator)), Rounded(approximate(root)) };
        }

        // The entry found is used without a test for a miss, so the root must be irrational and
        // taken unchanged from the solution's real roots. A rational, negated or newly built surd
        // has no entry. The comparison is by parts, so the order in which the roots are held does
        // not matter.
        const std::string& approximate(const Surd& root) const
        {
            const auto same = [&](const auto& known) {
                return known.first.rational == root.rational && known.first.factor == root.factor
                    && known.first.radicand == root.radicand;
            };
            return std::find_if(m_approximations.begin(), m_approximations.end(), same)->second;
        }

        std::vector<Surd> notebookOrder() const { return NotebookOrder(m_s); }

        void writeEquation()
        {
            if (!m_equationWritten)
                add(PolynomialText(m_s.a, m_s.b, m_s.c, m_separator) + " = 0");
        }

        // Each entry holds the coefficients after its own step, so the lines form a sequence in
        // which every equation follows from the one above it.
        void writeTransformations()
        {
            for (const Transformation& t : m_s.transformations) {
                // An integer factor is told as a multiplication, any other as a division by its
                // inverse. The factor 1/2 has the denominator 2, so its inverse 2 is written and
                // the line says that both sides are divided by 2.
                const bool multiply = t.factor.get_den() == 1;
                // GMP's operators return expression objects, not numbers. The inverse is made a
                // Rational so that both arms of the choice have one type and the result does not
                // depend on temporaries.
                const WrittenNumber by = written(multiply ? t.factor : Rational(1 / t.factor));
                // A factor too long to write is named, with its approximate value.
                const std::string what = by.kind == NumberKind::Approximate
                    ? "общий множитель коэффициентов, " + by.text
                    : by.text;
                const std::string how
                    = (multiply ? "Умножим обе части на " : "Разделим обе части на ") + what;
                add(how + ": " + polynomial(t) + " = 0");
            }
        }

        // D = b² − 4ac (times 4) or D₁ = k² − ac (times 1) with the numbers in place, then
        // its two products, then its value: "(−9)² − 4·1·7", "81 − 28", "53".
        std::vector<Form> discriminantForms(const Rational& base, int times) const
        {
            // The reduced coefficients are used, so base must come from them too: b with times 4,
            // or b/2 with times 1.
            const Rational& a = m_reduced.a;
            const Rational& c = m_reduced.c;
            const WrittenNumber wbase = written(base);
            const WrittenNumber wa = written(a);
            const WrittenNumber wc = written(c);
            // The flag given to Factor tells whether the number opens its product. With times 1
            // nothing stands before a, so a opens it; with 4 in front it does not.
            const std::string product
                = times == 1 ? Factor(wa, true) : std::to_string(times) + "·" + Factor(wa, false);
            const Form substituted { Grouped(wbase) + "² − " + product + "·" + Factor(wc, false),
                Within({ wbase.approximation, wa.approximation, wc.approximation }) };
            // For a = 3, b = 1, c = −4 and times 4 the second term is −4·3·(−4) = 48, so this form
            // reads "1 + 48" and the last one 49. The subtraction has turned into an addition
            // without a double sign.
            return { substituted,
                Settled(form(Rational(base * base)), Rational(-times * a * c), m_separator),
                form(Rational(base * base - times * a * c)) };
        }

        // Shows the coefficients after the transformations, the ones that the formulas in the next
        // lines are filled with.
        void writeCoefficients()
        {
            add(Chain({ "a" }, { form(m_reduced.a) }) + ", " + Chain({ "b" }, { form(m_reduced.b) })
                + ", " + Chain({ "c" }, { form(m_reduced.c) }));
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
            // The roots survive a reduction but D does not: 2x² − 10x + 12 has D = 4, and halved
            // to x² − 5x + 6 it has D = 1. That is why D, −b and 2a below all come from m_reduced
            // and must not be mixed with the typed coefficients.
            const Rational d = b * b - 4 * a * c;
            add(Chain({ "D = b² − 4ac" }, discriminantForms(b, 4), true));
            if (d == 0) {
                add("D = 0: один корень");
                const WrittenNumber top = written(Rational(-b));
                const WrittenNumber below = written(Rational(2 * a));
                std::vector<Form> forms = { { Numerator(top) + "/" + Grouped(below),
                    Within({ top.approximation, below.approximation }) } };
                // The fraction −b/(2a) with the numbers in place comes first, then the root in its
                // own forms. For x² − 6x + 9 this gives 6/2 and then 3.
                const std::vector<Form> root = rootValue(m_s.realRoots[0]);
                forms.insert(forms.end(), root.begin(), root.end());
                // 1/2 = 0,5 is not written twice as 1/2 = 1/2 = 0,5.
                add(Chain({ "x = −b/(2a)" }, forms, true));
                writeSubstitution(m_s.realRoots[0]);
            } else if (d < 0) {
                add("D < 0: корней нет");
            } else {
                add("D > 0: два корня");
                // First both roots in one formula, then the shorter way where b is even, then each
                // root alone, and only then the checks that use them. The later steps index two
                // roots and so belong to this branch only.
                add(Chain({ "x₁,₂ = (−b ± √D)/(2a)" }, plusMinus(Rational(-b), d, Rational(2 * a)),
                    true));
                writeEvenWay();
                writeTwoRoots(d);
                writeVieta();
                writeFactoredForm();
            }
            writeVertex();
        }

        // (p ± √q)/d with the numbers as substituted, then the root simplified, then
        // cancelled: "(6 ± √24)/6 = (6 ± 2√6)/6 = (3 ± √6)/3"; "(2 ± √36)/2 = (2 ± 6)/2".
        std::vector<Form> plusMinus(const Rational& p, const Rational& q, const Rational& d) const
        {
            // Splits q into a factor before the root and what stays under it: 24 gives 2 and 6, 36
            // gives 6 and 1.
            const Radical root = SquareRoot(q);
            const WrittenNumber below = written(d);
            const WrittenNumber first = written(p);
            auto over = [&](const Form& top) {
                // A denominator of 1 is not written, and the brackets around the numerator go with
                // it. writeEvenWay() shortens its formula in the same case.
                if (d == 1)
                    return top;
                return Form { "(" + top.text + ")/" + Grouped(below),
                    Within({ top.approximation, below.approximation }) };
            };
            auto sum = [&](const std::string& radical, Approximation approximation) {
                if (p == 0)
                    return Form { "±" + radical, Within({ approximation }) };
                return Form { first.text + " ± " + radical,
                    Starting(first.approximation, { approximation }) };
            };
            const WrittenNumber under = written(q);
            std::vector<Form> forms = { over(sum("√" + Grouped(under), under.approximation)) };
            // For a perfect square the chain ends with the root taken, (2 ± 6)/2. It is not worked
            // out further because the two signs now give two separate numbers, which
            // writeTwoRoots() shows.
            if (root.radicand == 1) {
                const WrittenNumber factor = written(root.factor);
                forms.push_back(over(sum(Term(factor), factor.approximation)));
            } else {
                // Written only when something whole was taken out of the root. With a factor of 1
                // the text would repeat the form before it, and a fractional factor is left to the
                // last form.
                if (root.factor != 1 && root.factor.get_den() == 1) {
                    const WrittenNumber radical
                        = WriteRadical(root.factor.get_num(), root.radicand, m_separator);
                    forms.push_back(over(sum(radical.text, radical.approximation)));
                }
                // Dividing both parts by d cancels the fraction: for p = 6, q = 24, d = 6 the
                // rational part is 1 and the factor 2/6 = 1/3, which over a common denominator is
                // (3 ± √6)/3. The last argument asks for "±" in place of the sign.
                forms.push_back(AsForm(WriteSurd(
                    MakeSurd(p / d, { root.factor / d, root.radicand }, 1), m_separator, true)));
            }
            return Simplified(std::move(forms));
        }

        // The second way for an even b: k = b/2, D₁ = k² − ac, x = (−k ± √D₁)/a.
        void writeEvenWay()
        {
            const Rational& a = m_reduced.a;
            const Rational& b = m_reduced.b;
            const Rational& c = m_reduced.c;
            // Even and odd have a meaning only for integers, and the formula saves work only when
            // k is whole. So one fractional coefficient is enough to leave this way out.
            const bool integers = a.get_den() == 1 && b.get_den() == 1 && c.get_den() == 1;
            if (!integers || mpz_odd_p(b.get_num_mpz_t()))
                return;
            const Rational k = b / 2;
            // This is a quarter of D, so it is positive whenever D is, and the way can be used
            // only after D > 0. For 3x² − 6x + 1, k = −3 and D₁ = 9 − 3 = 6, against D = 24, and
            // both ways end in (3 ± √6)/3.
            const Rational d1 = k * k - a * c;
            const std::string formula = a == 1 ? "−k ± √D₁" : "(−k ± √D₁)/a";
            add(Chain({ "Иначе, b чётное: k = b/2" }, { form(k) }) + ", "
                + Chain({ "D₁ = k² − ac" }, discriminantForms(k, 1), true) + ", "
                + Chain({ "x₁,₂ = " + formula }, plusMinus(Rational(-k), d1, a), true));
        }

        // x₁ = (5 + 1)/2 = 3 for a rational root, x₁ = (9 + √53)/2 ≈ 8,14 for another.
        void writeTwoRoots(const Rational& d)
        {
            // The larger root comes first and is paired with the plus sign below, which is how the
            // formula yields it when 2a is positive.
            const std::vector<Surd> roots = notebookOrder();
            const WrittenNumber minusB = written(Rational(-m_reduced.b));
            const WrittenNumber twoA = written(Rational(2 * m_reduced.a));
            // Used for rational roots only. D is then the square of a rational number, so the
            // factor is the whole of √D and nothing is left under the root.
            const WrittenNumber factor = written(SquareRoot(d).factor);
            for (std::size_t i = 0; i < 2; ++i) {
                const Form name { i == 0 ? "x₁" : "x₂" };
                if (!IsRational(roots[i])) {
                    add(Chain(name, rootValue(roots[i])));
                    continue;
                }
                const std::string sign = i == 0 ? " + " : " " + minus + " ";
                // For x² − 5x + 6, −b is 5, √D is 1 and 2a is 2, so the lines begin with (5 + 1)/2
                // and (5 − 1)/2 and go on with 3 and 2.
                std::vector<Form> forms = { { "(" + minusB.text + sign + Term(factor) + ")/"
                        + Grouped(twoA),
                    Within({ minusB.approximation, factor.approximation, twoA.approximation }) } };
                const std::vector<Form> value = rootValue(roots[i]);
                forms.insert(forms.end(), value.begin(), value.end());
                add(Chain(name, forms));
            }
        }

        // The check with the roots found: their sum and product, in exact numbers.
        void writeVieta()
        {
            // Needs exactly two real roots; the callers come here only when they have them.
            const std::vector<Surd> roots = notebookOrder();
            const Surd& x1 = roots[0];
            const Surd& x2 = roots[1];
            const Rational sum = RationalValue(x1) + RationalValue(x2);
            // Irrational roots are the conjugates p ± q√r, whose product p² − q²r is rational, so
            // the check needs no approximation. For (9 ± √53)/2 it is 81/4 − 53/4 = 7.
            const Rational product = IsRational(x1)
                ? Rational(RationalValue(x1) * RationalValue(x2))
                : Rational(x1.rational * x2.rational - x1.factor * x1.factor * x1.radicand);
            add("Проверка по теореме Виета:");
            const std::vector<Form> sumForms = { sumTerms(x1, x2), form(sum), { "−b/a" } };
            // The mark rests on comparing exact rationals, not on the texts. −b/a does not change
            // under a reduction, so the reduced coefficients serve for roots of the typed
            // equation.
            add(Chain({ "x₁ + x₂" }, sumForms) + mark(sum == -m_reduced.b / m_reduced.a, sumForms));
            const std::vector<Form> productForms
                = { productTerms(x1, x2), form(product), { "c/a" } };
            add(Chain({ "x₁·x₂" }, productForms)
                + mark(product == m_reduced.c / m_reduced.a, productForms));
        }

        // 3 + 2; (9 + √53)/2 + (9 − √53)/2.
        Form sumTerms(const Surd& x1, const Surd& x2) const
        {
            // Looking at the first root is enough: with rational coefficients the two are either
            // both rational or both irrational.
            if (IsRational(x1)) {
                const WrittenNumber first = rootNumber(RationalValue(x1));
                const WrittenNumber second = rootNumber(RationalValue(x2));
                return { first.text + " + " + Term(second),
                    Starting(first.approximation, { second.approximation }) };
            }
            const WrittenNumber first = WriteSurd(x1, m_separator);
            const WrittenNumber second = WriteSurd(x2, m_separator);
            return { Term(first) + " + " + Term(second),
                Within({ first.approximation, second.approximation }) };
        }

        // " ✓" or " ✗" after a check in exact numbers; none after one that went through a
        // number given by its first digits, which confirms nothing.
        static std::string mark(bool holds, const std::vector<Form>& forms)
        {
            const auto approximate
                = [](const Form& form) { return form.approximation != Approximation::None; };
            if (std::any_of(forms.begin(), forms.end(), approximate))
                return {};
            return holds ? " ✓" : " ✗";
        }

        // 4·(−2); (81 − 53)/4 for (9 ± √53)/2; −(6√2)² for ±6√2.
        Form productTerms(const Surd& x1, const Surd& x2) const
        {
            if (IsRational(x1)) {
                const WrittenNumber first = rootNumber(RationalValue(x1));
                const WrittenNumber second = rootNumber(RationalValue(x2));
                return { Factor(first, true) + "·" + Factor(second, false),
                    Within({ first.approximation, second.approximation }) };
            }
            // Gives the root as whole numbers over one denominator. (9 + √53)/2 becomes 9, 1 and
            // 2, the numerator being the factor before the square root.
            const auto [whole, numerator, denominator] = OverCommonDenominator(x1);
            if (whole == 0) {
                // With no rational part the roots are opposite numbers, and their product is minus
                // the square of either. The positive one is picked so that no second minus appears
                // inside the brackets.
                const WrittenNumber positive = WriteSurd(Sign(x1) > 0 ? x1 : x2, m_separator);
                return { minus + "(" + positive.text + ")²", Within({ positive.approximation }) };
            }
            // The difference of squares: for (9 ± √53)/2, 9² = 81 and 1²·53 = 53 over 2² = 4,
            // written as (81 − 53)/4. For −1 ± √2 the denominator is 1 and "1 − 2" is returned
            // without brackets.
            const WrittenNumber square = written(Rational(whole * whole));
            const WrittenNumber subtracted = written(Rational(numerator * numerator * x1.radicand));
            const Form difference { square.text + " " + minus + " " + Grouped(subtracted),
                Starting(square.approximation, { subtracted.approximation }) };
            if (denominator == 1)
                return difference;
            const WrittenNumber below = written(Rational(denominator * denominator));
            return { "(" + difference.text + ")/" + Denominator(below),
                Within({ difference.approximation, below.approximation }) };
        }

        // a·x² + b·x + c with x substituted: 3² − 6·3 + 9.
        Form substitution(const Transformation& t, const Rational& x) const
        {
            const WrittenNumber value = written(x);
            const std::string root = Grouped(value);
            // One doubtful number makes the whole line doubtful, so the mark is gathered from x
            // and from every coefficient that is written.
            Approximation approximation = Within({ value.approximation });
            std::string text;
            // The coefficients in falling powers, each with the text of x that goes after it. The
            // empty text marks the constant term.
            const std::pair<const Rational*, std::string> parts[]
                = { { &t.a, root + "²" }, { &t.b, root }, { &t.c, "" } };
            for (const auto& [coefficient, power] : parts) {
                if (*coefficient == 0)
                    continue;
                const WrittenNumber magnitude = written(abs(*coefficient));
                approximation = Within({ approximation, magnitude.approximation });
                // A coefficient of 1 or −1 is not written before the power: 3², not 1·3². The sign
                // is added below, so only the magnitude stands here.
                const std::string term = power.empty()
                    ? Term(magnitude)
                    : (abs(*coefficient) == 1 ? "" : Factor(magnitude, true) + "·") + power;
                // The first written term takes a bare minus, the later ones an operator with
                // spaces. The test is on the text and not on the position, because a zero
                // coefficient may have been passed over before it.
                if (text.empty())
                    text = (*coefficient < 0 ? minus : "") + term;
                else
                    text += (*coefficient < 0 ? " " + minus + " " : " + ") + term;
            }
            return { text, approximation };
        }

        // The terms of a·x² + b·x + c worked out, signs settled: 9 − 18 + 9.
        Form workedTerms(const Transformation& t, const Rational& x) const
        {
            // Empty until the first nonzero term, which keeps its own sign; each later one is
            // joined by Settled(). For x² − 6x + 9 at 3 the terms 9, −18 and 9 make "9 − 18 + 9".
            std::optional<Form> worked;
            for (const Rational& term : { Rational(t.a * x * x), Rational(t.b * x), t.c }) {
                if (term == 0)
                    continue;
                worked = worked ? Settled(*worked, term, m_separator) : form(term);
            }
            return worked.value_or(Form {});
        }

        // The double root put into the equation.
        void writeSubstitution(const Surd& root)
        {
            // The double root of an equation with rational coefficients is −b/(2a), so it is
            // rational and the check can be made exactly.
            const Rational x = RationalValue(root);
            const Rational left = m_reduced.a * x * x + m_reduced.b * x + m_reduced.c;
            const Form substituted = substitution(m_reduced, x);
            const std::vector<Form> forms = { workedTerms(m_reduced, x), form(left) };
            // The substituted form stands on the left of the chain, so it is passed to mark()
            // beside the other two; otherwise an approximate number in it would not hold the tick
            // back.
            add(Chain({ "Проверка: " + substituted.text, substituted.approximation }, forms, true)
                + mark(left == 0, { substituted, forms[0], forms[1] }));
        }

        void writeFactoredForm()
        {
            if (m_part)
                return;
            const std::vector<Surd> roots = notebookOrder();
            const Rational& a = m_reduced.a;
            // A leading 1 is left out and −1 shrinks to its sign, as in ordinary writing; any
            // other coefficient opens the product.
            const std::string leading = a == 1 ? "" : a == -1 ? minus : Factor(written(a), true);
            add(polynomial(m_reduced) + " = " + leading + rootFactor(roots[0])
                + rootFactor(roots[1]));
        }

        // x − root as a factor of the factored form, written as the other root's factor is:
        // "x", "(x + 2)", "(x + 1 − √2)" beside "(x + 1 + √2)", "(x − (9 + √53)/2)" beside
        // "(x − (9 − √53)/2)".
        std::string rootFactor(const Surd& root) const
        {
            if (Sign(root) == 0)
                return "x";
            if (IsRational(root)) {
                // Subtracting a negative root is an addition: −2 gives "(x + 2)". The sign is
                // chosen here and only the magnitude goes to rootNumber().
                const Rational value = RationalValue(root);
                const std::string sign = value < 0 ? " + " : " " + minus + " ";
                return "(x" + sign + Term(rootNumber(Rational(abs(value)))) + ")";
            }
            const auto [whole, numerator, denominator] = OverCommonDenominator(root);
            // For the root −1 + √2, whole is −1 and numerator 1. Settled() turns −(−1) into "x +
            // 1" and the positive numerator is subtracted, which gives "(x + 1 − √2)".
            if (denominator == 1) {
                // The terms of x − root one by one: x + 1 − √2.
                const Form x
                    = whole == 0 ? Form { "x" } : Settled({ "x" }, Rational(-whole), m_separator);
                const WrittenNumber radical
                    = WriteRadical(abs(numerator), root.radicand, m_separator);
                return "(" + x.text + (numerator > 0 ? " " + minus + " " : " + ") + radical.text
                    + ")";
            }
            // A fraction whole: both factors with the sign of the pair's rational part, or of
            // each root when there is none.
            const bool plus = whole != 0 ? whole < 0 : Sign(root) < 0;
            // After a plus the negated root must stand, since x − r = x + (−r).
            const std::string text = Term(WriteSurd(plus ? Negated(root) : root, m_separator));
            return "(x " + (plus ? std::string("+ ") : minus + " ") + text + ")";
        }

        // The vertex of the parabola the graph draws, y = the equation as typed.
        void writeVertex()
        {
            if (m_part)
                return;
            // A reduction keeps x₀ but scales y₀: for 2x² − 10x + 12 the vertex is at 5/2 and
            // −1/2, while the halved equation would give −1/4. The typed coefficients are
            // therefore restored here.
            const Transformation typed { 1, m_s.a, m_s.b, m_s.c };
            const Rational x = -m_s.b / (2 * m_s.a);
            const Rational y = m_s.a * x * x + m_s.b * x + m_s.c;
            // A reduction multiplies all three coefficients by one factor and a is not zero, so an
            // equal a means an unchanged equation. Otherwise the line names the parabola, because
            // the last equation the pupil saw was another one.
            const std::string parabola = m_reduced.a == m_s.a
                ? "Вершина параболы: "
                : "Вершина параболы y = " + polynomial(typed) + ": ";
            // First the polynomial with x₀ put in, then its value as a single number where it is a
            // finite decimal.
            std::vector<Form> yForms = { substitution(typed, x) };
            const std::vector<Form> shortY = shortValue(y);
            yForms.insert(yForms.end(), shortY.begin(), shortY.end());
            add(Chain({ parabola + "x₀ = −b/(2a)" }, shortValue(x)) + "; "
                + Chain({ "y₀" }, yForms));
        }

        void writeWithoutConstant()
        {
            writeEquation();
            add(std::string(incompleteEquation) + ": c = 0, вынесем x за скобки");
            writeTransformations();
            const Transformation& t = m_reduced;
            writeCoefficients();
            const bool integers = t.a.get_den() == 1 && t.b.get_den() == 1;
            // A common divisor is looked for only among integers; with fractions just x is taken
            // out. For 6x² − 4x it is 2, and the line reads 2x(3x − 2) = 0.
            const Rational common = integers ? Rational(gcd(t.a.get_num(), t.b.get_num())) : 1;
            // The square term is 0 because x has been taken out: what was a is now the coefficient
            // of x, and what was b is the constant.
            const Transformation inner { 1, 0, t.a / common, t.b / common };
            const std::string outside = common == 1 ? "x" : Factor(written(common), true) + "x";
            const std::string bracket = PolynomialText(0, inner.b, inner.c, m_separator);
            add(outside + "(" + bracket + ") = 0");
            add("x = 0 или " + bracket + " = 0");
            // The zero root is named x₁ here, and notebookOrder() must keep it first so that
            // writeVieta() uses the same names.
            add("x₁ = 0, " + Chain({ "x₂" }, value(Rational(-t.b / t.a))));
            writeVieta();
            writeVertex();
        }

        void writeWithoutLinear()
        {
            writeEquation();
            add(std::string(incompleteEquation) + ": b = 0");
            writeCoefficients();
            const Rational square = -m_s.c / m_s.a;
            // With a = 1 this line would be the same as the next one, x² = −c.
            if (m_s.a != 1)
                add(Chain(
                    { PolynomialText(m_s.a, 0, 0, m_separator) }, { form(Rational(-m_s.c)) }));
            // Under the root of a surd a fraction, as it is simplified: √(1/2) = √2/2.
            const bool surds = square > 0 && !IsRational(m_s.realRoots.front());
            add(Chain(
                { "x²" }, { surds ? AsForm(WriteFraction(square, m_separator)) : form(square) }));
            if (square < 0) {
                // The parabola still has a vertex when it does not meet the axis, so that line is
                // written before leaving; the steps after it need two roots.
                add("Квадрат числа не бывает отрицательным: корней нет");
                writeVertex();
                return;
            }
            const std::vector<Surd> roots = notebookOrder();
            const WrittenNumber under
                = surds ? WriteFraction(square, m_separator) : written(square);
            // The first root is the larger and so the positive one, which is what may stand after
            // "±". For 2x² − 1 = 0 the chain is ±√(1/2) = ±√2/2, for x² − 9 = 0 it is ±√9 = ±3.
            add(Chain({ "x" },
                Simplified({ { "±√" + Grouped(under), Within({ under.approximation }) },
                    AsForm(WriteSurd(roots[0], m_separator, true)) }),
                true));
            add(Chain({ "x₁" }, rootValue(roots[0])) + ", " + Chain({ "x₂" }, rootValue(roots[1])));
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
                // With a = 1 the equation itself already reads x² = 0.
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
            // Here b = 0 means that all three are zero, since a constant alone is handled in
            // writeLoneCoefficient(). The return also keeps the root below from being read when
            // there is no single root.
            if (m_s.b == 0) {
                add("a = b = c = 0: получается 0 = 0 — верное равенство при любом x");
                return;
            }
            add("a = 0: это не квадратное, а линейное уравнение "
                + PolynomialText(0, m_s.b, m_s.c, m_separator) + " = 0");
            // The constant is carried to the right first, then divided: 2x − 5 = 0 gives 2x = 5
            // and then x = 5/2 = 2,5.
            add(Chain({ PolynomialText(0, m_s.b, 0, m_separator) }, { form(Rational(-m_s.c)) }));
            add(Chain({ "x" }, value(RationalValue(m_s.realRoots[0]))));
        }

        // «Ответ: −2; 3.» with the roots ascending, exact, with ≈ after an irrational one.
        void writeAnswer()
        {
            // Has to come before the loop, because an empty list of roots is reported below as an
            // equation without roots, the opposite of this case.
            if (m_s.solutionCase == SolutionCase::NotQuadratic && m_s.b == 0) {
                add("Ответ: x — любое число.");
                return;
            }
            std::string answer;
            // Here the order is by size, not by name: the steps call the larger root x₁, the
            // answer starts with the smaller one.
            for (const Surd& root : Ascending(m_s.realRoots)) {
                answer += answer.empty() ? "" : "; ";
                // On the approximate way the exact roots were never shown, so the answer repeats
                // the forms from the steps.
                if (m_approximately)
                    answer += rootForm(root).text;
                else
                    answer += IsRational(root) ? rootNumber(RationalValue(root)).text
                                               : surd(root) + " ≈ " + approximate(root);
            }
            add("Ответ: " + (answer.empty() ? std::string("корней нет") : answer) + ".");
        }

        // The complex roots as a remark for those who know them, before the answer, which
        // ends the solution.
        void writeComplexRoots()
        {
            // The imaginary part is present only when the roots are complex, so its presence is
            // the whole condition.
            if (!m_s.imaginary)
                return;
            if (!m_approximately) {
                add("(Для знающих комплексные числа: x₁,₂ = "
                    + ComplexText(m_s.real, *m_s.imaginary, "±", m_separator) + ".)");
                return;
            }
            // Never "0i": a tiny imaginary part by its first digits, 6,07·10⁻²⁰¹·i.
            std::string imaginary = SignificantText(*m_s.imaginary, m_precision, m_separator);
            // A text with a power of ten already contains "·", and an "i" set right after the
            // exponent would be hard to tell from it, so another "·" goes between. A plain number
            // takes the letter directly.
            imaginary += imaginary.find("·") == std::string::npos ? "i" : "·i";
            // A zero real part is left out and no space follows "±"; otherwise the two parts are
            // set apart by spaces.
            const std::string real = m_s.real == 0
                ? std::string()
                : ApproximateText(MakeSurd(m_s.real), m_precision, m_separator) + " ";
            add("(Для знающих комплексные числа: x₁,₂ ≈ " + real + "±" + (real.empty() ? "" : " ")
                + imaginary + ".)");
        }

        const Solution& m_s;
        // The coefficients after the transformations. The roots are those of m_s, but D and y₀
        // differ by the scale, so a calculation should take all its coefficients from one of the
        // two.
        Transformation m_reduced;
        int m_precision;
        std::string_view m_separator;
        // The reduction that came to the equation ended with it: it is not written twice.
        bool m_equationWritten;
        bool m_part;
        // The roots are written as fractions both, where one is a finite decimal and the other
        // is not: 1/2 + (−2/3), not 0,5 + (−2/3).
        bool m_fractions;
        // Long typed decimals whose exact values are too long to write: see Approximately().
        bool m_approximately;
        // The lines in the order of writing; each step appends to the end and write() gives the
        // list away.
        std::vector<std::string> m_lines;
        // Irrational roots with their rounded texts, filled by the constructor and only read
        // afterwards.
        std::vector<std::pair<Surd, std::string>> m_approximations;
    };

} // namespace

std::vector<Surd> NotebookOrder(const Solution& solution)
{
    // x₁ = 0 whatever the sign of the other root, so this case is not sorted: for x² + 3x = 0
    // sorting would keep 0 first, for x² − 3x = 0 it would make it x₂.
    if (solution.solutionCase == SolutionCase::IncompleteWithoutConstant)
        return solution.realRoots;
    // Largest first, the order in which a positive 2a gives them with plus and then minus. A
    // single root or an empty list passes through unchanged.
    std::vector<Surd> roots = Ascending(solution.realRoots);
    std::reverse(roots.begin(), roots.end());
    return roots;
}

std::vector<std::string> WriteNotebook(const Solution& solution, const WindowComparison& comparison,
    int precision, std::string_view separator, bool fromStoredDoubles)
{
    std::vector<std::string> lines;
    // Placed before the equation, since it tells which coefficients all the following lines are
    // about.
    if (fromStoredDoubles) {
        lines.push_back("В записи есть число, точное значение которого длиннее "
            + std::to_string(maxTypedDigits)
            + " цифр: решение ведётся по значениям a, b и c, которые хранит программа");
    }
    // The full form: the equation is written, the window notes are passed in, and the solution
    // runs to the answer.
    std::vector<std::string> steps
        = Notebook(solution, precision, separator, false)
              .write(WindowNotes(solution, comparison, precision, separator));
    lines.insert(lines.end(), steps.begin(), steps.end());
    return lines;
}

std::vector<std::string> PartNotebook(
    const Solution& solution, int precision, std::string_view separator)
{
    // No notes are passed, and the last flag makes the lines end at the roots, so that the larger
    // solution can go on from them.
    return Notebook(solution, precision, separator, false, true).write({});
}

std::vector<std::string> WriteReducedNotebook(
    const Solution& solution, int precision, std::string_view separator)
{
    // Only the equation line is left out, because the lines before it ended with that equation;
    // the vertex and the answer are still written.
    return Notebook(solution, precision, separator, true).write({});
}

std::string WindowTextLine(std::string_view windowText)
{
    return "В главном окне это уравнение набирается так: " + std::string(windowText);
}

std::string SchoolRefusalLine(std::string_view refusal)
{
    // The full stop is added here, so the refusal is expected without one of its own.
    return "Запись не принята: " + std::string(refusal) + ".";
}

} // namespace quadratic
