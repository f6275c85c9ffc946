#include "parabola_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace quadratic {

using namespace Qt::StringLiterals;

namespace {

    const QString minus = u"\u2212"_s;

    // The digits of a decimal value, its sign and the power of ten of its first digit, written
    // in full when that power lies from -4 to below `fixedUpTo`, in scientific notation otherwise.
    QString DecimalText(
        std::string digits, int lead, bool negative, int fixedUpTo, const QString& separator)
    {
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
        if (digits == "0")
            return u"0"_s;
        const int count = static_cast<int>(digits.size());
        QString text;
        if (lead >= -4 && lead < fixedUpTo) {
            if (lead < 0)
                text = u"0"_s + separator + QString(-lead - 1, u'0')
                    + QString::fromStdString(digits);
            else if (count <= lead + 1)
                text = QString::fromStdString(digits) + QString(lead + 1 - count, u'0');
            else
                text = QString::fromStdString(digits.substr(0, lead + 1)) + separator
                    + QString::fromStdString(digits.substr(lead + 1));
        } else {
            text = QString(QChar::fromLatin1(digits[0]));
            if (count > 1)
                text += separator + QString::fromStdString(digits.substr(1));
            text += u"E"_s + (lead < 0 ? minus : QString()) + QString::number(std::abs(lead));
        }
        return negative ? minus + text : text;
    }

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

    const long double log2Ten = std::log2(10.0L);

    // 1.5 and 1.4 times the natural half-width leave a margin around the roots and the vertex.
    const long double log2Margin = std::log2(1.5L);
    constexpr long double rootsMargin = 1.4L;
    // The narrowest range, relative to its centre, whose ticks still differ in 64-bit integers.
    constexpr int narrowestRange = -40;
    // Where y reaches 12% of the range beyond the curve's highest and lowest point.
    constexpr long double yMargin = 0.12L;

    std::vector<GraphTick> Ticks(long double low, long double high, long double log2Unit, int count,
        const QString& separator)
    {
        const long double span = high - low;
        if (!(span > 0) || count < 2)
            return {};
        const long double log10Step
            = (std::log2(span) + log2Unit - std::log2(static_cast<long double>(count))) / log2Ten;
        int power = static_cast<int>(std::floor(log10Step));
        const long double fraction = std::exp2((log10Step - power) * log2Ten);
        // The nearest of 1, 2, 5 and 10 on a logarithmic scale: √2, √10 and √50 lie between.
        int mantissa = fraction < 1.4142L ? 1
            : fraction < 3.1623L          ? 2
            : fraction < 7.0711L          ? 5
                                          : 10;
        if (mantissa == 10) {
            mantissa = 1;
            ++power;
        }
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
    const std::string digits = std::to_string(magnitude);
    const int lead = static_cast<int>(digits.size()) - 1 + exponent;
    return DecimalText(digits, lead, mantissa < 0, 7, separator);
}

QString GraphNumber(long double value, int digits, const QString& separator)
{
    if (value == 0 || std::isnan(value))
        return u"0"_s;
    // "%.*Le" writes d.ddd...e±N: the digits rounded to `digits` and the power of the first.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", digits - 1, Finite(value));
    const std::string text = buffer;
    const std::size_t exponentAt = text.find('e');
    std::string mantissa;
    for (std::size_t i = 0; i < exponentAt; ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            mantissa += text[i];
    }
    const int lead = std::stoi(text.substr(exponentAt + 1));
    return DecimalText(mantissa, lead, value < 0, digits, separator);
}

ParabolaView::ParabolaView(
    const Parabola& parabola, const QString& separator, int xTicks, int yTicks)
    : m_separator(separator)
{
    const long double a = Finite(parabola.a);
    const long double b = Finite(parabola.b);
    const long double c = Finite(parabola.c);
    std::vector<long double> roots;
    for (const long double root : parabola.roots)
        roots.push_back(Finite(root));
    std::sort(roots.begin(), roots.end());

    // The curve in world units, y = factor·g(x) + offset, and the range it needs: its centre
    // and the logarithm of its half-width, so that a range wider than the long double reaches
    // is still described.
    long double first = 0, second = 0, factor = 0, offset = 0, centre = 0, log2HalfWidth = 0;
    int factorPower = 0;
    std::optional<long double> vertexX, vertexY;
    if (a != 0) {
        factor = a;
        factorPower = 2;
        // Halved first: the difference and the sum of two long doubles may overflow. Two roots
        // that far down the subnormal range are one root as far as the picture goes.
        const long double half = roots.empty() ? 0 : roots.back() / 2 - roots.front() / 2;
        if (half > 0) {
            m_shape = Shape::TwoRoots;
            first = roots.front();
            second = roots.back();
            centre = first / 2 + second / 2;
            log2HalfWidth = std::log2(half) + std::log2(rootsMargin);
            vertexY = -a * half * half;
        } else if (!roots.empty()) {
            m_shape = Shape::DoubleRoot;
            first = roots.front();
            centre = first;
            log2HalfWidth = log2Margin + (first != 0 ? Log2Abs(first) : 0);
            vertexY = 0;
        } else {
            m_shape = Shape::NoRoots;
            first = Finite(parabola.vertexX.value_or(-(b / 2) / a));
            offset = Finite(parabola.vertexY.value_or(c - (b / 2) * (b / 2) / a));
            centre = first;
            // Where the curve is twice as far from the axis as the vertex, and a margin.
            log2HalfWidth = log2Margin + (offset != 0 ? (Log2Abs(offset) - Log2Abs(a)) / 2 : 0);
            vertexY = offset;
        }
        vertexX = centre;
    } else if (b != 0) {
        m_shape = Shape::Line;
        first = roots.empty() ? Finite(-c / b) : roots.front();
        factor = b;
        factorPower = 1;
        centre = first;
        log2HalfWidth = log2Margin + (first != 0 ? Log2Abs(first) : 0);
    } else {
        m_shape = Shape::Constant;
        offset = c;
    }
    if (a != 0) {
        vertexX = Finite(parabola.vertexX.value_or(*vertexX));
        vertexY = Finite(parabola.vertexY.value_or(Finite(*vertexY)));
    }

    // x in units of 2^m_xScale: the range then lies within -2..2.
    m_xScale = static_cast<int>(std::floor(log2HalfWidth)) + 1;
    if (centre != 0)
        m_xScale = std::max(m_xScale, std::ilogb(centre) + 1);
    const long double scaledCentre = std::ldexp(centre, -m_xScale);
    const long double halfWidth = std::max(std::exp2(log2HalfWidth - m_xScale),
        std::ldexp(std::max(std::fabs(scaledCentre), 0.5L), narrowestRange));
    m_left = scaledCentre - halfWidth;
    m_right = scaledCentre + halfWidth;
    m_first = std::ldexp(first, -m_xScale);
    m_second = std::ldexp(second, -m_xScale);

    // y in units of 2^m_yScale, chosen so that the curve's largest value over the range is
    // about 1: the factor is rescaled through its logarithm, since factor·2^(2·m_xScale) may
    // lie far beyond the long double.
    m_factor = factor == 0 ? 0 : Sign(factor);
    m_offset = offset == 0 ? 0 : Sign(offset);
    const long double vertexAt = m_shape == Shape::TwoRoots ? m_first / 2 + m_second / 2 : m_first;
    long double largest = 0;
    for (const long double x : { m_left, m_right, vertexAt })
        largest = std::max(largest, std::fabs(curve(x) - m_offset));
    std::optional<long double> log2Largest;
    const long double log2Factor = factor == 0 ? 0 : Log2Abs(factor) + factorPower * m_xScale;
    if (factor != 0 && largest > 0)
        log2Largest = log2Factor + std::log2(largest);
    if (offset != 0)
        log2Largest = std::max(log2Largest.value_or(Log2Abs(offset)), Log2Abs(offset));
    m_yScale = log2Largest.value_or(0);
    if (factor != 0)
        m_factor = Sign(factor) * std::exp2(log2Factor - m_yScale);
    if (offset != 0)
        m_offset = Sign(offset) * std::exp2(Log2Abs(offset) - m_yScale);

    long double low = 0, high = 0;
    for (const long double x : { m_left, m_right, vertexAt }) {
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

    // The x87 keeps every figure here finite; an emulation of it that computes long doubles as
    // doubles (as a memory checker does) may not, and then draws the axis in the middle, no
    // marks and no curve, instead of handing a painter not-a-number coordinates.
    const double xAxis = static_cast<double>(-m_bottom / (m_top - m_bottom));
    m_xAxis = std::isfinite(xAxis) ? xAxis : 0.5;
    if (m_left <= 0 && m_right >= 0)
        m_yAxis = static_cast<double>(-m_left / (m_right - m_left));

    // The marks' labels are written to the place of a ten-thousandth of the plot's width or
    // height: short where the values are (8,14 and 0,86 for x^2-9x+7=0), whole where a vertex
    // is one (6,125 for -2x^2+3x+5=0, not 6,12), apart where the points are (1000000 and
    // 1000001), and with one digit at least, as is 1E-300 beside 1E600.
    const auto lastDigit = [&](long double low, long double high, long double log2Unit) {
        return std::floor((std::log2(high - low) + log2Unit) / log2Ten) - 4;
    };
    const long double xLastDigit = lastDigit(m_left, m_right, m_xScale);
    const long double yLastDigit = lastDigit(m_bottom, m_top, m_yScale);
    const auto label = [&](long double value, long double last) {
        const long double first = value == 0 ? 0 : std::floor(std::log10(std::fabs(value)));
        const int digits = static_cast<int>(std::clamp(first - last + 1, 1.0L, 18.0L));
        return GraphNumber(value, digits, separator);
    };
    const auto across
        = [this](long double x) { return static_cast<double>((x - m_left) / (m_right - m_left)); };
    const auto addRoot = [&](long double scaled, long double value) {
        const double x = across(scaled);
        if (std::isfinite(x))
            m_roots.push_back({ x, m_xAxis, label(value, xLastDigit) });
    };
    switch (m_shape) {
    case Shape::TwoRoots:
        addRoot(m_first, first);
        addRoot(m_second, second);
        break;
    case Shape::DoubleRoot:
    case Shape::Line:
        addRoot(m_first, first);
        break;
    case Shape::NoRoots:
    case Shape::Constant:
        break;
    }
    const double height = static_cast<double>((curve(vertexAt) - m_bottom) / (m_top - m_bottom));
    if (vertexX && std::isfinite(across(vertexAt)) && std::isfinite(height)) {
        m_vertex = GraphMark { across(vertexAt), height,
            u"("_s + label(*vertexX, xLastDigit) + u"; "_s + label(*vertexY, yLastDigit) + u")"_s };
    }
    retick(xTicks, yTicks);
}

long double ParabolaView::curve(long double x) const
{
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

double ParabolaView::curveAt(double x) const
{
    const long double at = m_left + x * (m_right - m_left);
    const long double height = (curve(at) - m_bottom) / (m_top - m_bottom);
    return std::isnan(height) ? 3.0 : static_cast<double>(std::clamp(height, -2.0L, 3.0L));
}

void ParabolaView::retick(int xTicks, int yTicks)
{
    m_xTickList = Ticks(m_left, m_right, m_xScale, xTicks, m_separator);
    m_yTickList = Ticks(m_bottom, m_top, m_yScale, yTicks, m_separator);
}

} // namespace quadratic
