#pragma once

// What a graph is drawn from: the curve's coefficients and marks as long doubles, and their
// labels as the steps write them.

#include <optional>
#include <string>
#include <vector>

namespace quadratic {

// A point left out of the domain of a fraction's graph, drawn as an open circle.
struct GraphHole {
    long double x = 0;
    std::optional<long double> y {}; // the curve's limit there; unset where it runs off (a pole)
    // The point as the graph labels it, "(3; 6)"; where the curve runs off, its asymptote,
    // "x = 0".
    std::string label {};
};

// Values for the graph of y = a*x^2 + b*x + c, or of another function, from the exact values
// rounded to long double (whose range reaches about 1E±4932; beyond it a value saturates to the
// largest finite or to 0, never inf or nan).
struct Parabola {
    long double a = 0, b = 0, c = 0;
    std::vector<long double> roots; // the real roots, ascending, a double root once
    std::optional<long double> vertexX, vertexY; // set when a != 0
    // The labels of the marks, exact where that is short and "≈" a value rounded to the steps'
    // precision otherwise: rootLabels parallel to roots ("≈ 8,14", "2,5"), vertexLabel
    // "(4,5; −13,25)" ("" when a = 0).
    std::vector<std::string> rootLabels {};
    std::string vertexLabel {};
    // Any other curve: y = numerator/denominator, the coefficients from x⁰ up, in lowest terms;
    // a, b, c and the vertex are then unused. Empty for a parabola or a line.
    std::vector<long double> numerator {}, denominator {};
    std::vector<GraphHole> holes {}; // ascending
    // The letters of the axes: the equation's unknown, and the function's name as the caption
    // writes it, "f(y)" where y is the unknown.
    std::string letter = "x";
    std::string valueName = "y";
};

} // namespace quadratic
