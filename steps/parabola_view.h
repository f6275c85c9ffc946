#pragma once

// What the graph of y = a·x² + b·x + c shows, in coordinates from 0 to 1 across the plot: the
// range around the vertex and the real roots, the curve, the axes, their ticks and the marks.
// Coefficients may reach 1E±4932: every figure here is finite and every tick label is exact.
// Another function's graph, whose values stay within 1E±100, shows its roots, its extrema,
// the points left out of its domain and a part of every branch between and beyond its poles.

#include "solution_steps.h"

#include <QString>
#include <optional>
#include <vector>

namespace quadratic {

// A tick value m·10^p as the axes label it, exactly, in the notebook's way of writing numbers.
// Examples:
//   TickLabel(25, -1, ",")   -> "2,5"          TickLabel(-5, 0, ",")   -> "−5"
//   TickLabel(20, 5, ",")    -> "2000000"      TickLabel(15, -6, "?")  -> "0?000015"
//   TickLabel(123, 300, ",") -> "1,23·10³⁰²"   TickLabel(0, 12, ",")   -> "0"
QString TickLabel(long long mantissa, int exponent, const QString& separator);

struct GraphTick {
    double position; // 0 at the left (bottom) end of the axis, 1 at the right (top) end
    QString label;
};

struct GraphMark {
    double x, y; // 0..1 from the left and from the bottom
    QString label;
};

class ParabolaView {
public:
    // The view of `parabola`, with about `xTicks` and `yTicks` ticks along the axes (at least 2).
    // The marks carry the labels the steps gave the roots and the vertex.
    ParabolaView(const Parabola& parabola, const QString& separator, int xTicks, int yTicks);

    // The height of the curve at `x` (0..1 from the left), kept within -2..3 so that a painter
    // can take it as it is; the part outside 0..1 lies beyond the plot.
    double curveAt(double x) const;

    // Where y = 0 lies (always inside the plot) and where x = 0 lies, when inside.
    double xAxis() const { return m_xAxis; }
    std::optional<double> yAxis() const { return m_yAxis; }

    const std::vector<GraphTick>& xTicks() const { return m_xTickList; }
    const std::vector<GraphTick>& yTicks() const { return m_yTickList; }
    const std::vector<GraphMark>& roots() const { return m_roots; }
    const std::optional<GraphMark>& vertex() const { return m_vertex; }
    // The points left out of the domain: on the curve where it has a hole, labelled by the
    // point, "(3; 6)"; on the x axis where it runs off, labelled by the asymptote, "x = 0"; and
    // where it runs off, 0..1 from the left, not to be drawn across.
    const std::vector<GraphMark>& holes() const { return m_holes; }
    const std::vector<double>& poles() const { return m_poles; }
    // Whether the curve at `x` (0..1 from the left) rises to the right.
    bool risesAt(double x) const;
    // Whether the curve bends upwards: its vertex is its lowest point.
    bool opensUpwards() const { return m_factor >= 0; }

    // Ticks for another count, keeping the range: a painter that finds the labels too wide
    // asks again for fewer.
    void retick(int xTicks, int yTicks);

private:
    enum class Shape { TwoRoots, DoubleRoot, NoRoots, Line, Constant };

    // The curve in world units, y = factor·g(x) + offset with g a monic product over x of
    // degree factorPower, and the range it needs: its centre and the logarithm of its
    // half-width, so that a range wider than the long double reaches is still described.
    struct World {
        Shape shape = Shape::Constant;
        long double first = 0, second = 0, factor = 0, offset = 0;
        int factorPower = 0;
        long double centre = 0, log2HalfWidth = 0;
    };
    static World WorldOf(const Parabola& parabola, const std::vector<long double>& roots);

    void fitXRange(const World& world);
    void fitYRange(const World& world);
    void placeAxes();
    void placeMarks(const Parabola& parabola, const std::vector<QString>& rootLabels);
    void fitFunction(const Parabola& parabola, const std::vector<long double>& roots,
        const std::vector<QString>& rootLabels);
    long double functionAt(long double x) const;
    // The range of y for the function over the range of x: the `heights` and the curve's usual
    // size away from the poles, with a margin.
    void fitFunctionHeights(const std::vector<long double>& heights);
    bool nearPole(long double x) const;
    // A piece of the curve between two poles, or between a pole and an end of the range.
    struct Branch {
        long double left, right;
        bool outer; // beyond the first or the last pole
        bool below = false; // runs off below the range rather than above it
        long double nearest = 0; // its highest value when below, its lowest when above
    };
    // The first branch too little of which the range shows, if any.
    std::optional<Branch> hiddenBranch() const;
    // Where the curve turns, in the window that `interesting` points span, away from poles.
    std::vector<long double> extrema(const std::vector<long double>& interesting) const;

    // The curve is y = m_factor·g(x) + m_offset in units of 2^m_yScale, with g a monic product
    // over x in units of 2^m_xScale, all of them near 1, so nothing overflows.
    long double curve(long double x) const;
    long double vertexAt() const;
    double across(long double x) const;

    QString m_separator;
    Shape m_shape = Shape::Constant;
    long double m_first = 0, m_second = 0; // the roots or the vertex, in x units
    long double m_factor = 0, m_offset = 0;
    int m_xScale = 0;
    long double m_yScale = 0;
    long double m_left = 0, m_right = 1, m_bottom = 0, m_top = 1;

    double m_xAxis = 0;
    std::optional<double> m_yAxis;
    std::vector<GraphTick> m_xTickList, m_yTickList;
    std::vector<GraphMark> m_roots;
    std::optional<GraphMark> m_vertex;

    // A function other than a parabola or a line, in plain units (m_xScale and m_yScale 0).
    bool m_function = false;
    std::vector<long double> m_numerator, m_denominator, m_poleValues;
    std::vector<GraphMark> m_holes;
    std::vector<double> m_poles;
};

} // namespace quadratic
