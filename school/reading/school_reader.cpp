/*
 * Turns typed text into an Equation in one pass: the text is decoded to characters, the Lexer cuts
 * them into tokens with one token of lookahead, and a recursive-descent Parser builds the tree and
 * works out the exact value of each node as it goes. Precedence is the call chain Side, Term,
 * Factor, Powered, Primary, and Primary returns to Side for a bracket. The token before an operand
 * is handed down the chain so that a missing operand can be named by what it should follow. An
 * error at any depth throws Refused, which ReadSchoolEquation turns into the message. Flags,
 * bracket count and common denominator build up in the Parser over both sides, so one Parser reads
 * one equation.
 */
#include "school_reader.h"

#include "characters.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

namespace quadratic {

namespace {

    // The message that stops the reading; caught once, at the top.
    struct Refused {
        std::string message;
    };

    // Since this does not return, the callers go on without an else: after a check that refuses,
    // the condition is known not to hold.
    [[noreturn]] void Refuse(std::string message) { throw Refused { std::move(message) }; }

    std::string At(int position) { return " (" + CharacterPlace(position) + ")"; }

    // A space goes in wherever a multiple of three digits remains: for 2000, at i = 1 three are
    // left, which gives "2 000"; for 10000, at i = 2, "10 000". Nothing goes before the first
    // digit, so 100 stays "100".
    std::string GroupThousands(int number)
    {
        const std::string digits = std::to_string(number);
        std::string grouped;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0)
                grouped += ' ';
            grouped += digits[i];
        }
        return grouped;
    }

    // Besides ASCII blanks, the no-break, thin and narrow no-break spaces, which printed or pasted
    // text puts around signs.
    bool IsSpace(char32_t c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0 || c == 0x2009
            || c == 0x202F;
    }

    bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

    // The same four characters that SymbolKind reads as plus or minus; the two lists have to
    // agree, or an exponent written with a typographic minus would slip past RefuseExponent.
    bool IsSign(char32_t c) { return c == '+' || c == '-' || c == 0x2212 || c == 0x2013; }

    // The letter of the unknown that `c` is, as the steps write it; empty for any other character.
    std::string UnknownLetter(char32_t c)
    {
        if (c >= 'a' && c <= 'z')
            return std::string(1, static_cast<char>(c));
        if (c >= 'A' && c <= 'Z')
            return std::string(1, static_cast<char>(c - 'A' + 'a'));
        // The Cyrillic х becomes the Latin x, so a line mixing the two layouts still has one
        // unknown. The Cyrillic у stays apart from the Latin y, so mixing those two is refused as
        // two letters.
        switch (c) {
        case 0x0445: // х, the Cyrillic letter a Russian keyboard types in place of x
        case 0x0425: // Х
            return "x";
        case 0x0443: // у, a letter of its own: the steps write it back as the pupil typed it
        case 0x0423: // У
            return "у";
        default:
            return {};
        }
    }

    // ⁰¹²³⁴⁵⁶⁷⁸⁹ as 0..9, -1 for any other character.
    int SuperscriptDigit(char32_t c)
    {
        // ¹, ² and ³ are encoded apart from the other superscripts, hence the separate cases. From
        // ⁴ to ⁹ the codes run in order, so 0x2074 − 0x2070 gives 4.
        switch (c) {
        case 0x2070:
            return 0;
        case 0x00B9:
            return 1;
        case 0x00B2:
            return 2;
        case 0x00B3:
            return 3;
        default:
            return c >= 0x2074 && c <= 0x2079 ? static_cast<int>(c - 0x2070) : -1;
        }
    }

    // A default token is the End token, which is what Scan returns once the characters run out;
    // its text is empty and its position is one past the last character.
    struct Token {
        enum class Kind {
            Number,
            Unknown,
            Plus,
            Minus,
            Times,
            Divide,
            Caret,
            Superscript,
            Open,
            Close,
            Equals,
            End
        };
        Kind kind = Kind::End;
        // Counted in characters from 1, while the Lexer indexes from 0: the character of a token
        // is m_characters[position - 1].
        int position = 0;
        std::string text; // as typed, for messages
        std::string digits, fraction; // Number; Superscript: its value's digits
        std::string letter; // Unknown: as the steps write it
    };

    using Kind = Token::Kind;

    class Lexer {
    public:
        explicit Lexer(std::vector<char32_t> characters)
            : m_characters(std::move(characters))
        {
            // The first token is scanned here, so constructing a Lexer can already throw Refused,
            // for example when the text starts with an unknown sign.
            m_next = Scan();
        }

        // The reference is to the lookahead itself: after Next it shows the following token.
        // Callers that need a token beyond that point keep the copy Next returns.
        const Token& Peek() const { return m_next; }
        // Scan runs before the old token is handed out, so a bad character is refused as soon as
        // the token in front of it is taken, ahead of whatever the parser would have said about
        // that token.
        Token Next() { return std::exchange(m_next, Scan()); }

        // The letter of every unknown scanned so far, x before the first.
        const std::string& Unknown() const { return m_unknown; }
        // The unknown as the pupil typed it: X, х.
        const std::string& UnknownText() const { return m_unknownText; }

    private:
        // Past the end this gives 0, which is no digit, sign, letter or superscript, so the
        // scanning loops stop there without a bounds check of their own.
        char32_t At(std::size_t i) const { return i < m_characters.size() ? m_characters[i] : 0; }

        Token Scan()
        {
            while (m_index < m_characters.size() && IsSpace(m_characters[m_index]))
                ++m_index;
            Token token;
            token.position = static_cast<int>(m_index) + 1;
            // The end is told by the index and not by a 0 character: a 0 typed in the text goes on
            // to SymbolKind and is refused as a control character.
            if (m_index == m_characters.size())
                return token;
            const char32_t c = m_characters[m_index];
            // The marker for an undecodable byte is not a character to encode, so its text stays
            // empty; SymbolKind refuses it below.
            token.text = c == kNotUtf8 ? std::string() : EncodeUtf8(c);
            if (IsDigit(c))
                return ScanNumber(token);
            if (SuperscriptDigit(c) >= 0) {
                // A run of superscripts is one exponent: x¹² gives the digits "12", not a power of
                // a power.
                token.kind = Kind::Superscript;
                for (; SuperscriptDigit(At(m_index)) >= 0; ++m_index)
                    token.digits += static_cast<char>('0' + SuperscriptDigit(At(m_index)));
                return token;
            }
            // From here the token is a single character, already passed when the checks below run,
            // so they use token.position and not m_index.
            ++m_index;
            token.letter = UnknownLetter(c);
            if (!token.letter.empty())
                return ScanUnknown(token);
            token.kind = SymbolKind(c, token.position);
            return token;
        }

        // Three letters or more in a row are a word, sqrt or sin, not an unknown: the message
        // names the word, not two of its letters.
        void RefuseWord(int position)
        {
            // Looks both ways from the letter that differs, because the word may have begun
            // earlier. In "sqrt(2)" the s is taken as the unknown and q, at position 2, brings the
            // call: the walk back reaches s, the walk forward stops at the bracket, and "sqrt" is
            // named at position 1.
            std::size_t first = static_cast<std::size_t>(position) - 1;
            while (first > 0 && !UnknownLetter(m_characters[first - 1]).empty())
                --first;
            std::size_t end = static_cast<std::size_t>(position);
            while (end < m_characters.size() && !UnknownLetter(m_characters[end]).empty())
                ++end;
            // Two letters such as xy are left to the caller's message about two unknowns. A run of
            // one letter, xxx, does not get here at all and is read as a product.
            if (end - first < 3)
                return;
            std::string word;
            for (std::size_t i = first; i < end; ++i)
                word += EncodeUtf8(m_characters[i]);
            // Qualified because the member At, which returns a character, hides the function that
            // writes a place.
            Refuse("непонятное слово «" + word + "»" + quadratic::At(static_cast<int>(first) + 1));
        }

        Token ScanUnknown(Token& token)
        {
            token.kind = Kind::Unknown;
            // An empty m_unknownText means that no letter has come yet; m_unknown cannot tell
            // this, as it starts as "x". The comparison is between normalized letters, so X after
            // x is the same unknown, while the message shows both as typed.
            if (m_unknownText.empty()) {
                m_unknown = token.letter;
                m_unknownText = token.text;
            } else if (token.letter != m_unknown) {
                RefuseWord(token.position);
                Refuse("в уравнении две разные буквы: «" + m_unknownText + "» и «" + token.text
                    + "»" + quadratic::At(token.position) + "; неизвестное должно быть одно");
            }
            return token;
        }

        Token ScanNumber(Token& token)
        {
            token.kind = Kind::Number;
            for (; IsDigit(At(m_index)); ++m_index)
                token.digits += static_cast<char>(At(m_index));
            token.text = token.digits;
            // A separator belongs to the number only when digits stand on both sides: "2,5" gives
            // the digits "2" and the fraction "5", while ",5" has no number to open it and its
            // comma is refused as an unknown sign.
            if (At(m_index) == ',' || At(m_index) == '.') {
                const char separator = static_cast<char>(At(m_index++));
                if (!IsDigit(At(m_index)))
                    Refuse(std::string("после «") + separator + "» в числе нет цифр"
                        + quadratic::At(static_cast<int>(m_index)));
                for (; IsDigit(At(m_index)); ++m_index)
                    token.fraction += static_cast<char>(At(m_index));
                token.text += separator + token.fraction;
            }
            // Has to run while m_index stands right behind the number. With a space between, as in
            // "2 e3", the e is not looked at here.
            RefuseExponent(token);
            return token;
        }

        // 2,5E-3 may be a number, as the main window reads it, or 2,5·e − 3; rather than guess,
        // the reader takes neither. An e after a number that no sign and digit follow, as in 2e²,
        // can only be the letter.
        void RefuseExponent(const Token& number) const
        {
            const char32_t letter = At(m_index);
            if (letter != 'e' && letter != 'E')
                return;
            std::size_t end = m_index + 1;
            if (IsSign(At(end)))
                ++end;
            if (!IsDigit(At(end)))
                return;
            // The test is already decided; this only finds the end of the digits, so that the
            // message quotes the whole "2,5E-3".
            while (IsDigit(At(end)))
                ++end;
            std::string text = number.text;
            for (std::size_t i = m_index; i < end; ++i)
                text += EncodeUtf8(At(i));
            Refuse("число с порядком «" + text + "»" + quadratic::At(number.position)
                + " не читается: напишите его десятичной дробью, а если «" + EncodeUtf8(letter)
                + "» — неизвестное, поставьте перед ним знак умножения");
        }

        // Receives what is left after spaces, digits, superscripts and letters. The colon divides,
        // as in school notation, so it cannot mark a ratio or a label.
        static Kind SymbolKind(char32_t c, int position)
        {
            switch (c) {
            case '+':
                return Kind::Plus;
            case '-':
            case 0x2212: // −, the minus sign
            case 0x2013: // –, the dash word processors put for a minus
                return Kind::Minus;
            case '*':
            case 0x00B7: // ·
            case 0x22C5: // ⋅
            case 0x2219: // ∙
            case 0x00D7: // ×
                return Kind::Times;
            case '/':
            case ':':
            case 0x00F7: // ÷
                return Kind::Divide;
            case '^':
                return Kind::Caret;
            case '(':
                return Kind::Open;
            case ')':
                return Kind::Close;
            case '=':
                return Kind::Equals;
            default:
                break;
            }
            // Has to come before the last message, which would pass the marker to EncodeUtf8.
            if (c == kNotUtf8)
                Refuse("байт не в кодировке UTF-8" + quadratic::At(position));
            // A control character would be invisible in the message, so its code is shown instead.
            // All of these are below 0x100, so two hex digits follow "U+00": 0x7F gives U+007F.
            // Tab and line breaks were skipped as spaces.
            if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
                constexpr char hex[] = "0123456789ABCDEF";
                Refuse(std::string("непонятный управляющий знак U+00") + hex[c >> 4] + hex[c & 0xF]
                    + quadratic::At(position));
            }
            Refuse("непонятный знак «" + EncodeUtf8(c) + "»" + quadratic::At(position));
        }

        std::vector<char32_t> m_characters;
        std::size_t m_index = 0;
        std::string m_unknown = "x";
        std::string m_unknownText; // the first unknown as typed, empty before it
        Token m_next;
    };

    // Signs are missing here on purpose of the grammar: Side and Factor take them first, so one
    // that reaches Primary is a sign too many.
    bool StartsOperand(Kind kind)
    {
        return kind == Kind::Number || kind == Kind::Unknown || kind == Kind::Open;
    }

    class Parser {
    public:
        explicit Parser(std::vector<char32_t> characters)
            : m_lexer(std::move(characters))
        {
        }

        // Side stops only at ")", "=" or the end, so the checks after each call cover the two
        // wrong stops and leave the right one.
        Equation ReadEquation()
        {
            Equation equation;
            if (m_lexer.Peek().kind == Kind::End)
                Refuse("уравнение не введено");
            equation.left = Side(nullptr);
            const Token& after = m_lexer.Peek();
            if (after.kind == Kind::End)
                Refuse("нет знака «=»: у уравнения две части, левая и правая");
            if (after.kind == Kind::Close)
                Refuse("лишняя закрывающая скобка" + At(after.position));
            // A copy, because the lookahead is overwritten as the right side is read while Side
            // still points to this token.
            const Token equals = m_lexer.Next();
            equation.right = Side(&equals);
            const Token& end = m_lexer.Peek();
            if (end.kind == Kind::Equals)
                Refuse("второй знак «=»" + At(end.position) + ": в уравнении он один");
            if (end.kind == Kind::Close)
                Refuse("лишняя закрывающая скобка" + At(end.position));
            // Taken only now, when both sides are read: the unknown or a decimal may first appear
            // on the right, as in 2 = x.
            equation.decimals = m_decimals;
            equation.fractions = m_fractions;
            equation.rational = m_rational;
            equation.unknown = m_lexer.Unknown();
            return equation;
        }

    private:
        // A sum of terms, up to a closing bracket, "=" or the end.
        Expression Side(const Token* before)
        {
            Expression sum;
            sum.kind = Expression::Kind::Sum;
            sum.position = m_lexer.Peek().position;
            // Names what stands in front of the term: nothing, "=", "(" or, once one is read, the
            // sign. It points at signToken, which is reused for each following term.
            const Token* sign = before;
            Token signToken;
            bool subtracted = false;
            if (m_lexer.Peek().kind == Kind::Plus || m_lexer.Peek().kind == Kind::Minus) {
                signToken = m_lexer.Next();
                subtracted = signToken.kind == Kind::Minus;
                sign = &signToken;
            }
            for (;;) {
                Expression term = Term(sign);
                // Zero nesting means a term of the side itself. Inside brackets a denominator with
                // the unknown is refused, so a bracket's own denominator is always 1, and Factor,
                // Powered and Divide rely on that.
                if (m_nesting == 0)
                    CheckCommonDenominator(term);
                else if (!term.denominator.IsConstant())
                    Refuse("дробь с " + m_lexer.Unknown() + " в знаменателе в скобках"
                        + At(term.position) + ": такие уравнения пока не решаются");
                // Has to come before the move on the next line, which empties the term.
                AddTerm(sum, term, subtracted);
                sum.operands.push_back(std::move(term));
                sum.subtracted.push_back(subtracted);
                const Kind next = m_lexer.Peek().kind;
                if (next != Kind::Plus && next != Kind::Minus)
                    break;
                signToken = m_lexer.Next();
                subtracted = signToken.kind == Kind::Minus;
                sign = &signToken;
            }
            // A lone term without a minus is returned as itself, with no Sum around it and no
            // level added to the depth; a leading plus leaves no trace. A lone −x stays a Sum of
            // one subtracted operand, which is where its sign is kept.
            if (sum.operands.size() == 1 && !sum.subtracted.front())
                return std::move(sum.operands.front());
            for (const Expression& term : sum.operands)
                CheckDepth(sum, term.depth + 1, term.position);
            return sum;
        }

        // sum ± term over their lowest common denominator.
        void AddTerm(Expression& sum, const Expression& term, bool subtracted)
        {
            Polynomial numerator = term.value;
            // For 1/x + 1/(x + 2) the sum is 1 over x when the second term comes. The common
            // denominator is x² + 2x, so the sum becomes 1·(x + 2), the term 1·x, and together 2x
            // + 2. Equal denominators skip this, so 1/x + 2/x stays over x.
            if (term.denominator != sum.denominator) {
                const Polynomial common = LowestCommonMultiple(sum.denominator, term.denominator);
                if (common.Degree() > kMaxDegree)
                    RefuseDegree(term.position);
                // Both divisions are exact, as the common denominator is a multiple of each. The
                // old sum.denominator is needed here and may be replaced only after this line.
                sum.value = sum.value * quadratic::Divide(common, sum.denominator).quotient;
                numerator = numerator * quadratic::Divide(common, term.denominator).quotient;
                sum.denominator = common;
            }
            if (subtracted)
                sum.value -= numerator;
            else
                sum.value += numerator;
            // The common denominator can be low while the numerator is not: x⁸ + 1/x is over x,
            // but its numerator is x⁹ + 1, and it is refused.
            if (sum.value.Degree() > kMaxDegree)
                RefuseDegree(term.position);
            CheckSize(sum.value, term.position);
            CheckSize(sum.denominator, term.position);
        }

        // Factors joined by * / or written side by side.
        Expression Term(const Token* before)
        {
            Expression term = Factor(before);
            for (;;) {
                const Token& next = m_lexer.Peek();
                if (next.kind == Kind::Times || next.kind == Kind::Divide) {
                    const Token operation = m_lexer.Next();
                    Expression right = Factor(&operation);
                    term = operation.kind == Kind::Times
                        ? Multiply(std::move(term), std::move(right))
                        : Divide(std::move(term), std::move(right), operation.position);
                } else if (next.kind == Kind::Unknown || next.kind == Kind::Open) {
                    // The lookahead already starts an operand, so no token before it is needed for
                    // a message.
                    term = Multiply(std::move(term), Factor(nullptr));
                } else if (next.kind == Kind::Number) {
                    Refuse("пропущен знак действия перед числом «" + next.text + "»"
                        + At(next.position) + PowerHint(term, next));
                } else {
                    return term;
                }
            }
        }

        // x2 is the commonest slip for x²: a digit right after the unknown is named as the
        // power it most likely is.
        std::string PowerHint(const Expression& term, const Token& number) const
        {
            // In 2x2 the term is the product 2·x, and the letter to look at is its last factor, x
            // at position 2, right before the digit at 3. A product in brackets, (2x)3, ends with
            // a bracket and gets no hint.
            const Expression& last = term.kind == Expression::Kind::Product && !term.bracketed
                ? term.operands.back()
                : term;
            // Right after the letter: with a space between, x 3 is a sign left out.
            if (last.kind != Expression::Kind::Unknown || last.bracketed
                || last.position + 1 != number.position || number.text.size() != 1
                || number.digits < "2")
                return {};
            static constexpr std::string_view superscripts[]
                = { "⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹" };
            const std::string& letter = m_lexer.UnknownText();
            return "; если это степень, пишите " + letter + "^" + number.digits + " или " + letter
                + std::string(superscripts[number.digits[0] - '0']);
        }

        // A power, with at most one sign in front inside a product: 2·(−3) or x·−1.
        Expression Factor(const Token* before)
        {
            const Token& next = m_lexer.Peek();
            if (next.kind != Kind::Plus && next.kind != Kind::Minus)
                return Powered(before);
            // The sign of a term was already taken by Side, so another one here makes two in a
            // row: 2 − −3 is refused, while 2·−3 passes because "·" stands before.
            if (before && (before->kind == Kind::Plus || before->kind == Kind::Minus))
                Refuse("два знака подряд: «" + before->text + "» и «" + next.text + "»"
                    + At(next.position));
            const Token sign = m_lexer.Next();
            // The power is read before the sign is applied, so 2·−x² is 2·(−(x²)). A second sign,
            // as in 2·−−3, is no operand and is refused by Primary.
            Expression operand = Powered(&sign);
            if (sign.kind == Kind::Plus)
                return operand;
            Expression negation;
            negation.kind = Expression::Kind::Negation;
            negation.position = sign.position;
            // Taken before the operand is moved into the node. The denominator needs no copying,
            // as a factor's is 1.
            negation.value = -operand.value;
            Adopt(negation, std::move(operand), sign.position);
            return negation;
        }

        Expression Powered(const Token* before)
        {
            Expression base = Primary(before);
            const Token& next = m_lexer.Peek();
            if (next.kind != Kind::Caret && next.kind != Kind::Superscript)
                return base;
            const unsigned exponent = Exponent();
            const Token& after = m_lexer.Peek();
            // x^2^3 is refused rather than given one of its two readings; (x^2)^3 passes, since
            // the inner power is then inside Primary.
            if (after.kind == Kind::Caret || after.kind == Kind::Superscript)
                Refuse("степень от степени: поставьте скобки" + At(after.position));
            // Both bounds are tested before the power is computed, so a huge one is not built just
            // to be refused: (x²)⁵ stops at 2·5 = 10 > 8. The degree is compared while signed, so
            // only a positive one is cast.
            const int degree = base.value.Degree();
            if (degree > 0 && static_cast<unsigned>(degree) * exponent > kMaxDegree)
                RefuseDegree(base.position);
            // An estimate: a coefficient of 100 bits to the 100th would take about 10 000 bits,
            // over 6644. Adding up like terms can still make a coefficient longer than this, so
            // the result is checked again below.
            if (base.value.LargestBits() * exponent > kMaxBits)
                RefuseSize(base.position);
            Expression power;
            power.kind = Expression::Kind::Power;
            power.position = base.position;
            power.exponent = exponent;
            power.value = Power(base.value, exponent);
            CheckSize(power.value, base.position);
            Adopt(power, std::move(base), power.position);
            return power;
        }

        // The natural exponent after "^" or in superscript digits.
        unsigned Exponent()
        {
            Token token = m_lexer.Next();
            // After "^" only a plain whole number is taken, so x^(2), x^-2 and x^2,0 are refused
            // at the "^". From then on the token is the number, and later messages point at its
            // digits.
            if (token.kind == Kind::Caret) {
                const Token& number = m_lexer.Peek();
                if (number.kind != Kind::Number || !number.fraction.empty())
                    Refuse("после «^» нужен показатель степени, натуральное число"
                        + At(token.position));
                token = m_lexer.Next();
            }
            const std::size_t first = token.digits.find_first_not_of('0');
            if (first == std::string::npos)
                Refuse("показатель степени 0: нужен натуральный" + At(token.position));
            // Leading zeros do not count, so x^002 is x². The length is tested first, which keeps
            // std::stoul from a number too long for it: at most three digits that matter reach the
            // conversion.
            if (token.digits.size() - first > 3 || std::stoul(token.digits) > kMaxExponent)
                Refuse("показатель степени больше " + std::to_string(kMaxExponent)
                    + At(token.position));
            return static_cast<unsigned>(std::stoul(token.digits));
        }

        Expression Primary(const Token* before)
        {
            const Token& next = m_lexer.Peek();
            if (!StartsOperand(next.kind))
                RefuseMissingOperand(before, next);
            Token token = m_lexer.Next();
            Expression primary;
            primary.position = token.position;
            if (token.kind == Kind::Number) {
                primary.digits = token.digits;
                primary.fraction = token.fraction;
                primary.value = Polynomial(NumberValue(token));
                CheckSize(primary.value, token.position);
                // Kept once set: a single decimal on either side marks the whole equation.
                m_decimals = m_decimals || !token.fraction.empty();
                return primary;
            }
            if (token.kind == Kind::Unknown) {
                primary.kind = Expression::Kind::Unknown;
                primary.value = Polynomial::Monomial(1, 1);
                return primary;
            }
            // Raised before Side is called, since Side tells by it that it is inside brackets, and
            // lowered only after the closing one. The bound also limits the recursion, as each
            // bracket adds a round of calls from Side to Primary.
            if (++m_nesting > kMaxNesting)
                Refuse("больше " + std::to_string(kMaxNesting) + " скобок друг в друге"
                    + At(token.position));
            // Caught here for a message of its own; Side would otherwise say that an operand is
            // missing after "(".
            if (m_lexer.Peek().kind == Kind::Close)
                Refuse("пустые скобки" + At(token.position));
            primary = Side(&token);
            // Side stopped at the end or at "=", so the message points to the opening bracket,
            // which is the one without a pair.
            if (m_lexer.Peek().kind != Kind::Close)
                Refuse("не закрыта скобка" + At(token.position));
            m_lexer.Next();
            --m_nesting;
            // Set after Side, whose result replaces the whole node. The mark keeps (2x)·3 from
            // being merged into one product, and the position moves from the first term to the
            // bracket itself.
            primary.bracketed = true;
            primary.position = token.position;
            return primary;
        }

        [[noreturn]] void RefuseMissingOperand(const Token* before, const Token& next) const
        {
            // Nothing stands before only at the very start of the left side: "= 5" gets the first
            // message and ") = 5" the second. Otherwise the place is that of the token before: "2x
            // + = 3" names "+" at position 4.
            if (!before)
                Refuse(next.kind == Kind::Equals ? std::string("слева от «=» ничего нет")
                                                 : "уравнение не может начинаться с «" + next.text
                            + "»" + At(next.position));
            if (before->kind == Kind::Equals && next.kind == Kind::End)
                Refuse("справа от «=» ничего нет");
            Refuse("после «" + before->text + "» не хватает числа или " + m_lexer.Unknown()
                + At(before->position));
        }

        Expression Multiply(Expression left, Expression right)
        {
            // The degree of a product is the sum of the degrees unless a factor is zero: x⁵·x⁴ is
            // refused, while 0·x⁸·x⁸ is simply 0 and passes.
            if (!left.value.IsZero() && !right.value.IsZero()
                && left.value.Degree() + right.value.Degree() > kMaxDegree)
                RefuseDegree(right.position);
            // Computed before left is moved into a new node or extended, as both factors are
            // needed whole.
            Polynomial value = left.value * right.value;
            CheckSize(value, right.position);
            // Only the left one can be a fraction with x below: the right one is a factor, and a
            // fraction in brackets is refused.
            Polynomial denominator = left.denominator;
            // A running product is extended in place, so 2·x·(x + 1) is one node with three
            // operands and its depth does not grow with its length. Otherwise left becomes the
            // first operand of a new product.
            if (left.kind != Expression::Kind::Product || left.bracketed) {
                Expression product;
                product.kind = Expression::Kind::Product;
                product.position = left.position;
                Adopt(product, std::move(left), right.position);
                left = std::move(product);
            }
            left.value = std::move(value);
            left.denominator = std::move(denominator);
            // Read before right is moved from, so the call does not depend on the order in which
            // its arguments are evaluated.
            const int rightPosition = right.position;
            Adopt(left, std::move(right), rightPosition);
            return left;
        }

        Expression Divide(Expression left, Expression right, int position)
        {
            // Decided by the value with brackets opened, so 1/(x − x) is a division by zero as
            // well.
            if (right.value.IsZero())
                Refuse("деление на нуль" + At(position));
            m_fractions = true;
            Expression quotient;
            quotient.kind = Expression::Kind::Quotient;
            quotient.position = left.position;
            // A bracket that opens to a number, such as (x − x + 2), counts as a number. It goes
            // into the coefficients, so x/4 is 1/4·x with the denominator unchanged, and the
            // equation is not marked as rational.
            if (right.value.IsConstant()) {
                quotient.value = left.value * (1 / right.value.Coefficient(0));
                quotient.denominator = left.denominator;
            } else {
                quotient.value = left.value;
                // Divisors in a chain multiply: 1/x/x is over x², and one more x is refused as a
                // third degree. Nothing is cancelled, so x²/x stays x² over x and the divisor is
                // not lost.
                quotient.denominator = left.denominator * right.value;
                if (quotient.denominator.Degree() > 2)
                    Refuse("знаменатель с " + m_lexer.Unknown() + At(position)
                        + " выше второй степени: такие уравнения пока не решаются");
                m_rational = true;
            }
            CheckSize(quotient.value, position);
            CheckSize(quotient.denominator, position);
            Adopt(quotient, std::move(left), position);
            Adopt(quotient, std::move(right), position);
            return quotient;
        }

        // Makes `operand` the last of `node`'s operands; `position` names the operation.
        static void Adopt(Expression& node, Expression operand, int position)
        {
            CheckDepth(node, operand.depth + 1, position);
            node.operands.push_back(std::move(operand));
        }

        // A leaf has depth 1 and each division in a chain adds one level, so x divided 499 times
        // has depth 500 and passes, while the 500th division is refused.
        static void CheckDepth(Expression& node, int depth, int position)
        {
            node.depth = std::max(node.depth, depth);
            if (node.depth > kMaxDepth)
                Refuse("больше " + std::to_string(kMaxDepth) + " действий друг в друге"
                    + At(position));
        }

        static mpq_class NumberValue(const Token& token)
        {
            // For 2,5 this is 25 over 10, and canonicalize brings it to 5/2, the lowest terms
            // GMP's rational arithmetic requires. Base 10 is stated so that a leading zero, as in
            // 010, does not mean octal.
            mpz_class numerator(token.digits + token.fraction, 10);
            mpz_class denominator;
            mpz_ui_pow_ui(denominator.get_mpz_t(), 10, token.fraction.size());
            mpq_class value(numerator, denominator);
            value.canonicalize();
            return value;
        }

        [[noreturn]] void RefuseDegree(int position) const
        {
            Refuse(DegreeTooHigh(m_lexer.Unknown()) + At(position) + "; "
                + std::string(kSolvedDegrees));
        }

        [[noreturn]] static void RefuseSize(int position)
        {
            Refuse(NumbersTooLong() + At(position));
        }

        // The reduction multiplies every term of both sides by their least common denominator,
        // so it is held to the same bound as every other number.
        void CheckCommonDenominator(const Expression& term)
        {
            // For x²/2 + x/3 the multiple goes from 1 to 2 and then to 6. It is not reset at "=",
            // so the right side adds to it. A bracket counts through the opened value of the term
            // it belongs to.
            for (int power = 0; power <= term.value.Degree(); ++power) {
                const mpq_class coefficient = term.value.Coefficient(power);
                mpz_lcm(m_denominator.get_mpz_t(), m_denominator.get_mpz_t(),
                    coefficient.get_den_mpz_t());
            }
            if (mpz_sizeinbase(m_denominator.get_mpz_t(), 2) > kMaxBits)
                Refuse("общий знаменатель получается длиннее " + GroupThousands(kMaxDigits)
                    + " цифр" + At(term.position));
        }

        static void CheckSize(const Polynomial& value, int position)
        {
            if (value.LargestBits() > kMaxBits)
                RefuseSize(position);
        }

        Lexer m_lexer;
        // Brackets open at this moment; not restored after a refusal, as the parser is then
        // dropped.
        int m_nesting = 0;
        mpz_class m_denominator = 1; // of all terms outside brackets so far
        bool m_decimals = false;
        bool m_fractions = false;
        bool m_rational = false;
    };

} // namespace

std::string CharacterPlace(int position) { return std::to_string(position) + "-й символ"; }

std::string DegreeTooHigh(std::string_view unknown)
{
    return "получается " + std::string(unknown) + " в степени выше " + std::to_string(kMaxDegree)
        + "-й";
}

std::string NumbersTooLong()
{
    return "получаются числа длиннее " + GroupThousands(kMaxDigits) + " цифр";
}

SchoolReading ReadSchoolEquation(std::string_view text)
{
    std::vector<char32_t> characters = DecodeUtf8(text);
    // A task printed as a sentence ends with a full stop: «… = 0.» is read without it.
    auto end = std::find_if(
        characters.rbegin(), characters.rend(), [](char32_t c) { return c != ' ' && c != '\t'; });
    if (end != characters.rend() && *end == '.' && std::next(end) != characters.rend()
        && *std::next(end) != '.' && *std::next(end) != ',')
        characters.erase(std::next(end).base(), characters.end());
    // Counts characters, not bytes, and does so after the stop and the blanks behind it are gone,
    // so those do not use up the limit.
    if (characters.size() > static_cast<std::size_t>(kMaxCharacters))
        return { std::nullopt,
            "слишком длинный текст: больше " + GroupThousands(kMaxCharacters) + " символов" };
    try {
        // The parser is built inside the try because its lexer scans the first token at once and
        // may refuse it. Only Refused is caught; running out of memory, for one, still goes to the
        // caller.
        return { Parser(std::move(characters)).ReadEquation(), {} };
    } catch (const Refused& refused) {
        return { std::nullopt, refused.message };
    }
}

} // namespace quadratic
