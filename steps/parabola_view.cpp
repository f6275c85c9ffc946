#include "parabola_view.h"

#include "writing/decimal_writer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace quadratic {

using namespace Qt::StringLiterals;

namespace {

    // Coefficients from the exact values never hold inf or nan; should one come, it is read
    // as the saturated value it stands for.
    long double Finite(long double value)
    {
        if (std::isnan(value))
            return 0;
        if (std::isinf(value))
            return std::copysign(std::numeric_limits<long double>::max(), value);
        return value;
    }

    long double Log2Abs(long double value) { return std::log2(std::fabs(value)); }

    long double Sign(long double value) { return value < 0 ? -1 : 1; }

    // The polynomial with `coefficients` from x⁰ up, at x.
    long double ValueAt(const std::vector<long double>& coefficients, long double x)
    {
        long double value = 0;
        for (auto k = coefficients.rbegin(); k != coefficients.rend(); ++k)
            value = value * x + *k;
        return value;
    }

    const long double log2Ten = std::log2(10.0L);

    // 1.5 and 1.4 times the natural half-width leave a margin around the roots and the vertex.
    const long double log2Margin = std::log2(1.5L);
    constexpr long double rootsMargin = 1.4L;
    // The narrowest range, relative to its centre, whose ticks still differ in 64-bit integers.
    constexpr int narrowestRange = -40;
    // Where y reaches 12% of the range beyond the curve's highest and lowest point.
    constexpr long double yMargin = 0.12L;

    // A tick step of 1, 2 or 5 times a power of ten, for about `count` ticks over a span of
    // 2^log2Span.
    std::pair<int, int> TickStep(long double log2Span, int count)
    {
        const long double log10Step
            = (log2Span - std::log2(static_cast<long double>(count))) / log2Ten;
        int power = static_cast<int>(std::floor(log10Step));
        const long double fraction = std::exp2((log10Step - power) * log2Ten);
        // The nearest of 1, 2, 5 and 10 on a logarithmic scale: √2, √10 and √50 lie between.
        const int mantissa = fraction < 1.4142L ? 1
            : fraction < 3.1623L                ? 2
            : fraction < 7.0711L                ? 5
                                                : 10;
        return mantissa == 10 ? std::pair(1, power + 1) : std::pair(mantissa, power);
    }

    std::vector<GraphTick> Ticks(long double low, long double high, long double log2Unit, int count,
        const QString& separator)
    {
        const long double span = high - low;
        if (!(span > 0) || count < 2)
            return {};
        const auto [mantissa, power] = TickStep(std::log2(span) + log2Unit, count);
        const long double step = mantissa * std::exp2(power * log2Ten - log2Unit);
        const long double first = std::ceil(low / step);
        const long double last = std::floor(high / step);
        if (!std::isfinite(first) || !std::isfinite(last) || last - first > 100)
            return {};
        std::vector<GraphTick> ticks;
        for (long double k = first; k <= last; ++k) {
            const double position = static_cast<double>((k * step - low) / span);
            if (position >= 0 && position <= 1)
                ticks.push_back({ position,
                    TickLabel(static_cast<long long>(k) * mantissa, power, separator) });
        }
        return ticks;
    }

} // namespace

QString TickLabel(long long mantissa, int exponent, const QString& separator)
{
    const unsigned long long magnitude = mantissa < 0
        ? 0ULL - static_cast<unsigned long long>(mantissa)
        : static_cast<unsigned long long>(mantissa);
    Decimal value { mantissa < 0, magnitude == 0 ? std::string() : std::to_string(magnitude),
        exponent };
    while (!value.digits.empty() && value.digits.back() == '0') {
        value.digits.pop_back();
        ++value.exponent;
    }
    return QString::fromStdString(WriteExact(value, separator.toStdString()));
}

ParabolaView::ParabolaView(
    const Parabola& parabola, const QString& separator, int xTicks, int yTicks)
    : m_separator(separator)
{
    // The roots ascending, each with the label the steps wrote for it.
    std::vector<std::pair<long double, QString>> labelled;
    for (std::size_t i = 0; i < parabola.roots.size(); ++i) {
        labelled.emplace_back(Finite(parabola.roots[i]),
            i < parabola.rootLabels.size() ? QString::fromStdString(parabola.rootLabels[i])
                                           : QString());
    }
    std::sort(labelled.begin(), labelled.end(),
        [](const auto& left, const auto& right) { return left.first < right.first; });
    std::vector<long double> roots;
    std::vector<QString> rootLabels;
    for (const auto& [root, label] : labelled) {
        roots.push_back(root);
        rootLabels.push_back(label);
    }

    if (!parabola.numerator.empty()) {
        fitFunction(parabola, roots, rootLabels);
        retick(xTicks, yTicks);
        return;
    }
    const World world = WorldOf(parabola, roots);
    m_shape = world.shape;
    fitXRange(world);
    fitYRange(world);
    placeAxes();
    placeMarks(parabola, rootLabels);
    retick(xTicks, yTicks);
}

ParabolaView::World ParabolaView::WorldOf(
    const Parabola& parabola, const std::vector<long double>& roots)
{
    const long double a = Finite(parabola.a);
    const long double b = Finite(parabola.b);
    const long double c = Finite(parabola.c);
    World world;
    if (a != 0) {
        world.factor = a;
        world.factorPower = 2;
        // Halved first: the difference and the sum of two long doubles may overflow. Two roots
        // that far down the subnormal range are one root as far as the picture goes.
        const long double half = roots.empty() ? 0 : roots.back() / 2 - roots.front() / 2;
        if (half > 0) {
            world.shape = Shape::TwoRoots;
            world.first = roots.front();
            world.second = roots.back();
            world.centre = world.first / 2 + world.second / 2;
            world.log2HalfWidth = std::log2(half) + std::log2(rootsMargin);
        } else if (!roots.empty()) {
            world.shape = Shape::DoubleRoot;
            world.first = world.centre = roots.front();
            world.log2HalfWidth = log2Margin + (world.first != 0 ? Log2Abs(world.first) : 0);
        } else {
            world.shape = Shape::NoRoots;
            world.first = world.centre = Finite(parabola.vertexX.value_or(-(b / 2) / a));
            world.offset = Finite(parabola.vertexY.value_or(c - (b / 2) * (b / 2) / a));
            // Where the curve is twice as far from the axis as the vertex, and a margin.
            world.log2HalfWidth
                = log2Margin + (world.offset != 0 ? (Log2Abs(world.offset) - Log2Abs(a)) / 2 : 0);
        }
    } else if (b != 0) {
        world.shape = Shape::Line;
        world.first = world.centre = roots.empty() ? Finite(-c / b) : roots.front();
        world.factor = b;
        world.factorPower = 1;
        world.log2HalfWidth = log2Margin + (world.first != 0 ? Log2Abs(world.first) : 0);
    } else {
        world.offset = c;
    }
    return world;
}

void ParabolaView::fitXRange(const World& world)
{
    // x in units of 2^m_xScale: the range then lies within -2..2.
    m_xScale = static_cast<int>(std::floor(world.log2HalfWidth)) + 1;
    if (world.centre != 0)
        m_xScale = std::max(m_xScale, std::ilogb(world.centre) + 1);
    const long double scaledCentre = std::ldexp(world.centre, -m_xScale);
    const long double halfWidth = std::max(std::exp2(world.log2HalfWidth - m_xScale),
        std::ldexp(std::max(std::fabs(scaledCentre), 0.5L), narrowestRange));
    m_left = scaledCentre - halfWidth;
    m_right = scaledCentre + halfWidth;
    m_first = std::ldexp(world.first, -m_xScale);
    m_second = std::ldexp(world.second, -m_xScale);
}

void ParabolaView::fitYRange(const World& world)
{
    // y in units of 2^m_yScale, chosen so that the curve's largest value over the range is
    // about 1: the factor is rescaled through its logarithm, since factor·2^(2·m_xScale) may
    // lie far beyond the long double.
    m_factor = world.factor == 0 ? 0 : Sign(world.factor);
    m_offset = world.offset == 0 ? 0 : Sign(world.offset);
    long double largest = 0;
    for (const long double x : { m_left, m_right, vertexAt() })
        largest = std::max(largest, std::fabs(curve(x) - m_offset));
    std::optional<long double> log2Largest;
    const long double log2Factor
        = world.factor == 0 ? 0 : Log2Abs(world.factor) + world.factorPower * m_xScale;
    if (world.factor != 0 && largest > 0)
        log2Largest = log2Factor + std::log2(largest);
    if (world.offset != 0)
        log2Largest = std::max(log2Largest.value_or(Log2Abs(world.offset)), Log2Abs(world.offset));
    m_yScale = log2Largest.value_or(0);
    if (world.factor != 0)
        m_factor = Sign(world.factor) * std::exp2(log2Factor - m_yScale);
    if (world.offset != 0)
        m_offset = Sign(world.offset) * std::exp2(Log2Abs(world.offset) - m_yScale);

    long double low = 0, high = 0;
    for (const long double x : { m_left, m_right, vertexAt() }) {
        low = std::min(low, curve(x));
        high = std::max(high, curve(x));
    }
    if (high - low <= 0) {
        low = -1;
        high = 1;
    }
    const long double pad = (high - low) * yMargin;
    m_bottom = low - pad;
    m_top = high + pad;
}

void ParabolaView::placeAxes()
{
    // The x87 keeps every figure here finite; an emulation of it that computes long doubles as
    // doubles (as a memory checker does) may not, and then draws the axis in the middle, no
    // marks and no curve, instead of handing a painter not-a-number coordinates.
    const double xAxis = static_cast<double>(-m_bottom / (m_top - m_bottom));
    m_xAxis = std::isfinite(xAxis) ? xAxis : 0.5;
    if (m_left <= 0 && m_right >= 0)
        m_yAxis = static_cast<double>(-m_left / (m_right - m_left));
}

void ParabolaView::placeMarks(const Parabola& parabola, const std::vector<QString>& rootLabels)
{
    const auto addRoot = [&](long double scaled, const QString& label) {
        const double x = across(scaled);
        if (std::isfinite(x))
            m_roots.push_back({ x, m_xAxis, label });
    };
    switch (m_shape) {
    case Shape::TwoRoots:
        addRoot(m_first, rootLabels.front());
        addRoot(m_second, rootLabels.back());
        break;
    case Shape::DoubleRoot:
    case Shape::Line:
        addRoot(m_first, rootLabels.empty() ? QString() : rootLabels.front());
        break;
    case Shape::NoRoots:
    case Shape::Constant:
        break;
    }
    const double x = across(vertexAt());
    const double height = static_cast<double>((curve(vertexAt()) - m_bottom) / (m_top - m_bottom));
    if (Finite(parabola.a) != 0 && std::isfinite(x) && std::isfinite(height))
        m_vertex = GraphMark { x, height, QString::fromStdString(parabola.vertexLabel) };
}

long double ParabolaView::curve(long double x) const
{
    if (m_function)
        return functionAt(x);
    switch (m_shape) {
    case Shape::TwoRoots:
        return m_factor * ((x - m_first) * (x - m_second)) + m_offset;
    case Shape::DoubleRoot:
    case Shape::NoRoots:
        return m_factor * ((x - m_first) * (x - m_first)) + m_offset;
    case Shape::Line:
        return m_factor * (x - m_first) + m_offset;
    case Shape::Constant:
        break;
    }
    return m_offset;
}

long double ParabolaView::vertexAt() const
{
    return m_shape == Shape::TwoRoots ? m_first / 2 + m_second / 2 : m_first;
}

double ParabolaView::across(long double x) const
{
    return static_cast<double>((x - m_left) / (m_right - m_left));
}

double ParabolaView::curveAt(double x) const
{
    const long double at = m_left + x * (m_right - m_left);
    const long double height = (curve(at) - m_bottom) / (m_top - m_bottom);
    return std::isnan(height) ? 3.0 : static_cast<double>(std::clamp(height, -2.0L, 3.0L));
}

void ParabolaView::fitFunction(const Parabola& parabola, const std::vector<long double>& roots,
    const std::vector<QString>& rootLabels)
{
    m_function = true;
    for (const long double value : parabola.numerator)
        m_numerator.push_back(Finite(value));
    for (const long double value : parabola.denominator)
        m_denominator.push_back(Finite(value));
    std::vector<long double> interesting = roots;
    for (const GraphHole& hole : parabola.holes) {
        interesting.push_back(Finite(hole.x));
        if (!hole.y)
            m_poleValues.push_back(Finite(hole.x));
    }
    std::sort(m_poleValues.begin(), m_poleValues.end());
    const std::vector<long double> turns = extrema(interesting);
    interesting.insert(interesting.end(), turns.begin(), turns.end());

    // The interesting points as the roots of a parabola are framed: in the middle, with a margin.
    const auto [lowest, highest] = std::minmax_element(interesting.begin(), interesting.end());
    const long double low = interesting.empty() ? 0 : *lowest;
    const long double high = interesting.empty() ? 0 : *highest;
    const long double centre = low / 2 + high / 2;
    const long double half = std::max(
        high > low ? (high / 2 - low / 2) * rootsMargin : 1.5L * std::max(std::fabs(centre), 1.0L),
        std::ldexp(std::fabs(centre), narrowestRange));
    m_left = centre - half;
    m_right = centre + half;

    // The heights at the turns and the holes, and any a branch needs to be seen.
    std::vector<long double> heights;
    for (const long double x : turns)
        heights.push_back(functionAt(x));
    for (const GraphHole& hole : parabola.holes) {
        if (hole.y)
            heights.push_back(Finite(*hole.y));
    }
    fitFunctionHeights(heights);

    // Every branch between and beyond the poles shows a part of itself: one beyond the outer
    // poles gets room, then one still hidden above or below the range gets height.
    constexpr int attempts = 12;
    for (int attempt = 0; attempt < attempts && !m_poleValues.empty(); ++attempt) {
        const std::optional<Branch> hidden = hiddenBranch();
        if (!hidden)
            break;
        const long double width = m_right - m_left;
        if (hidden->outer && attempt < attempts / 2) {
            if (hidden->right <= m_poleValues.front())
                m_left -= width / 4;
            else
                m_right += width / 4;
        } else if (hidden->below) {
            // Its highest value a quarter of the height up from the bottom.
            const long double top = m_top - (m_top - m_bottom) * yMargin / (1 + 2 * yMargin);
            heights.push_back(std::min(hidden->nearest, top) * 4 / 3 - top / 3);
        } else {
            const long double bottom = m_bottom + (m_top - m_bottom) * yMargin / (1 + 2 * yMargin);
            heights.push_back(std::max(hidden->nearest, bottom) * 4 / 3 - bottom / 3);
        }
        fitFunctionHeights(heights);
    }
    placeAxes();

    for (std::size_t i = 0; i < roots.size(); ++i)
        m_roots.push_back({ across(roots[i]), m_xAxis, rootLabels[i] });
    for (const GraphHole& hole : parabola.holes) {
        const double x = across(Finite(hole.x));
        const double y = hole.y
            ? static_cast<double>((Finite(*hole.y) - m_bottom) / (m_top - m_bottom))
            : m_xAxis;
        m_holes.push_back({ x, y, QString::fromStdString(hole.label) });
        if (!hole.y)
            m_poles.push_back(x);
    }
}

void ParabolaView::fitFunctionHeights(const std::vector<long double>& heights)
{
    // The given heights; where the curve runs off, about three times its usual height away
    // from the poles, so that neither hides the other.
    long double bottom = 0, top = 0;
    const auto include = [&](long double y) {
        if (std::isfinite(y)) {
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    };
    for (const long double y : heights)
        include(y);
    if (!m_poleValues.empty()) {
        constexpr int samples = 400;
        std::vector<long double> sizes;
        for (int i = 0; i <= samples; ++i) {
            const long double x = m_left + (m_right - m_left) * i / samples;
            const long double y = functionAt(x);
            if (!nearPole(x) && std::isfinite(y))
                sizes.push_back(std::fabs(y));
        }
        if (!sizes.empty()) {
            const auto middle = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
            std::nth_element(sizes.begin(), middle, sizes.end());
            include(-3 * *middle);
            include(3 * *middle);
        }
    }
    if (!(top > bottom)) {
        include(functionAt(m_left));
        include(functionAt(m_right));
    }
    if (!(top > bottom)) {
        bottom = -1;
        top = 1;
    }
    const long double pad = (top - bottom) * yMargin;
    m_bottom = bottom - pad;
    m_top = top + pad;
}

bool ParabolaView::nearPole(long double x) const
{
    // Closer to a pole than this share of the width, the curve is only running off.
    constexpr long double poleClearance = 0.03L;
    return std::any_of(m_poleValues.begin(), m_poleValues.end(),
        [&](long double pole) { return std::fabs(x - pole) < poleClearance * (m_right - m_left); });
}

std::optional<ParabolaView::Branch> ParabolaView::hiddenBranch() const
{
    // A branch beyond the outer poles takes this share of the width at least; any branch is
    // seen when this share of its width or of the plot's height shows it.
    constexpr long double outerRoom = 0.15L;
    constexpr long double seenWidth = 0.5L;
    constexpr long double seenHeight = 0.2L;
    constexpr int samples = 200;
    const long double width = m_right - m_left;
    std::vector<long double> ends = { m_left };
    for (const long double pole : m_poleValues) {
        if (pole > m_left && pole < m_right)
            ends.push_back(pole);
    }
    ends.push_back(m_right);
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
        Branch branch { ends[i], ends[i + 1], i == 0 || i + 2 == ends.size() };
        if (branch.right - branch.left <= 0)
            continue;
        if (branch.outer && branch.right - branch.left < outerRoom * width)
            return branch;
        int seen = 0, below = 0, above = 0;
        long double low = m_top, high = m_bottom;
        long double highest = -std::numeric_limits<long double>::infinity();
        long double lowest = std::numeric_limits<long double>::infinity();
        for (int k = 1; k < samples; ++k) {
            const long double x = branch.left + (branch.right - branch.left) * k / samples;
            const long double y = functionAt(x);
            if (!std::isfinite(y))
                continue;
            highest = std::max(highest, y);
            lowest = std::min(lowest, y);
            if (y < m_bottom) {
                ++below;
            } else if (y > m_top) {
                ++above;
            } else {
                ++seen;
                low = std::min(low, y);
                high = std::max(high, y);
            }
        }
        const bool wide = seen >= seenWidth * (samples - 1);
        const bool tall = seen > 0 && high - low >= seenHeight * (m_top - m_bottom);
        if (wide || tall || seen + below + above == 0)
            continue;
        branch.below = below >= above;
        branch.nearest = branch.below ? highest : lowest;
        return branch;
    }
    return std::nullopt;
}

long double ParabolaView::functionAt(long double x) const
{
    return ValueAt(m_numerator, x) / ValueAt(m_denominator, x);
}

std::vector<long double> ParabolaView::extrema(const std::vector<long double>& interesting) const
{
    // The curve turns where N'·D − N·D' changes its sign.
    const auto derivative = [](const std::vector<long double>& p) {
        std::vector<long double> result;
        for (std::size_t k = 1; k < p.size(); ++k)
            result.push_back(p[k] * static_cast<long double>(k));
        return result;
    };
    const auto product = [](const std::vector<long double>& p, const std::vector<long double>& q) {
        std::vector<long double> result(p.size() + q.size(), 0);
        for (std::size_t i = 0; i < p.size(); ++i) {
            for (std::size_t j = 0; j < q.size(); ++j)
                result[i + j] += p[i] * q[j];
        }
        return result;
    };
    std::vector<long double> slope = product(derivative(m_numerator), m_denominator);
    const std::vector<long double> other = product(m_numerator, derivative(m_denominator));
    slope.resize(std::max(slope.size(), other.size()), 0);
    for (std::size_t k = 0; k < other.size(); ++k)
        slope[k] -= other[k];
    while (!slope.empty() && slope.back() == 0)
        slope.pop_back();
    if (slope.size() < 2)
        return {};
    const auto slopeAt = [&](long double x) { return ValueAt(slope, x); };

    // Every real root of the slope lies within its Cauchy bound; a finer grid covers the window
    // of the roots and the holes, where turns close together matter most.
    long double bound = 0;
    for (std::size_t k = 0; k + 1 < slope.size(); ++k)
        bound = std::max(bound, std::fabs(slope[k] / slope.back()));
    bound = Finite(bound + 1);
    std::vector<long double> grid;
    constexpr int steps = 2000;
    for (int i = 0; i <= steps; ++i)
        grid.push_back(-bound + 2 * bound * i / steps);
    if (!interesting.empty()) {
        const auto [low, high] = std::minmax_element(interesting.begin(), interesting.end());
        const long double reach = std::max(*high - *low, std::max(std::fabs(*low), 1.0L));
        for (int i = 0; i <= steps; ++i)
            grid.push_back(*low - reach + (*high - *low + 2 * reach) * i / steps);
    }
    std::sort(grid.begin(), grid.end());

    // A grid point may be a turn itself, as 0 is for x⁴ − 5x² + 4.
    std::vector<long double> turns;
    for (std::size_t i = 0; i + 1 < grid.size(); ++i) {
        long double left = grid[i], right = grid[i + 1];
        if (slopeAt(left) != 0) {
            if (!(slopeAt(left) * slopeAt(right) < 0))
                continue;
            const bool rising = slopeAt(right) > 0;
            for (int k = 0; k < 80; ++k) {
                const long double middle = left / 2 + right / 2;
                if (middle <= left || middle >= right)
                    break;
                ((slopeAt(middle) > 0) == rising ? right : left) = middle;
            }
        } else {
            right = left;
        }
        const long double turn = left / 2 + right / 2;
        const bool atPole
            = std::any_of(m_poleValues.begin(), m_poleValues.end(), [&](long double pole) {
                  return std::fabs(turn - pole) <= 1E-9L * std::max(std::fabs(pole), 1.0L);
              });
        if (!atPole && std::isfinite(functionAt(turn))
            && (turns.empty() || turn - turns.back() > 1E-12L * std::max(std::fabs(turn), 1.0L)))
            turns.push_back(turn);
    }
    return turns;
}

bool ParabolaView::risesAt(double x) const
{
    const long double at = m_left + x * (m_right - m_left);
    const long double step = (m_right - m_left) * 1E-3L;
    return curve(at + step) > curve(at - step);
}

void ParabolaView::retick(int xTicks, int yTicks)
{
    m_xTickList = Ticks(m_left, m_right, m_xScale, xTicks, m_separator);
    m_yTickList = Ticks(m_bottom, m_top, m_yScale, yTicks, m_separator);
}

} // namespace quadratic
