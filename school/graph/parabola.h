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
    std::string label {}; // the value of x as the steps write it: "3"
};

// Values for the graph of y = a*x^2 + b*x + c, or of another function, from the exact values
// rounded to long double (whose range reaches about 1E±4932; beyond it a value saturates to the
// largest finite or to 0, never inf or nan).
struct Parabola {
    long double a = 0, b = 0, c = 0;
    std::vector<long double> roots; // the real roots, ascending, a double root once
    std::optional<long double> vertexX, vertexY; // set when a != 0
    // The labels of the marks, as the steps write these values at their precision:
    // rootLabels parallel to roots ("8,14"), vertexLabel "(4,5; −13,25)" ("" when a = 0).
    std::vector<std::string> rootLabels {};
    std::string vertexLabel {};
    // Any other curve: y = numerator/denominator, the coefficients from x⁰ up, in lowest terms;
    // a, b, c and the vertex are then unused. Empty for a parabola or a line.
    std::vector<long double> numerator {}, denominator {};
    std::vector<GraphHole> holes {}; // ascending
};

} // namespace quadratic
