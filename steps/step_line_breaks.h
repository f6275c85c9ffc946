#pragma once

// Where a step line may wrap, on the screen and on paper: only between its parts, never inside
// a formula.

#include <QString>
#include <functional>

namespace quadratic {

// `line` as shown: it wraps only after a space with no formula sign beside it, or, in a part
// too wide for `fits`, before a sign of relation; other spaces become no-break spaces (_), other
// break places get a word joiner (⁀), and each wanted break's space a zero-width space (|) first.
// Examples:
//   WithFormulasWhole("x = 0 или x + 2 = 0") -> "x_=_0| или| x_+_2_=_0"
//   WithFormulasWhole("k = b/2 = −2, D₁ = 72") -> "k_=_b/⁀2_=_−2,| D₁_=_72"
//   WithFormulasWhole("D = 81 − 28 = 53", nothing fits) -> "D| =_81_−_28| =_53"
QString WithFormulasWhole(
    const QString& line, const std::function<bool(QStringView part)>& fits = {});

// The text as the steps wrote it, from text shown with WithFormulasWhole: the joiners and
// zero-width spaces dropped and the no-break spaces plain spaces again.
QString AsWritten(QString shown);

} // namespace quadratic
