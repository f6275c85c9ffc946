/*
 * Puts into Russian sentences how the window's output relates to the exact solution, for the
 * notebook to print after its steps. WindowNotes takes one of two paths: a difference yields a
 * single sentence that sets the window's lines beside the exact ones, otherwise separate notes are
 * gathered in the order error, roots, kind of equation. The helpers answer with an empty string or
 * nullopt when they have nothing to say, and the caller drops such answers. The roots of the
 * comparison and of the solution are paired by index, so both lists must keep the same order.
 */
#include "extended.h"
#include "notation.h"
#include "notebook.h"

#include <algorithm>

namespace quadratic {

namespace {

    // "до 2 знаков после запятой", as a rounding is named after "округлить".
    std::string DigitsText(int precision)
    {
        if (precision == 0)
            return "до целых";
        // The noun changes with the number: "1 знака" but "2 знаков". Testing for 1 is enough
        // because the precision stops at 6.
        return "до " + std::to_string(precision) + (precision == 1 ? " знака" : " знаков")
            + " после запятой";
    }

    // "с точностью до 0,01", as textbooks name a precision.
    std::string PrecisionText(int precision, std::string_view separator)
    {
        // This case must come first: below, precision − 1 becomes an unsigned count of zeros, and
        // −1 would turn into a huge one. Precision 3 gives two zeros and a 1, "0,001".
        if (precision == 0)
            return "С точностью до целых";
        return "С точностью до 0" + std::string(separator)
            + std::string(static_cast<std::size_t>(precision - 1), '0') + "1";
    }

    // The lines the window has, joined with "; ". Absent ones are skipped, so the result is empty
    // when nothing is shown, and callers test for that.
    std::string LinesText(const WindowResult& result)
    {
        std::string text;
        for (const auto& line : result.lines) {
            if (line)
                text += (text.empty() ? "" : "; ") + *line;
        }
        return text;
    }

    // Where the window's rounding fails even for the exact root: "корень ≈ 1·10²⁰⁰ слишком
    // велик, чтобы окно округлило его до 2 знаков после запятой".
    std::optional<std::string> TooLargeRoot(const Solution& solution,
        const WindowComparison& comparison, int precision, std::string_view separator)
    {
        // The lists may differ in length, so only the indices present in both are read.
        const std::size_t roots = std::min(comparison.roots.size(), solution.realRoots.size());
        for (std::size_t i = 0; i < roots; ++i) {
            // An empty line marks a root that could not be rounded; the first one found is
            // reported and the rest are not looked at.
            if (comparison.roots[i].line.empty()) {
                return "корень ≈ " + ApproximateText(solution.realRoots[i], precision, separator)
                    + " слишком велик, чтобы окно округлило его " + DigitsText(precision);
            }
        }
        return std::nullopt;
    }

    // "показывает «…» и сообщает об ошибке «…»", of what the window shows.
    std::string WhatItShows(const WindowResult& result, std::string_view separator)
    {
        const std::string lines = LinesText(result);
        std::string text = lines.empty() ? "" : "показывает «" + lines + "»";
        if (result.error) {
            text += (text.empty() ? "" : " и ") + ("сообщает об ошибке «" + *result.error + "»");
            // The overflow is recognised by comparing message texts. Taking the text from the
            // exception itself keeps the two equal if its wording changes.
            if (*result.error == FloatingPointOverflow().what())
                text += ": число вышло за ≈ 1" + std::string(separator)
                    + "8·10³⁰⁸, наибольшее, которое оно хранит";
        }
        return text.empty() ? "ничего не показывает" : text;
    }

    std::string DiffersLine(const Solution& solution, const WindowComparison& comparison,
        int precision, std::string_view separator)
    {
        const std::string exact = LinesText(comparison.exact);
        std::string line
            = "Окно считает приближённо, храня около 16 значащих цифр каждого числа, и "
            + WhatItShows(comparison.window, separator) + "; при точном счёте "
            + (exact.empty() ? "оно ничего бы не показало" : "было бы «" + exact + "»");
        // The clause follows the exact lines, because even exact arithmetic leaves such a root
        // without a line of its own.
        if (const auto tooLarge = TooLargeRoot(solution, comparison, precision, separator))
            line += ", но " + *tooLarge;
        return line + ".";
    }

    // The root by its notebook name with digits enough to tell it from zero, where the
    // notebook's "≈", at the chosen digits, shows only zeros: "x₁ ≈ 0,215", "x₂ = 0,4".
    std::string NonZeroValue(
        const Solution& solution, const Surd& value, int precision, std::string_view separator)
    {
        const std::vector<Surd> order = NotebookOrder(solution);
        // Two roots are the same when all three parts of the surd match, which compares them
        // exactly, with no rounding.
        const auto same = [&value](const Surd& root) {
            return root.rational == value.rational && root.factor == value.factor
                && root.radicand == value.radicand;
        };
        const auto at = std::find_if(order.begin(), order.end(), same);
        // The name comes from the notebook's order and not from the index in realRoots, as the two
        // orders need not agree. A single root is plain x.
        const std::string name = order.size() == 1 ? "x" : at == order.begin() ? "x₁" : "x₂";
        // A root that ends as a decimal is written whole with "=", as 2/5 is "0,4"; 1/3 or a surd
        // gets "≈" and significant digits.
        if (IsRational(value) && DecimalPlaces(RationalValue(value)))
            return name + " = " + NumberText(RationalValue(value), separator);
        return name + " ≈ " + SignificantText(value, precision, separator);
    }

    std::string RootNote(const Solution& solution, const WindowRoot& root, const Surd& value,
        int precision, std::string_view separator)
    {
        // The half-to-even note wins when both flags are set, so a root gets at most one note.
        if (root.tieToEven)
            return "В окне " + root.line + ": окно округляет половину к чётной цифре.";
        if (root.roundsToZero)
            return PrecisionText(precision, separator) + " окно показывает " + root.line
                + ", хотя корень не равен нулю: "
                + NonZeroValue(solution, value, precision, separator) + ".";
        return {};
    }

    std::string CaseNote(const Solution& solution)
    {
        switch (solution.solutionCase) {
        case SolutionCase::Notation:
            // The ending depends on a: 2x² = 0 is a proper quadratic equation, so the sentence
            // adds that it is written correctly, while 3x = 0 gets a plain full stop.
            return std::string("Окно на такую запись отвечает «") + std::string(wrongNotation)
                + "» и «" + std::string(seeHelp)
                + "»: так оно отвечает всегда, когда не равен нулю только один "
                  "из трёх коэффициентов"
                + (solution.a != 0 ? ", хотя это уравнение записано верно." : ".");
        case SolutionCase::NotQuadratic:
            return "Окно такие уравнения не решает и ничего не пишет.";
        default:
            return {};
        }
    }

} // namespace

std::vector<std::string> WindowNotes(const Solution& solution, const WindowComparison& comparison,
    int precision, std::string_view separator)
{
    // The difference sentence already quotes the window's lines and its error, so the notes below
    // would say the same things twice.
    if (comparison.differs)
        return { DiffersLine(solution, comparison, precision, separator) };
    std::vector<std::string> notes;
    if (comparison.window.error) {
        const auto tooLarge = TooLargeRoot(solution, comparison, precision, separator);
        // A root too large to round is given as the cause before the error; without one the error
        // stands alone.
        notes.push_back((tooLarge ? "Здесь " + *tooLarge + "; окно" : std::string("Окно"))
            + " сообщает об ошибке «" + *comparison.window.error + "».");
    }
    const std::size_t roots = std::min(comparison.roots.size(), solution.realRoots.size());
    for (std::size_t i = 0; i < roots; ++i) {
        std::string note
            = RootNote(solution, comparison.roots[i], solution.realRoots[i], precision, separator);
        if (!note.empty())
            notes.push_back(std::move(note));
    }
    // This note depends on the solution alone, so it can appear even when there is no root to
    // comment on.
    if (std::string note = CaseNote(solution); !note.empty())
        notes.push_back(std::move(note));
    return notes;
}

} // namespace quadratic
