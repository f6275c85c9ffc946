/*
 * Writes a reduced equation as text in three forms: expressions close to how they were typed,
 * polynomials as lists of terms, and the plain notation of the main window. Numbers are exact
 * rationals throughout; small helpers turn them into magnitudes, then terms, then sums, and
 * ReductionLines sets these into one sentence pattern per type of step. Signs are split off before
 * a magnitude is written and put back by the caller, which is why "+ −" cannot arise between
 * terms. NotQuadraticLines finishes the equations that need no quadratic solution, and
 * MainWindowText keeps its text only if the window's reader accepts it.
 */
#include "reduction_notebook.h"

#include "decimal_writer.h"
#include "equation_reader.h"
#include "values/exact.h"

#include <algorithm>

namespace quadratic {

namespace {

    using Kind = Expression::Kind;

    // A std::string so that it can begin a concatenation. MainWindowText does not use it, as it
    // writes the ASCII hyphen.
    const std::string kMinus(minusSign);
    // The main window's reader keeps positions in a byte, as the program it replaces did.
    constexpr std::size_t kMainWindowLength = 255;

    // `value` ≥ 0 as a decimal fraction with `separator`, every digit written out, or nothing
    // when it does not end.
    std::optional<std::string> DecimalText(const mpq_class& value, std::string_view separator)
    {
        const std::optional<unsigned long> places = DecimalPlaces(value);
        if (!places)
            return std::nullopt;
        // The division leaves no remainder, because the power of ten is a multiple of the
        // denominator: 3/8 has 3 places, and 3·1000/8 = 375.
        const mpz_class scaled = value.get_num() * PowerOfTen(*places) / value.get_den();
        std::string digits = scaled.get_str();
        if (*places == 0)
            return digits;
        // Zeros are added until one digit is left before the separator: 1/20 has 2 places and the
        // digits "5", which become "005" and then "0,05".
        if (digits.size() <= *places)
            digits.insert(0, *places + 1 - digits.size(), '0');
        return digits.substr(0, digits.size() - *places) + std::string(separator)
            + digits.substr(digits.size() - *places);
    }

    // `value` ≥ 0: an integer, a decimal fraction where asked and possible, or p/q.
    std::string WriteMagnitude(const mpq_class& value, bool decimals, std::string_view separator)
    {
        // Integers are settled first, so they look the same with and without decimals. The test
        // needs the fraction in lowest terms.
        if (value.get_den() == 1)
            return value.get_num().get_str();
        // A fraction such as 1/3 has no ending decimal and falls through to p/q even where
        // decimals are asked for.
        if (decimals)
            if (std::optional<std::string> text = DecimalText(value, separator))
                return *text;
        return value.get_num().get_str() + "/" + value.get_den().get_str();
    }

    std::string WriteSigned(const mpq_class& value, bool decimals, std::string_view separator)
    {
        const std::string magnitude = WriteMagnitude(abs(value), decimals, separator);
        return value < 0 ? kMinus + magnitude : magnitude;
    }

    std::string PowerOfX(int power)
    {
        std::string text = "x";
        if (power != 1)
            text += Superscript(power);
        return text;
    }

    // |coefficient|·x^power as a pupil writes it: x², 3x, x/3, 2x²/5, 0,5x, 7.
    std::string WriteTermMagnitude(
        const mpq_class& magnitude, int power, bool decimals, std::string_view separator)
    {
        // The constant is handled before the test for 1, otherwise a constant 1 would be written
        // as a power of x.
        if (power == 0)
            return WriteMagnitude(magnitude, decimals, separator);
        if (magnitude == 1)
            return PowerOfX(power);
        const std::string number = WriteMagnitude(magnitude, decimals, separator);
        // The written text decides, not the denominator: 1/2 with decimals is "0,5" and goes
        // before x as 0,5x, while "1/2" has to become x/2.
        if (number.find('/') == std::string::npos)
            return number + PowerOfX(power);
        const mpz_class& numerator = magnitude.get_num();
        // The power goes into the numerator and a numerator of 1 is left out: 2/5 with x² gives
        // 2x²/5, 1/3 with x gives x/3.
        return (numerator == 1 ? std::string() : numerator.get_str()) + PowerOfX(power) + "/"
            + magnitude.get_den().get_str();
    }

    std::string WriteTerms(
        const std::vector<Monomial>& terms, bool decimals, std::string_view separator)
    {
        // An empty list is a side with nothing on it or the zero polynomial, and an equation still
        // needs something written there.
        if (terms.empty())
            return "0";
        std::string text;
        for (const Monomial& term : terms) {
            const bool negative = term.coefficient < 0;
            // The first term carries a bare minus or no sign; later ones get a spaced sign. Since
            // abs takes the sign off each coefficient, −3/2 and 1/2 at powers 2 and 0 give "−3x²/2
            // + 1/2".
            if (text.empty())
                text = negative ? kMinus : std::string();
            else
                text += negative ? " " + kMinus + " " : " + ";
            text += WriteTermMagnitude(abs(term.coefficient), term.power, decimals, separator);
        }
        return text;
    }

    // Zero coefficients are skipped, so the zero polynomial gives an empty list, which WriteTerms
    // writes as 0.
    std::vector<Monomial> FallingTerms(const Polynomial& polynomial)
    {
        std::vector<Monomial> terms;
        for (int power = polynomial.Degree(); power >= 0; --power)
            if (polynomial.Coefficient(power) != 0)
                terms.push_back({ polynomial.Coefficient(power), power });
        return terms;
    }

    // The terms are neither sorted nor merged here, so a step shows them just as it stores them.
    std::string WriteSides(const Sides& sides, bool decimals, std::string_view separator)
    {
        return WriteTerms(sides.left, decimals, separator) + " = "
            + WriteTerms(sides.right, decimals, separator);
    }

    // Brackets around numbers only, as in x²/(2 + 1), are counted out rather than opened.
    bool HasBracketsWithX(const Expression& expression)
    {
        // The search goes down through all operands, so a bracket with x is found even deep inside
        // a product or a quotient.
        return (expression.bracketed && !expression.value.IsConstant())
            || std::any_of(
                expression.operands.begin(), expression.operands.end(), HasBracketsWithX);
    }

    // x or a power of x with no brackets of its own; (x)² does not count, as its base is
    // bracketed.
    bool IsXPower(const Expression& e)
    {
        return !e.bracketed
            && (e.kind == Kind::Unknown
                || (e.kind == Kind::Power && e.operands[0].kind == Kind::Unknown
                    && !e.operands[0].bracketed));
    }

    bool IsBracketOrItsPower(const Expression& e)
    {
        return e.bracketed || (e.kind == Kind::Power && e.operands[0].bracketed);
    }

    // 2x, 3(x + 1), x(x − 5), (x + 1)(x − 1), (1 + 2)x side by side; a "·" wherever
    // juxtaposition would read otherwise, as in 2·3 or x·x.
    bool JoinsSideBySide(const Expression& left, const Expression& right)
    {
        // A bracket on the right shows by itself where the factor begins, so anything may stand
        // before it: x(x − 5), 2(x + 1)².
        if (IsBracketOrItsPower(right))
            return true;
        // x joins a plain number or a bracket, as in 2x or (1 + 2)x. After another power of x the
        // dot stays, and a plain number on the right gets the dot too: 2·3.
        return IsXPower(right)
            && ((left.kind == Kind::Number && !left.bracketed) || IsBracketOrItsPower(left));
    }

    // The names are in the genitive because they follow "по формуле".
    std::string FormulaName(Formula formula)
    {
        switch (formula) {
        case Formula::SquareOfSum:
            return "квадрата суммы";
        case Formula::SquareOfDifference:
            return "квадрата разности";
        case Formula::DifferenceOfSquares:
            return "разности квадратов";
        case Formula::CubeOfSum:
            return "куба суммы";
        case Formula::CubeOfDifference:
            return "куба разности";
        case Formula::None:
            break;
        }
        return {};
    }

    // factor·bracket: 2(x² − 2x + 1), −(x² − 9), (x² + 2x + 1)/2, 3(x + 2)².
    std::string WriteScaled(const mpq_class& factor, const std::string& bracket, bool decimals,
        std::string_view separator)
    {
        const std::string sign = factor < 0 ? kMinus : std::string();
        const mpq_class magnitude = abs(factor);
        const std::string number = WriteMagnitude(magnitude, decimals, separator);
        if (magnitude == 1)
            return sign + bracket;
        // As with a single term, the written number decides the shape: 0,5 goes before the
        // bracket, while 2/3 puts 2 before it and "/3" after it.
        if (number.find('/') == std::string::npos)
            return sign + number + bracket;
        const mpz_class& numerator = magnitude.get_num();
        return sign + (numerator == 1 ? std::string() : numerator.get_str()) + bracket + "/"
            + magnitude.get_den().get_str();
    }

    // A bracket of terms opened term by term in the order typed, each sign changed where a
    // minus stands in front: (3 − x) is 3 − x and −(x − 3) is −x + 3; nothing for a bracket
    // that anything multiplies or whose terms are not single ones.
    std::optional<std::string> OpenedInOrder(const Expansion& expansion, std::string_view separator)
    {
        const Expression& term = expansion.term;
        // Each operand must come to exactly one term, since an operand with several would need
        // opening itself. A formula or any kind other than a bracketed sum is also turned away,
        // and the caller then writes the collected polynomial.
        if (expansion.formula != Formula::None || term.kind != Kind::Sum || !term.bracketed
            || !std::all_of(term.operands.begin(), term.operands.end(),
                [](const Expression& operand) { return operand.value.TermCount() == 1; }))
            return std::nullopt;
        std::string text;
        for (std::size_t i = 0; i < term.operands.size(); ++i) {
            // Two minuses cancel: in −(x − 3) both flags are set for the 3, so it becomes + 3,
            // while x has only the outer one and becomes −x.
            const bool negative = term.subtracted[i] != expansion.subtracted;
            if (i == 0)
                text = negative ? kMinus : std::string();
            else
                text += negative ? " " + kMinus + " " : " + ";
            text += WriteExpression(term.operands[i], separator);
        }
        return text;
    }

    // Builds one chain of equalities: the term as typed, the middle forms that apply, then the
    // result. For example, 2(x − 1)² = 2(x² − 2x + 1) = 2x² − 4x + 2.
    std::string ExpansionLine(const Expansion& expansion, bool decimals, std::string_view separator)
    {
        std::string line;
        if (expansion.formula != Formula::None)
            line = "Раскроем скобки по формуле " + FormulaName(expansion.formula);
        else
            line = HasBracketsWithX(expansion.term) ? "Раскроем скобки" : "Упростим";
        // The outer minus is added here for the typed term alone. The later links get none, so
        // factor and result must already include it.
        line += ": " + (expansion.subtracted ? kMinus : std::string())
            + WriteExpression(expansion.term, separator) + " = ";
        if (expansion.square)
            line += WriteScaled(expansion.factor, WriteExpression(*expansion.square, separator),
                        decimals, separator)
                + " = ";
        // With a factor of 1 there is nothing left to multiply into the bracket, and the chain
        // goes straight to the result.
        if (expansion.formula != Formula::None && expansion.factor != 1)
            line += WriteScaled(expansion.factor,
                        "(" + WritePolynomial(expansion.byFormula, decimals, separator) + ")",
                        decimals, separator)
                + " = ";
        // The typed order is preferred because it can be followed sign by sign; WritePolynomial
        // would turn (3 − x) into −x + 3.
        if (const std::optional<std::string> opened = OpenedInOrder(expansion, separator))
            return line + *opened;
        return line + WritePolynomial(expansion.result, decimals, separator);
    }

} // namespace

std::string WriteExpression(const Expression& expression, std::string_view separator)
{
    std::string text;
    switch (expression.kind) {
    case Kind::Number:
        // The digits are kept as text and not computed, so a number looks as it was typed apart
        // from its separator.
        text = expression.digits;
        if (!expression.fraction.empty())
            text += std::string(separator) + expression.fraction;
        break;
    case Kind::Unknown:
        text = "x";
        break;
    case Kind::Sum:
        for (std::size_t i = 0; i < expression.operands.size(); ++i) {
            if (i == 0)
                text = expression.subtracted[i] ? kMinus : std::string();
            else
                text += expression.subtracted[i] ? " " + kMinus + " " : " + ";
            text += WriteExpression(expression.operands[i], separator);
        }
        break;
    case Kind::Product: {
        // Numbers and powers of x before the brackets with x, as a notebook writes x(x + 4) for
        // (x + 4)x; a bracket of numbers, (1 + 2)x, is a number and stays where it is.
        std::vector<const Expression*> factors;
        // Pointers let the factors be reordered without copying the trees or changing the const
        // expression.
        for (const Expression& operand : expression.operands)
            factors.push_back(&operand);
        const auto simple = [](const Expression* factor) {
            return (factor->kind == Kind::Number && !factor->bracketed) || IsXPower(*factor)
                || IsBracketOrItsPower(*factor);
        };
        // Factors move only when each is a plain number, a power of x or a bracket with or without
        // a power; one quotient or negation among them keeps the typed order. The stable partition
        // keeps the order within both groups, so (x + 4)x becomes x(x + 4) and (x + 1)(x − 1)
        // stays.
        if (std::all_of(factors.begin(), factors.end(), simple))
            std::stable_partition(factors.begin(), factors.end(), [](const Expression* factor) {
                return !IsBracketOrItsPower(*factor) || factor->value.IsConstant();
            });
        text = WriteExpression(*factors[0], separator);
        for (std::size_t i = 1; i < factors.size(); ++i) {
            // Dots are chosen after the reordering, because they depend on which factors now stand
            // next to each other.
            if (!JoinsSideBySide(*factors[i - 1], *factors[i]))
                text += "·";
            text += WriteExpression(*factors[i], separator);
        }
        break;
    }
    case Kind::Quotient:
        // No brackets are added around either part: a sum in the numerator or the denominator
        // relies on its own bracketed flag.
        text = WriteExpression(expression.operands[0], separator) + "/"
            + WriteExpression(expression.operands[1], separator);
        break;
    case Kind::Power:
        text
            = WriteExpression(expression.operands[0], separator) + Superscript(expression.exponent);
        break;
    case Kind::Negation:
        text = kMinus + WriteExpression(expression.operands[0], separator);
        break;
    }
    // Brackets are put on here for every kind of node, so a power of a bracketed sum comes out as
    // (2x + 1)² with the exponent outside.
    return expression.bracketed ? "(" + text + ")" : text;
}

std::string WritePolynomial(const Polynomial& polynomial, bool decimals, std::string_view separator)
{
    return WriteTerms(FallingTerms(polynomial), decimals, separator);
}

std::string WritePositiveFirst(
    const Polynomial& polynomial, bool decimals, std::string_view separator)
{
    std::vector<Monomial> terms = FallingTerms(polynomial);
    // The partition is stable, so both groups keep falling powers: −x² + x + 1 becomes x + 1 − x².
    // With no positive term nothing moves.
    if (!terms.empty() && terms.front().coefficient < 0)
        std::stable_partition(
            terms.begin(), terms.end(), [](const Monomial& term) { return term.coefficient > 0; });
    return WriteTerms(terms, decimals, separator);
}

std::vector<std::string> ReductionLines(const Reduction& reduction, std::string_view separator)
{
    const bool decimals = reduction.decimals;
    std::vector<std::string> lines;
    // The steps are written in the order stored. A new type of step needs its own branch here, or
    // it would leave no line and no compile error.
    for (const ReductionStep& step : reduction.steps) {
        if (const auto* typed = std::get_if<MultiplyTypedSides>(&step)) {
            // The brackets are still closed at this step, so both sides are written as
            // expressions; the later multiplication works on lists of terms.
            lines.push_back("Умножим обе части на "
                + WriteSigned(typed->factor, decimals, separator) + ": "
                + WriteExpression(typed->left, separator) + " = "
                + WriteExpression(typed->right, separator));
        } else if (const auto* open = std::get_if<OpenBrackets>(&step)) {
            // Each expansion has its own line, and the whole equation follows once they are all
            // done.
            for (const Expansion& expansion : open->expansions)
                lines.push_back(ExpansionLine(expansion, decimals, separator));
            lines.push_back(WriteSides(open->result, decimals, separator));
        } else if (const auto* multiply = std::get_if<MultiplyBothSides>(&step)) {
            lines.push_back("Умножим обе части на "
                + WriteSigned(multiply->factor, decimals, separator) + ": "
                + WriteSides(multiply->result, decimals, separator));
        } else if (const auto* move = std::get_if<MoveToLeft>(&step)) {
            lines.push_back("Перенесём все члены в левую часть, меняя их знаки: "
                + WriteTerms(move->result, decimals, separator) + " = 0");
        } else if (const auto* collect = std::get_if<CollectLikeTerms>(&step)) {
            // The wording follows likeTerms, so that a step that merely reorders the terms does
            // not claim to combine any.
            lines.push_back(
                std::string(collect->likeTerms ? "Приведём подобные слагаемые: "
                                               : "Запишем члены в порядке убывания степеней: ")
                + WritePolynomial(collect->result, decimals, separator) + " = 0");
        }
    }
    return lines;
}

std::vector<std::string> NotQuadraticLines(const Reduction& reduction, std::string_view separator)
{
    const bool decimals = reduction.decimals;
    const Polynomial& standard = reduction.standard;
    switch (reduction.kind) {
    case ReducedKind::Linear: {
        const mpq_class b = standard.Coefficient(1);
        const mpq_class right = -standard.Coefficient(0);
        // bx + c = 0 gives x = −c/b, where a linear kind means b is not 0. For 2x − 4 = 0 the
        // right side is 4 and the root 2.
        const mpq_class root = right / b;
        const std::string rootText = WriteSigned(root, decimals, separator);
        std::vector<std::string> lines;
        // With b = 1 this line would be the same as the "x = …" after it. With b = −1 it is
        // needed: −x + 3 = 0 gives "−x = −3", then "x = 3".
        if (b != 1)
            lines.push_back(WriteTerms({ { b, 1 } }, decimals, separator) + " = "
                + WriteSigned(right, decimals, separator));
        lines.push_back("x = " + rootText);
        lines.push_back("Ответ: " + rootText + ".");
        return lines;
    }
    case ReducedKind::Identity:
        return { "0 = 0 — верно при любом x", "Ответ: x — любое число." };
    case ReducedKind::Contradiction:
        return { WriteSigned(standard.Coefficient(0), decimals, separator)
                + " = 0 — неверно при любом x",
            "Ответ: корней нет." };
    // These kinds are solved by other means, so they get an empty list and not an answer.
    case ReducedKind::Quadratic:
    case ReducedKind::HigherDegree:
        break;
    }
    return {};
}

std::optional<std::string> MainWindowText(const Reduction& reduction)
{
    if (reduction.kind != ReducedKind::Quadratic)
        return std::nullopt;
    std::string text;
    for (int power = 2; power >= 0; --power) {
        const mpq_class coefficient = reduction.standard.Coefficient(power);
        if (coefficient == 0)
            continue;
        // The comma is fixed here whatever separator the notebook uses, because this text is for
        // the window's box. One coefficient without an ending decimal, such as 1/3, rejects the
        // whole equation.
        const std::optional<std::string> magnitude = DecimalText(abs(coefficient), ",");
        if (!magnitude)
            return std::nullopt;
        // The leading term gets no plus. Since the kind is quadratic, the x² term is present and
        // comes first, so the text cannot begin with "+".
        if (coefficient < 0)
            text += '-';
        else if (power != 2)
            text += '+';
        // The reader takes an empty coefficient of x^2 or x for 1, but not of the constant.
        if (*magnitude != "1" || power == 0)
            text += *magnitude;
        text += power == 2 ? "x^2" : power == 1 ? "x" : "";
    }
    text += "=0";
    Coefficients read;
    // The length is tested first, so the reader is not given a longer text. The coefficients it
    // reads are dropped; the call serves as a check that the box would accept this equation.
    if (text.size() > kMainWindowLength || !ReadEquation(text, read))
        return std::nullopt;
    return text;
}

} // namespace quadratic
