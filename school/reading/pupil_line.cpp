#include "pupil_line.h"

#include "characters.h"
#include "values/integer_factors.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quadratic {

namespace {

    using namespace std::string_view_literals;

    constexpr std::string_view kSpaces = " \t";

    std::string_view Trimmed(std::string_view text)
    {
        const std::size_t first = text.find_first_not_of(kSpaces);
        if (first == std::string_view::npos)
            return {};
        return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
    }

    bool StartsWithEither(std::string_view text, std::string_view capital, std::string_view small)
    {
        return text.starts_with(capital) || text.starts_with(small);
    }

    // The characters of `text` before byte `at`, for a place counted from 1.
    int CharactersBefore(std::string_view text, std::size_t at)
    {
        return static_cast<int>(DecodeUtf8(text.substr(0, at)).size());
    }

    // A Cyrillic letter: the words of a comment or of a sentence around the values.
    bool HasRussianWords(std::string_view text)
    {
        for (const char32_t c : DecodeUtf8(text))
            if (c >= U'а' && c <= U'я' && c != U'х' && c != U'у')
                return true;
        return false;
    }

    // A Latin letter but in "sqrt", or the Cyrillic х: a link that is a formula, not a number.
    bool HasLetters(std::string_view text)
    {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text.substr(i).starts_with("sqrt")) {
                i += 3;
                continue;
            }
            const char c = text[i];
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                return true;
        }
        return text.find("х") != std::string_view::npos;
    }

    // The names a chain may start with, each with its keyboard spellings, longest first.
    struct Name {
        std::string_view written, name;
    };
    constexpr std::array kNames = {
        Name { "t₁ + t₂"sv, "t₁ + t₂"sv },
        Name { "t₁·t₂"sv, "t₁·t₂"sv },
        Name { "x₁ + x₂"sv, "x₁ + x₂"sv },
        Name { "x1 + x2"sv, "x₁ + x₂"sv },
        Name { "x1+x2"sv, "x₁ + x₂"sv },
        Name { "x₁·x₂"sv, "x₁·x₂"sv },
        Name { "x1*x2"sv, "x₁·x₂"sv },
        Name { "x1·x2"sv, "x₁·x₂"sv },
        Name { "x₀"sv, "x₀"sv },
        Name { "x0"sv, "x₀"sv },
        Name { "y₀"sv, "y₀"sv },
        Name { "y0"sv, "y₀"sv },
        Name { "x₁,₂"sv, "x₁,₂"sv },
        Name { "x_{1,2}"sv, "x₁,₂"sv },
        Name { "x_1,2"sv, "x₁,₂"sv },
        Name { "x1,2"sv, "x₁,₂"sv },
        Name { "x₁"sv, "x₁"sv },
        Name { "x_1"sv, "x₁"sv },
        Name { "x1"sv, "x₁"sv },
        Name { "x₂"sv, "x₂"sv },
        Name { "x_2"sv, "x₂"sv },
        Name { "x2"sv, "x₂"sv },
        Name { "t₁,₂"sv, "t₁,₂"sv },
        Name { "t1,2"sv, "t₁,₂"sv },
        Name { "t₁"sv, "t₁"sv },
        Name { "t1"sv, "t₁"sv },
        Name { "t₂"sv, "t₂"sv },
        Name { "t2"sv, "t₂"sv },
        Name { "D₁"sv, "D₁"sv },
        Name { "D_1"sv, "D₁"sv },
        Name { "D1"sv, "D₁"sv },
        Name { "x"sv, "x"sv },
        Name { "х"sv, "x"sv },
        Name { "t"sv, "t"sv },
        Name { "D"sv, "D"sv },
        Name { "a"sv, "a"sv },
        Name { "b"sv, "b"sv },
        Name { "c"sv, "c"sv },
        Name { "k"sv, "k"sv },
    };

    // x₁ = 4, t = 1: a root; x₁ + x₂, x₁·x₂, x₀ and y₀ are values.
    bool IsRootName(std::string_view name)
    {
        return (name.starts_with("x") || name.starts_with("t")) && name.find("₀") == name.npos
            && name.find(' ') == name.npos && name.find("·") == name.npos;
    }

    // The name at the start of `text` when "=" or "≈" follows it, and the bytes it takes.
    std::optional<std::pair<std::string_view, std::size_t>> NameAt(std::string_view text)
    {
        for (const Name& candidate : kNames) {
            if (!text.starts_with(candidate.written))
                continue;
            const std::string_view rest = text.substr(candidate.written.size());
            const std::size_t sign = rest.find_first_not_of(kSpaces);
            if (sign != std::string_view::npos
                && (rest.substr(sign).starts_with("=") || rest.substr(sign).starts_with("≈")))
                return std::pair { candidate.name, candidate.written.size() + sign };
        }
        return std::nullopt;
    }

    struct Unreadable {
        std::string message;
    };

    std::vector<std::string_view> Split(std::string_view text, std::string_view separator)
    {
        std::vector<std::string_view> parts;
        for (std::size_t at = 0;;) {
            const std::size_t next = text.find(separator, at);
            parts.push_back(text.substr(at, next == text.npos ? text.npos : next - at));
            if (next == text.npos)
                return parts;
            at = next + separator.size();
        }
    }

    // Reads the parts of one line, each a view into it, so that a message names the place of a
    // character in the line as typed.
    class LineReader {
    public:
        explicit LineReader(std::string_view line)
            : m_line(line)
        {
        }

        PupilLine Read(std::string_view text)
        {
            // «Ответ: …», «ОДЗ: …», «Пусть x² = t»: named by their first word.
            if (StartsWithEither(text, "Ответ", "ответ"))
                return Answer(AfterColon(text, "Ответ"sv.size()));
            if (StartsWithEither(text, "ОДЗ", "одз"))
                return Domain(AfterColon(text, "ОДЗ"sv.size()));
            if (StartsWithEither(text, "Пусть", "пусть")) {
                PupilLine read;
                read.kind = LineKind::Substitution;
                read.substitution = Trimmed(text.substr("Пусть"sv.size()));
                return read;
            }
            // Words before a colon say what is done: «Умножим обе части на 6: 3x² − 2x = 1».
            std::string_view claim = text;
            if (const std::size_t colon = text.rfind(':');
                colon != text.npos && HasRussianWords(text.substr(0, colon)))
                claim = Trimmed(text.substr(colon + 1));
            // «a ≠ 0, b ≠ 0, c ≠ 0» says which equation it is; «(Для знающих …)» is a remark.
            const bool relation = claim.find('=') != claim.npos || claim.find("≈") != claim.npos;
            if (claim.empty() || !relation || (text.starts_with("(") && HasRussianWords(text)))
                return PupilLine {};
            // «D = 0: один корень»: the values before what is said of them.
            if (const std::size_t colon = claim.find(':'); colon != claim.npos
                && HasRussianWords(claim.substr(colon)) && !HasRussianWords(claim.substr(0, colon)))
                claim = Trimmed(claim.substr(0, colon));
            try {
                // «x = 0 или x − 5 = 0» is equations even where its first part is a root.
                if (claim.find(" или ") == claim.npos)
                    if (std::optional<PupilLine> chains = Chains(claim))
                        return std::move(*chains);
                return Equations(claim);
            } catch (const Unreadable&) {
                // «x = 3 не удовлетворяет ОДЗ»: a sentence, not a line to read as a formula.
                if (HasRussianWords(claim))
                    return PupilLine {};
                throw;
            }
        }

    private:
        // The characters of the line before the part `text` of it.
        int Offset(std::string_view text) const
        {
            return CharactersBefore(m_line, static_cast<std::size_t>(text.data() - m_line.data()));
        }

        static std::string_view AfterColon(std::string_view text, std::size_t word)
        {
            const std::size_t colon = text.find(':');
            return text.substr(colon == text.npos ? word : colon + 1);
        }

        WrittenValue Number(std::string_view text, bool approximate) const
        {
            const NumberReading reading = ReadPupilNumber(text, Offset(text));
            if (!reading.refusal.empty())
                throw Unreadable { reading.refusal };
            return { reading.values, approximate };
        }

        // One link of a chain: a number, or after ≈ its digits; nothing for a formula with
        // letters or for an empty link.
        std::optional<WrittenValue> Link(std::string_view text, bool approximate) const
        {
            // «D = 53 > 0»: the value before what is said of it; a check mark after it.
            if (const std::size_t comparison = text.find_first_of("<>"); comparison != text.npos)
                text = text.substr(0, comparison);
            for (const std::string_view mark : { "✓"sv, "✗"sv })
                if (const std::size_t found = text.find(mark); found != text.npos)
                    text = text.substr(0, found);
            if (Trimmed(text).empty() || HasLetters(text))
                return std::nullopt;
            return Number(text, approximate);
        }

        // name = link = link ≈ link, the links that are numbers kept.
        NamedChain Chain(std::string_view text) const
        {
            const auto name = NameAt(text);
            NamedChain chain { std::string(name->first), {} };
            std::size_t position = name->second;
            while (position < text.size()) {
                const bool approximate = text.substr(position).starts_with("≈");
                position += approximate ? "≈"sv.size() : 1;
                std::size_t next = position;
                while (
                    next < text.size() && text[next] != '=' && !text.substr(next).starts_with("≈"))
                    ++next;
                if (std::optional<WrittenValue> value
                    = Link(text.substr(position, next - position), approximate))
                    chain.links.push_back(std::move(*value));
                position = next;
            }
            return chain;
        }

        // The chains of a line: at its start and after each "," or ";" that a name with "="
        // follows, as in «a = 1, b = −9, c = 7»; a decimal comma has no name after it.
        std::optional<PupilLine> Chains(std::string_view text) const
        {
            // «1² − 2·1 + 1 = 1 − 2 + 1 = 0»: a check worked out in numbers only.
            if (!NameAt(text) && !HasLetters(text)) {
                PupilLine read;
                read.kind = LineKind::Values;
                NamedChain chain;
                for (const std::string_view link : Split(text, "="sv))
                    if (std::optional<WrittenValue> value = Link(link, false))
                        chain.links.push_back(std::move(*value));
                if (chain.links.empty())
                    return std::nullopt;
                read.chains.push_back(std::move(chain));
                return read;
            }
            if (!NameAt(text))
                return std::nullopt;
            std::vector<std::size_t> starts { 0 };
            std::vector<std::size_t> ends;
            for (std::size_t i = 1; i < text.size(); ++i) {
                if (text[i] != ',' && text[i] != ';')
                    continue;
                const std::size_t next = text.find_first_not_of(kSpaces, i + 1);
                if (next != text.npos && NameAt(text.substr(next))) {
                    ends.push_back(i);
                    starts.push_back(next);
                }
            }
            ends.push_back(text.size());
            PupilLine read;
            for (std::size_t i = 0; i < starts.size(); ++i)
                read.chains.push_back(Chain(text.substr(starts[i], ends[i] - starts[i])));
            // x = 2x − 1 is an equation: a chain is a claim only with a number in it.
            if (std::any_of(read.chains.begin(), read.chains.end(),
                    [](const NamedChain& chain) { return chain.links.empty(); }))
                return std::nullopt;
            read.kind = IsRootName(read.chains.front().name) ? LineKind::Roots : LineKind::Values;
            return read;
        }

        PupilLine Answer(std::string_view rest) const
        {
            PupilLine read;
            read.kind = LineKind::Answer;
            const std::string_view text = Trimmed(rest);
            for (const std::string_view none : { "корней нет"sv, "нет корней"sv, "решений нет"sv,
                     "нет решений"sv, "Корней нет"sv, "Нет корней"sv })
                if (text.find(none) != text.npos) {
                    read.answer = AnswerKind::NoRoots;
                    return read;
                }
            if (text.find("любое") != text.npos) {
                read.answer = AnswerKind::EveryNumber;
                return read;
            }
            const bool semicolons = text.find(';') != text.npos;
            for (std::string_view item : Split(text, semicolons ? ";"sv : ", "sv)) {
                item = Trimmed(item);
                if (item.empty())
                    continue;
                // «x₁ = 2»: the value after its name.
                if (const auto name = NameAt(item))
                    item = item.substr(name->second + 1);
                // «(9 − √53)/2 ≈ 0,86»: the exact value; «≈ 0,86» alone: its digits.
                const std::size_t about = item.find("≈");
                if (about == item.npos)
                    read.answerValues.push_back(Number(item, false));
                else if (Trimmed(item.substr(0, about)).empty())
                    read.answerValues.push_back(Number(item.substr(about + "≈"sv.size()), true));
                else
                    read.answerValues.push_back(Number(item.substr(0, about), false));
            }
            return read;
        }

        PupilLine Domain(std::string_view rest) const
        {
            PupilLine read;
            read.kind = LineKind::Domain;
            for (const std::string_view part : Split(rest, ","sv)) {
                std::size_t sign = part.find("≠");
                std::size_t signLength = "≠"sv.size();
                if (sign == part.npos) {
                    sign = part.find("!=");
                    signLength = 2;
                }
                if (sign == part.npos)
                    continue;
                const std::string_view left = Trimmed(part.substr(0, sign));
                const std::string_view right = part.substr(sign + signLength);
                if (left == "x" || left == "х") {
                    const WrittenValue excluded = Number(right, false);
                    read.excluded.insert(
                        read.excluded.end(), excluded.values.begin(), excluded.values.end());
                    continue;
                }
                // «x − 3 ≠ 0»: the values that make it an equality.
                const SchoolReading equation
                    = ReadSchoolEquation(std::string(left) + " = " + std::string(right));
                if (!equation.equation)
                    throw Unreadable { equation.refusal };
                for (const Rational& root :
                    RationalRoots(equation.equation->left.value - equation.equation->right.value))
                    read.excluded.push_back(MakeSurd(root));
            }
            return read;
        }

        static PupilLine Equations(std::string_view text)
        {
            PupilLine read;
            const std::vector<std::string_view> parts = Split(text, " или "sv);
            read.kind = parts.size() > 1 ? LineKind::Alternatives : LineKind::Equation;
            for (const std::string_view part : parts) {
                const SchoolReading reading = ReadSchoolEquation(part);
                if (!reading.equation)
                    throw Unreadable { reading.refusal };
                read.equations.push_back(*reading.equation);
            }
            return read;
        }

        std::string_view m_line;
    };

} // namespace

PupilLine ReadPupilLine(std::string_view line)
{
    std::string_view text = Trimmed(line);
    // A line ends as a sentence does, with its full stop.
    while (!text.empty() && (text.back() == '.' || text.back() == ';'))
        text = Trimmed(text.substr(0, text.size() - 1));
    if (text.empty())
        return {};
    try {
        return LineReader(line).Read(text);
    } catch (const Unreadable& unreadable) {
        PupilLine read;
        read.kind = LineKind::Unread;
        read.refusal = unreadable.message;
        return read;
    }
}

} // namespace quadratic
