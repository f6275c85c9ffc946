#pragma once

// Where a step line may wrap, on the screen and on paper: only between its parts, never inside
// a formula.

#include <QString>
#include <functional>

namespace quadratic {

// `line` as it is shown: a space may still break the line where no sign of a formula stands
// beside it (after «,» and «;», between words); the other spaces become no-break spaces, and
// every other place where text could wrap (after «/», inside «2,5») is held by a word joiner
// (U+2060), which has no width.
// A part for which `fits` says no, wider than the line it is shown on, may also wrap before its
// signs of relation (=, ≈, <, >, ≤, ≥, ≠), as a chain of equalities goes on on the next line.
// Examples ("⁀" stands for the word joiner, "_" for the no-break space):
//   WithFormulasWhole("x = 0 или x + 2 = 0") -> "x_=_0 или x_+_2_=_0"
//   WithFormulasWhole("k = b/2 = −2, D₁ = 72") -> "k_=_b/⁀2_=_−2, D₁_=_72"
//   WithFormulasWhole("D = 81 − 28 = 53", nothing fits) -> "D =_81_−_28 =_53"
QString WithFormulasWhole(
    const QString& line, const std::function<bool(QStringView part)>& fits = {});

// The text as the steps wrote it, from text shown with WithFormulasWhole: the joiners dropped
// and the no-break spaces plain spaces again.
QString AsWritten(QString shown);

} // namespace quadratic
