#pragma once

// Every "=" the notebook writes between two things it means to be equal holds exactly. A line
// is a leading sentence up to its last ": ", then clauses apart by ", " and "; " (a decimal
// comma has no space after it), each a chain A = B = C … whose links the school reader reads
// as equations. A link is judged when it claims an identity:
//   - a line whose sentence rewrites an expression, not the equation: «Раскроем скобки…»,
//     «Упростим», «Разложим…»: (x − 3)(x + 3) = x² − 9, 1,28² = 1,6384;
//   - the factored form, a line without words whose right side has brackets, with the unknown
//     on both sides: x² − 16 = (x − 4)(x + 4);
//   - a chain of three or more, a computation: of numbers alone, (−9)² − 4·1·7 = 81 − 28 = 53;
//     with the unknown on both sides and neither a lone 0, 2(x − 1)² = 2(x² − 2x + 1) =
//     2x² − 4x + 2.
// Any other link is an equation, true at its roots only, or at none: x² + 2x + 1 = 2x + 5,
// (x − 11)⁴ = (x + 3)⁴, x² − 9 = 7, and 1,6384 = 0,8 or −18 = 0, equations without x. A link
// the reader refuses (√, ±, ₁, a word), one after "≈" or with another letter than the unknown
// is not judged.

#include "reading/school_reader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quadratic {

// A link of a line that claims two unequal things equal.
struct FalseLink {
    std::size_t line = 0; // its index among the lines
    std::string left, right;
};

namespace chain_detail {

    inline std::vector<std::string_view> Split(
        std::string_view text, const std::vector<std::string_view>& separators)
    {
        std::vector<std::string_view> parts;
        std::size_t from = 0;
        for (std::size_t at = 0; at < text.size();) {
            bool split = false;
            for (const std::string_view separator : separators) {
                if (text.substr(at).starts_with(separator)) {
                    parts.push_back(text.substr(from, at - from));
                    at += separator.size();
                    from = at;
                    split = true;
                    break;
                }
            }
            if (!split)
                ++at;
        }
        parts.push_back(text.substr(from));
        return parts;
    }

    inline std::string_view Trimmed(std::string_view text)
    {
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
        return text;
    }

    // A Cyrillic letter other than the unknown: the line has words.
    inline bool HasWords(std::string_view line, std::string_view unknown)
    {
        for (std::size_t at = 0; at + 1 < line.size(); ++at) {
            const auto lead = static_cast<unsigned char>(line[at]);
            if ((lead == 0xD0 || lead == 0xD1) && line.substr(at, 2) != unknown)
                return true;
        }
        return false;
    }

    inline bool HasUnknown(const Expression& e)
    {
        if (e.kind == Expression::Kind::Unknown)
            return true;
        for (const Expression& operand : e.operands)
            if (HasUnknown(operand))
                return true;
        return false;
    }

    // Members of a chain and whether "=" (not "≈") stands after each but the last. A "≈"
    // between spaces stands between members; one without, as in "(≈ 1,36·10³² − 4)", is a
    // number given by its first digits inside a member, which the reader refuses.
    struct Chain {
        std::vector<std::string_view> members;
        std::vector<bool> equal;
    };

    inline Chain ChainOf(std::string_view clause)
    {
        constexpr std::string_view approximately = " ≈ ";
        Chain chain;
        std::size_t from = 0;
        for (std::size_t at = 0; at < clause.size(); ++at) {
            const bool equal = clause[at] == '=';
            if (!equal && !clause.substr(at).starts_with(approximately))
                continue;
            chain.members.push_back(Trimmed(clause.substr(from, at - from)));
            chain.equal.push_back(equal);
            at += equal ? 0 : approximately.size() - 1;
            from = at + 1;
        }
        chain.members.push_back(Trimmed(clause.substr(from)));
        return chain;
    }

} // namespace chain_detail

// The first false link of `lines`, written in the letter `unknown` ("x", "y", "у"…), if any.
// Examples: {"D = b² − 4ac = 9² − 4·9·7 = 81 − 252 = −171"} -> none;
//           {"Раскроем скобки: x(x + 1) = x² + 1"} -> line 0, "x(x + 1)" and "x² + 1"
inline std::optional<FalseLink> FindFalseLink(
    const std::vector<std::string>& lines, std::string_view unknown)
{
    using namespace chain_detail;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        const std::size_t colon = line.rfind(": ");
        const std::string_view sentence
            = colon == std::string_view::npos ? std::string_view() : line.substr(0, colon);
        const std::string_view body
            = colon == std::string_view::npos ? line : line.substr(colon + 2);
        const bool rewrite = sentence.starts_with("Раскроем скобки")
            || sentence.starts_with("Упростим") || sentence.starts_with("Разложим");
        const std::vector<std::string_view> clauses = Split(body, { ", ", "; " });
        for (const std::string_view clause : clauses) {
            const Chain chain = ChainOf(clause);
            const bool factorable = colon == std::string_view::npos && !HasWords(line, unknown)
                && clauses.size() == 1 && chain.members.size() == 2
                && chain.members.back().find('(') != std::string_view::npos;
            for (std::size_t i = 0; i < chain.equal.size(); ++i) {
                const std::string_view left = chain.members[i];
                const std::string_view right = chain.members[i + 1];
                // A member after "≈" is approximate, and so is what it is equal to.
                const bool approximate = i > 0 && !chain.equal[i - 1];
                if (!chain.equal[i] || approximate || left.empty() || right.empty())
                    continue;
                std::string text(left);
                text += " = ";
                text += right;
                const SchoolReading reading = ReadSchoolEquation(text);
                if (!reading.equation)
                    continue;
                const Equation& equation = *reading.equation;
                const bool leftUnknown = HasUnknown(equation.left);
                const bool rightUnknown = HasUnknown(equation.right);
                if ((leftUnknown || rightUnknown) && equation.unknown != unknown)
                    continue;
                const bool chained = chain.members.size() > 2;
                const bool numbers = !leftUnknown && !rightUnknown;
                const bool both = leftUnknown && rightUnknown && left != "0" && right != "0";
                // x = 2/(10⁵¹ + 5) is a root, not a factored form: that has x on both sides.
                const bool factored = factorable && leftUnknown && rightUnknown;
                const bool identity = rewrite || factored || (chained && (numbers || both));
                if (!identity)
                    continue;
                if (equation.left.value * equation.right.denominator
                    != equation.right.value * equation.left.denominator)
                    return FalseLink { index, std::string(left), std::string(right) };
            }
        }
    }
    return std::nullopt;
}

} // namespace quadratic
