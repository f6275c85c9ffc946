/*
 * Reads a number as a pupil types it, with decimals, fractions, powers, square roots and at most
 * one ±, into exact values a + b·√r. ReadPupilNumber decodes the text, Normalized reduces its
 * spellings to one set of signs, and Parser descends through Sum, Product, Factor and Base,
 * calculating as it reads instead of building a tree. Each level returns a list of one value, or
 * of two after a ±, and Combine pairs such lists. A refusal at any depth is thrown as Refused and
 * ends as the message of the reading.
 */
#include "number_reader.h"

#include "characters.h"
#include "school_reader.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace quadratic {

namespace {

    constexpr char32_t kPlusMinus = U'±';
    constexpr char32_t kRoot = U'√';

    // a + b·√r, r a positive integer that is 1 or no perfect square; b = 0 for a rational.
    struct Value {
        // While b is 0, r has no effect on the value, and Align may replace it with the other
        // operand's.
        Rational a, b;
        Integer r = 1;
    };

    // Carries a message from any depth of the parser straight to ReadPupilNumber, which catches
    // it, so the functions between need no error results.
    struct Refused {
        std::string message;
    };

    // Being [[noreturn]], it can end a function such as Base that otherwise has to return a value.
    [[noreturn]] void Refuse(std::string message, int position)
    {
        throw Refused { std::move(message) + " (" + CharacterPlace(position) + ")" };
    }

    // One character of the text as read, with its place in the text as typed.
    struct Character {
        char32_t c;
        // Counted from 1 and moved by the offset, so that a message names the place in the whole
        // text typed.
        int position;
        bool spaced = false; // a space stands before it: 2 3 are two numbers
    };

    // The text with the spaces left out and the keyboard's spellings made the notebook's:
    // "+-" as ±, "sqrt" as √, − and – as -, · × as *, ":" as "/".
    std::vector<Character> Normalized(const std::vector<char32_t>& text, int offset)
    {
        std::vector<Character> characters;
        bool spaced = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // The place is taken before i skips the rest of a longer spelling, so "+-" and "sqrt"
            // are named by their first character.
            const int position = offset + static_cast<int>(i) + 1;
            char32_t c = text[i];
            if (c == U' ' || c == U'\t') {
                // The space itself is dropped, but the next character remembers it; without that
                // "2 3" would be read as 23.
                spaced = true;
                continue;
            }
            // The two characters must touch: 5+-3 is 5 ± 3, the values 8 and 2, while "5+ -3"
            // keeps a plus and a minus and gives 2.
            if (c == U'+' && i + 1 < text.size() && text[i + 1] == U'-') {
                c = kPlusMinus;
                ++i;
            } else if (c == U's' && i + 3 < text.size() && text[i + 1] == U'q'
                && text[i + 2] == U'r' && text[i + 3] == U't') {
                c = kRoot;
                i += 3;
            } else if (c == U'−' || c == U'–') {
                c = U'-';
            } else if (c == U'·' || c == U'×') {
                c = U'*';
            } else if (c == U':') {
                c = U'/';
            }
            characters.push_back({ c, position, spaced });
            spaced = false;
        }
        return characters;
    }

    bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

    // One level deeper for as long as it lives; too deep is refused before the stack is.
    class Deeper {
    public:
        Deeper(int& depth, int position)
            : m_depth(depth)
        {
            // When this throws, the destructor does not run and the count stays raised; that has
            // no effect, since a refusal ends the whole reading.
            if (++m_depth > kMaxNesting)
                Refuse("слишком много скобок и знаков одно в другом", position);
        }
        ~Deeper() { --m_depth; }
        // A copy would lower the shared count a second time when it is destroyed.
        Deeper(const Deeper&) = delete;
        Deeper& operator=(const Deeper&) = delete;

    private:
        int& m_depth;
    };

    // Calculates while reading from left to right: m_index is the next unread character and moves
    // just forwards, so each function leaves it behind what it has used.
    class Parser {
    public:
        Parser(std::vector<Character> characters, int end)
            : m_characters(std::move(characters))
            , m_end(end)
        {
        }

        std::vector<Value> Read()
        {
            if (m_characters.empty())
                throw Refused { "число не написано" };
            std::vector<Value> values = Sum();
            // Sum stops at the first character it cannot use. Whatever is left is refused, so "2)"
            // is not taken for 2.
            if (m_index < m_characters.size()) {
                const Character& next = Peek();
                if (next.c == U')')
                    Refuse("лишняя закрывающая скобка", next.position);
                Refuse("непонятный знак «" + EncodeUtf8(next.c) + "»", next.position);
            }
            return values;
        }

    private:
        // Needs an unread character: callers test AtEnd or Next first.
        const Character& Peek() const { return m_characters[m_index]; }
        bool AtEnd() const { return m_index >= m_characters.size(); }
        bool Next(char32_t c) const { return !AtEnd() && Peek().c == c; }
        // At the end of the text there is no character to name, so the place just after the last
        // one is used.
        int Position() const { return AtEnd() ? m_end : Peek().position; }

        // Terms joined by + - ±, a sign allowed in front of the first.
        std::vector<Value> Sum()
        {
            std::vector<Value> sum;
            if (Next(U'+') || Next(U'-') || Next(kPlusMinus)) {
                const Character sign = m_characters[m_index++];
                // The sign applies to the whole first product, after any power in it: −3² is −9,
                // while (−3)² is 9.
                sum = Signed(sign, Product());
            } else {
                sum = Product();
            }
            while (Next(U'+') || Next(U'-') || Next(kPlusMinus)) {
                const Character sign = m_characters[m_index++];
                // A subtraction is the addition of the negated product: 7 − 2 adds −2 to 7. After
                // ± the right side has two values, and both are added to the left.
                sum = Combine(sum, Signed(sign, Product()), sign.position,
                    [](const Value& x, const Value& y) { return Add(x, y); });
            }
            return sum;
        }

        // −v, +v, or ±v as the two values v and −v.
        std::vector<Value> Signed(const Character& sign, std::vector<Value> values)
        {
            if (sign.c == U'-') {
                for (Value& value : values)
                    value = { -value.a, -value.b, value.r };
            } else if (sign.c == kPlusMinus) {
                // Two values mean that a ± was already read inside this operand; another would
                // make four.
                if (values.size() > 1)
                    Refuse("два знака ± в одном числе", sign.position);
                // The value with plus stays first and Combine keeps the order, so 3 ± √2 gives 3 +
                // √2 and then 3 − √2.
                values.push_back({ -values.front().a, -values.front().b, values.front().r });
            }
            return values;
        }

        // Factors joined by * and /, or side by side before √ or a bracket: 2√7, 3(1 + √2).
        std::vector<Value> Product()
        {
            std::vector<Value> product = Factor();
            for (;;) {
                if (Next(U'*') || Next(U'/')) {
                    // Copied before Factor moves on, since its place is still needed for a
                    // refusal, such as a division by zero.
                    const Character operation = m_characters[m_index++];
                    const std::vector<Value> right = Factor();
                    product = operation.c == U'*' ? Combine(product, right, operation.position,
                                  [](const Value& x, const Value& y) { return Multiply(x, y); })
                                                  : Combine(product, right, operation.position,
                                                      [&operation](const Value& x, const Value& y) {
                                                          return Divide(x, y, operation.position);
                                                      });
                } else if (Next(kRoot) || Next(U'(')) {
                    // Nothing is consumed here, as Factor has to see the root or the bracket
                    // itself. This multiplication ranks with * and / and goes from left to right:
                    // 6/2(3) is 9, and 1/2√2 is half of √2.
                    const int position = Position();
                    product = Combine(product, Factor(), position,
                        [](const Value& x, const Value& y) { return Multiply(x, y); });
                } else if (!AtEnd()
                    && (IsDigit(Peek().c) || Peek().c == U'.' || Peek().c == U',')) {
                    // Reached by "2 3", where a space ended the first number, and by the second
                    // comma of "1,2,3".
                    Refuse("пропущен знак действия перед числом", Position());
                } else {
                    return product;
                }
            }
        }

        // A base with its power, (−9)² or 5^2, as D's substitution writes it.
        std::vector<Value> Factor()
        {
            std::vector<Value> base = Base();
            // Taken before the exponent is read, so that a refusal points at its start.
            const int position = Position();
            const std::optional<unsigned> exponent = Exponent();
            if (!exponent)
                return base;
            if (*exponent > kMaxExponent)
                Refuse("слишком большая степень", position);
            for (Value& value : base) {
                // Starts as 1 over the same root as the base, so Multiply can be called without
                // Align; an exponent of 0 leaves this 1.
                Value power { 1, 0, value.r };
                for (unsigned k = 0; k < *exponent; ++k) {
                    power = Multiply(power, value);
                    // Checked after each multiplication, so the growth stops at the first
                    // oversized result and not after the whole power.
                    CheckSize(power, position);
                }
                value = power;
            }
            return base;
        }

        // ², ³ or ^n after a base, or nothing.
        std::optional<unsigned> Exponent()
        {
            // The digits stand in order, so the index of a match is its value. Their code points
            // could not be subtracted instead: ¹, ² and ³ lie apart from the others.
            static constexpr char32_t superscripts[]
                = { U'⁰', U'¹', U'²', U'³', U'⁴', U'⁵', U'⁶', U'⁷', U'⁸', U'⁹' };
            const auto superscript = [this]() -> std::optional<unsigned> {
                if (AtEnd())
                    return std::nullopt;
                const auto* digit
                    = std::find(std::begin(superscripts), std::end(superscripts), Peek().c);
                if (digit == std::end(superscripts))
                    return std::nullopt;
                return static_cast<unsigned>(digit - std::begin(superscripts));
            };
            std::optional<unsigned> exponent;
            if (Next(U'^')) {
                const int position = Peek().position;
                ++m_index;
                if (AtEnd() || !IsDigit(Peek().c))
                    Refuse("после «^» нет степени", position);
                exponent = 0;
                // Stops as soon as the limit is passed, so a long row of digits cannot overflow;
                // Factor then refuses the value, and the digits left unread do not matter.
                for (; !AtEnd() && IsDigit(Peek().c) && *exponent <= kMaxExponent; ++m_index)
                    *exponent = *exponent * 10 + static_cast<unsigned>(Peek().c - U'0');
                return exponent;
            }
            for (std::optional<unsigned> digit = superscript(); digit; digit = superscript()) {
                // Superscripts in a row form one number, ¹² being 12. With none at all the result
                // stays empty, which differs from an exponent of 0.
                exponent = exponent.value_or(0) * 10 + *digit;
                ++m_index;
                if (*exponent > kMaxExponent)
                    break;
            }
            return exponent;
        }

        // A number, √ of a factor, a bracket, or a factor with its sign: 2·(−3), 2·−3.
        std::vector<Value> Base()
        {
            if (AtEnd())
                Refuse("не хватает числа", m_end);
            // The characters do not change after construction, so this reference stays valid while
            // m_index moves on and the refusals below can still name this place.
            const Character& next = Peek();
            // −−…−1 and √√…√2 nest as brackets do, each a call deeper.
            const Deeper deeper(m_depth, next.position);
            if (next.c == U'-' || next.c == U'+') {
                const Character sign = m_characters[m_index++];
                // The sign takes a whole factor with its power: 2·−3² is 2·(−9) = −18.
                return Signed(sign, Factor());
            }
            if (next.c == kRoot) {
                ++m_index;
                const int position = next.position;
                // The root covers one factor with its power and no more: √3² is √9 = 3, while √2·3
                // is 3√2.
                std::vector<Value> under = Factor();
                // Each value of a ± gets its own root, √(5 ± 4) giving 3 and 1; if either is
                // refused, the whole number is.
                for (Value& value : under)
                    value = Root(value, position);
                return under;
            }
            if (next.c == U'(') {
                ++m_index;
                std::vector<Value> inside = Sum();
                // The missing bracket has no place of its own, so the message names the opening
                // one.
                if (!Next(U')'))
                    Refuse("не закрыта скобка", next.position);
                // A power behind the bracket is left for Factor, which called this function and
                // applies it to the whole contents.
                ++m_index;
                return inside;
            }
            if (IsDigit(next.c))
                return { Number() };
            if (next.c == U')')
                Refuse("не хватает числа перед «)»", next.position);
            Refuse("непонятный знак «" + EncodeUtf8(next.c) + "»", next.position);
        }

        // Digits, with "," or "." and more digits after it: exactly the decimal typed.
        Value Number()
        {
            const int position = Position();
            std::string digits;
            std::size_t places = 0;
            const auto unspacedDigit
                = [this] { return !AtEnd() && IsDigit(Peek().c) && !Peek().spaced; };
            // Base has already seen that this is a digit. A space before it is allowed, since it
            // stands before the whole number and not inside it.
            digits += static_cast<char>(m_characters[m_index++].c);
            for (; unspacedDigit(); ++m_index)
                digits += static_cast<char>(Peek().c);
            if ((Next(U',') || Next(U'.')) && !Peek().spaced) {
                const Character separator = m_characters[m_index++];
                // The digit must follow the separator directly: "2," and "2, 5" are both refused.
                if (!unspacedDigit())
                    Refuse("после «" + EncodeUtf8(separator.c) + "» в числе нет цифр",
                        separator.position);
                for (; unspacedDigit(); ++m_index, ++places)
                    digits += static_cast<char>(Peek().c);
            }
            // All digits count, leading zeros included, and the test comes before they are
            // converted to a long integer.
            if (digits.size() > static_cast<std::size_t>(kMaxDigits))
                Refuse(NumbersTooLong(), position);
            // The separator is left out of the digits and restored by the division: 2,50 is
            // 250/100, reduced below to 5/2. Base 10 is named because GMP would otherwise take a
            // leading zero as the mark of an octal number.
            Rational value(Integer(digits, 10), PowerOfTen(places));
            value.canonicalize();
            return { value, 0, 1 };
        }

        // x op y for each value of either side; a ± on both sides would make four.
        template <typename Operation>
        std::vector<Value> Combine(const std::vector<Value>& left, const std::vector<Value>& right,
            int position, Operation operation)
        {
            if (left.size() > 1 && right.size() > 1)
                Refuse("два знака ± в одном числе", position);
            std::vector<Value> result;
            const std::size_t count = std::max(left.size(), right.size());
            for (std::size_t i = 0; i < count; ++i) {
                // The shorter side repeats its one value: in 3 ± √2 the 3 is paired with √2 and
                // then with −√2.
                Value x = left[std::min(i, left.size() - 1)];
                Value y = right[std::min(i, right.size() - 1)];
                // The operations use the root of x for both operands, so this must come first. It
                // changes the copies x and y, not the lists.
                Align(x, y, position);
                result.push_back(operation(x, y));
                CheckSize(result.back(), position);
            }
            return result;
        }

        // Both values over the same square root; √8 and √2 are one, as √8 = 2√2.
        static void Align(Value& x, Value& y, int position)
        {
            // A rational fits any root and takes over the other's, so 3 + √2 passes with r = 2;
            // two rationals come out with equal r as well.
            if (x.b == 0)
                x.r = y.r;
            if (y.b == 0)
                y.r = x.r;
            if (x.r == y.r)
                return;
            // Two roots differ by a rational factor exactly when the product of their radicands is
            // a perfect square: 2·8 = 16 passes, 2·3 = 6 is refused.
            const Integer product = x.r * y.r;
            if (!mpz_perfect_square_p(product.get_mpz_t()))
                Refuse("в числе два разных корня, √" + x.r.get_str() + " и √" + y.r.get_str(),
                    position);
            // √(y.r) = √(x.r·y.r)/√(x.r) = √(x.r·y.r)·√(x.r)/x.r
            y.b = y.b * Rational(sqrt(product), x.r);
            y.r = x.r;
        }

        // No pupil's number comes near kMaxDigits; a text may, by powers and products.
        static void CheckSize(const Value& value, int position)
        {
            for (const Rational* part : { &value.a, &value.b })
                if (mpz_sizeinbase(part->get_num_mpz_t(), 2) > kMaxBits
                    || mpz_sizeinbase(part->get_den_mpz_t(), 2) > kMaxBits)
                    Refuse(NumbersTooLong(), position);
        }

        // Like Multiply and Divide, this expects both operands over the same r and takes it from
        // x; Combine sees to that through Align.
        static Value Add(const Value& x, const Value& y) { return { x.a + y.a, x.b + y.b, x.r }; }

        static Value Multiply(const Value& x, const Value& y)
        {
            // (1 + √2)·(1 + √2) has the rational part 1 + 1·2 = 3 and the root part 1 + 1 = 2,
            // that is 3 + 2√2.
            return { x.a * y.a + x.b * y.b * x.r, x.a * y.b + x.b * y.a, x.r };
        }

        // x/(c + d√r) = x·(c − d√r)/(c² − d²r); c² − d²r is 0 only for 0, r being no square.
        static Value Divide(const Value& x, const Value& y, int position)
        {
            // For 1/(1 + √2) the norm is 1 − 2 = −1 and the product 1 − √2, giving −1 + √2. A
            // rational divisor goes the same way: 6/2 is 12/4 = 3.
            const Rational norm = y.a * y.a - y.b * y.b * y.r;
            if (norm == 0)
                Refuse("деление на нуль", position);
            const Value product = Multiply(x, { y.a, -y.b, y.r });
            return { product.a / norm, product.b / norm, x.r };
        }

        static Value Root(const Value& value, int position)
        {
            // A root of a number that holds a root does not in general fit a + b·√r, so it is
            // refused without trying.
            if (value.b != 0)
                Refuse("корень из числа с корнем не читается", position);
            if (value.a < 0)
                Refuse("под корнем отрицательное число", position);
            const Radical radical = SquareRoot(value.a);
            // A radicand of 1 means that the root came out exactly. It goes into a with b = 0, so
            // that √9 is treated as the rational 3 from here on.
            if (radical.radicand == 1)
                return { radical.factor, 0, 1 };
            return { 0, radical.factor, radical.radicand };
        }

        std::vector<Character> m_characters;
        std::size_t m_index = 0;
        int m_end;
        // Shared by the Deeper objects alive at the moment, so it counts the open calls of Base
        // and not the brackets read so far.
        int m_depth = 0;
    };

} // namespace

NumberReading ReadPupilNumber(std::string_view text, int offset)
{
    const std::vector<char32_t> characters = DecodeUtf8(text);
    // Measured in characters, not bytes, and before any parsing starts.
    if (characters.size() > static_cast<std::size_t>(kMaxCharacters))
        return { {}, "слишком длинное число" };
    try {
        // The place just after the text, for refusals at its end: with offset 0, "2+" lacks a
        // number at place 3.
        const int end = offset + static_cast<int>(characters.size()) + 1;
        NumberReading reading;
        for (const Value& value : Parser(Normalized(characters, offset), end).Read())
            reading.values.push_back(
                value.b == 0 ? MakeSurd(value.a) : Surd { value.a, value.b, value.r });
        return reading;
    } catch (const Refused& refused) {
        // The values are left empty, so a refused text gives its message and no partial result.
        return { {}, refused.message };
    }
}

} // namespace quadratic
