#pragma once

// One line of a pupil's own solution, as written in a notebook or typed on a keyboard, read
// into values: an equation, equations joined by «или», named values (a, b, c, D, D₁, k), roots,
// the domain, a substitution, the answer, or words only. Nothing here judges a line; it says
// what the line claims, for a checker to compare with the solver's values.

#include "number_reader.h"
#include "school_reader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quadratic {

enum class LineKind {
    Comment, // words only: «Решение:», «Проверка по теореме Виета:»
    Equation, // x² − 5x + 6 = 0
    Alternatives, // x = 0 или x − 5 = 0
    Values, // a = 1, b = −9, c = 7; D = b² − 4ac = 81 − 28 = 53
    Roots, // x₁ = 4, x₂ = −4; x = ±4; x₁,₂ = (9 ± √53)/2
    Domain, // ОДЗ: x ≠ 3, x ≠ −1
    Substitution, // Пусть x² = t, t ≥ 0
    Answer, // Ответ: −2; 3.
    Unread // anything else, with the reason
};

// A number of a chain as written: one value, or two for ±; after ≈, the digits written.
struct WrittenValue {
    std::vector<Surd> values;
    bool approximate = false; // written after ≈: the values are its rounded digits
};

// A name and the numbers its chain runs through, in order: D = (−9)² − 4·1·7 = 81 − 28 = 53
// is D with the links that are numbers, 81 − 28 and 53 (a link with letters is a formula).
struct NamedChain {
    std::string name; // "a", "b", "c", "D", "D₁", "k", "x", "x₁", "x₂", "x₁,₂"
    std::vector<WrittenValue> links;
};

enum class AnswerKind { Roots, NoRoots, EveryNumber };

struct PupilLine {
    LineKind kind = LineKind::Comment;
    std::vector<Equation> equations; // Equation: one; Alternatives: each part
    std::vector<NamedChain> chains; // Values and Roots
    std::vector<Surd> excluded; // Domain: the values x may not take
    std::string substitution; // Substitution: the line after «Пусть»
    AnswerKind answer = AnswerKind::Roots;
    std::vector<WrittenValue> answerValues; // Answer: in the order written
    std::string refusal; // Unread: what was not understood and where
};

// Examples:
//   ReadPupilLine("Решение:")                -> Comment
//   ReadPupilLine("x^2-5x+6=0")              -> Equation
//   ReadPupilLine("x = 0 или x − 5 = 0")     -> Alternatives of two equations
//   ReadPupilLine("a = 1, b = −9, c = 7")    -> Values: a 1, b −9, c 7
//   ReadPupilLine("D = b^2-4ac = 81-28 = 53") -> Values: D with the links 53, 53
//   ReadPupilLine("x1,2 = (9+-sqrt53)/2")    -> Roots: x₁,₂ with (9 ± √53)/2
//   ReadPupilLine("ОДЗ: x != 3")             -> Domain: 3
//   ReadPupilLine("Ответ: -2; 3.")           -> Answer: −2, 3
//   ReadPupilLine("Ответ: корней нет")       -> Answer, NoRoots
//   ReadPupilLine("x = 2 +")                 -> Unread, "не хватает числа (8-й символ)"
PupilLine ReadPupilLine(std::string_view line);

} // namespace quadratic
