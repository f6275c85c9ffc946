#include "parabola_graph.h"

#include "parabola_view.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace quadratic {

using namespace Qt::StringLiterals;

namespace {

    // Room around the plot for the labels of the marks at its top and bottom edges.
    constexpr qreal verticalInset = 28;
    constexpr qreal horizontalInset = 12;
    constexpr qreal markRadius = 5;
    // Larger than the root marks, so that a double root shows both.
    constexpr qreal vertexRadius = 8;
    // The widest spacing the ticks aim at, in pixels; fewer are drawn when labels are wider.
    constexpr qreal xTickSpacing = 64;
    constexpr qreal yTickSpacing = 48;

    long double Saturated(long double value)
    {
        constexpr long double largest = std::numeric_limits<long double>::max();
        return std::isnan(value) ? 0 : std::clamp(value, -largest, largest);
    }

    // A coordinate of a one-pixel line moved to where the line covers whole device pixels:
    // their middle when the line is an odd number of them wide, their edge otherwise.
    qreal Crisp(qreal coordinate, qreal devicePixelRatio)
    {
        const qreal device = coordinate * devicePixelRatio;
        const bool odd = static_cast<int>(std::round(devicePixelRatio)) % 2 == 1;
        return (odd ? std::floor(device) + 0.5 : std::round(device)) / devicePixelRatio;
    }

    // A label of `size` beside a mark of `radius` at `anchor`, moved inside `bounds` where it
    // would stick out.
    QRectF LabelRect(const QSizeF& size, const QPointF& anchor, qreal radius, Qt::Alignment side,
        const QRectF& bounds)
    {
        QRectF rect(QPointF(), size);
        rect.moveCenter(anchor);
        if (side & Qt::AlignTop)
            rect.moveBottom(anchor.y() - radius - 2);
        if (side & Qt::AlignBottom)
            rect.moveTop(anchor.y() + radius + 2);
        if (side & Qt::AlignLeft)
            rect.moveRight(anchor.x() - radius - 2);
        if (side & Qt::AlignRight)
            rect.moveLeft(anchor.x() + radius + 2);
        rect.moveLeft(std::clamp(rect.left(), bounds.left(), bounds.right() - rect.width()));
        rect.moveTop(std::clamp(rect.top(), bounds.top(), bounds.bottom() - rect.height()));
        return rect;
    }

} // namespace

QString GraphDescription(const Parabola& parabola, const QString& separator)
{
    const auto number = [&](long double value) { return GraphNumber(value, 6, separator); };
    QStringList roots;
    for (const long double root : parabola.roots)
        roots << number(root);
    const QString rootsText = roots.isEmpty() ? u"действительных корней нет"_s
        : roots.size() == 1                   ? u"корень "_s + roots.front()
                                              : u"корни "_s + roots.join(u" и "_s);
    const long double a = Saturated(parabola.a);
    const long double b = Saturated(parabola.b);
    const long double c = Saturated(parabola.c);
    if (a != 0) {
        const long double x = parabola.vertexX.value_or(Saturated(-(b / 2) / a));
        const long double y = parabola.vertexY.value_or(Saturated(c - (b / 2) * (b / 2) / a));
        return u"Парабола с вершиной ("_s + number(x) + u"; "_s + number(y) + u"), "_s + rootsText;
    }
    if (b != 0)
        return u"Прямая, "_s
            + (roots.isEmpty() ? u"корень "_s + number(Saturated(-c / b)) : rootsText);
    return c != 0 ? u"Прямая, корней нет"_s : u"Прямая y = 0, корень — любое число"_s;
}

TParabolaGraph::TParabolaGraph(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(u"График"_s);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

TParabolaGraph::~TParabolaGraph() = default;

void TParabolaGraph::setParabola(const std::optional<Parabola>& parabola, const QString& separator)
{
    m_parabola = parabola;
    m_separator = separator;
    setAccessibleDescription(parabola ? GraphDescription(*parabola, separator) : QString());
    update();
}

QSize TParabolaGraph::sizeHint() const { return { 480, 320 }; }

QSize TParabolaGraph::minimumSizeHint() const { return { 240, 160 }; }

void TParabolaGraph::paintEvent(QPaintEvent*)
{
    if (!m_parabola)
        return;
    const QRectF plot
        = QRectF(rect()).adjusted(horizontalInset, verticalInset, -horizontalInset, -verticalInset);
    if (plot.width() < 8 || plot.height() < 8)
        return;
    const auto count = [](qreal length, qreal spacing) {
        return std::max(2, static_cast<int>(length / spacing));
    };
    int xTicks = count(plot.width(), xTickSpacing);
    int yTicks = count(plot.height(), yTickSpacing);
    ParabolaView view(*m_parabola, m_separator, xTicks, yTicks);
    // Long labels, such as 1,00000001E300, take fewer ticks.
    const QFontMetricsF metrics(font());
    const auto widest = [&] {
        qreal width = 0;
        for (const GraphTick& tick : view.xTicks())
            width = std::max(width, metrics.horizontalAdvance(tick.label));
        return width;
    };
    while (xTicks > 2 && widest() + 16 > plot.width() / xTicks)
        view.retick(--xTicks, yTicks);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintGraph(painter, view, plot);
}

void TParabolaGraph::paintGraph(QPainter& painter, ParabolaView& view, const QRectF& plot) const
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    const auto at = [&](double x, double y) {
        return QPointF(plot.left() + x * plot.width(), plot.bottom() - y * plot.height());
    };
    const auto crispAt = [&](double x, double y) {
        const QPointF point = at(x, y);
        return QPointF(Crisp(point.x(), ratio), Crisp(point.y(), ratio));
    };
    const QFontMetricsF metrics(font());
    const QColor textColor = palette().color(QPalette::Text);
    const QPointF origin = crispAt(view.yAxis().value_or(0), view.xAxis());
    const QRectF bounds = rect();

    // The grid and the axes. The x axis is y = 0, always in the range; the y axis, x = 0, is
    // drawn at the left edge when the range lies away from zero.
    painter.setPen(QPen(palette().color(QPalette::Midlight), 1));
    for (const GraphTick& tick : view.xTicks())
        painter.drawLine(crispAt(tick.position, 0), crispAt(tick.position, 1));
    for (const GraphTick& tick : view.yTicks())
        painter.drawLine(crispAt(0, tick.position), crispAt(1, tick.position));
    painter.setPen(QPen(QColor(axisColor), 1));
    painter.drawLine(QPointF(plot.left(), origin.y()), QPointF(plot.right(), origin.y()));
    painter.drawLine(QPointF(origin.x(), plot.top()), QPointF(origin.x(), plot.bottom()));

    // The marks are rings, so that the curve shows through their middle. Their labels go where
    // the curve is not: the vertex's outside the bend, the roots' inside it (between them and
    // away from the axis) or below the axis for a double root; a line's on its upper left.
    struct Placed {
        QPointF point;
        qreal radius;
        QRgb color;
        QRectF label;
        QString text;
    };
    std::vector<Placed> marks;
    const bool minimum
        = view.vertex() ? view.curveAt(0) > view.vertex()->y : view.curveAt(1) > view.curveAt(0);
    const Qt::Alignment outside = minimum ? Qt::AlignBottom : Qt::AlignTop;
    const Qt::Alignment inside = minimum ? Qt::AlignTop : Qt::AlignBottom;
    const auto place = [&](const GraphMark& mark, QRgb color, qreal radius, Qt::Alignment side) {
        const QPointF point = at(mark.x, mark.y);
        const QSizeF size(metrics.horizontalAdvance(mark.label), metrics.height());
        marks.push_back(
            { point, radius, color, LabelRect(size, point, radius, side, bounds), mark.label });
    };
    const auto& roots = view.roots();
    if (roots.size() == 2) {
        place(roots[0], rootColor, markRadius, inside | Qt::AlignRight);
        place(roots[1], rootColor, markRadius, inside | Qt::AlignLeft);
    } else if (roots.size() == 1) {
        place(roots[0], rootColor, markRadius,
            view.vertex() ? outside | Qt::AlignLeft : Qt::AlignTop | Qt::AlignLeft);
    }
    if (view.vertex())
        place(*view.vertex(), vertexColor, vertexRadius,
            roots.size() == 1 ? outside | Qt::AlignRight : outside);

    // Tick labels sit below the x axis and right of the y axis, on the other side where the
    // axis runs along the widget's edge; one that a mark or its label covers is left out.
    const auto free = [&](const QRectF& label) {
        return std::none_of(marks.begin(), marks.end(), [&](const Placed& mark) {
            const QRectF ring(mark.point - QPointF(mark.radius, mark.radius),
                QSizeF(2 * mark.radius, 2 * mark.radius));
            return label.intersects(mark.label) || label.intersects(ring);
        });
    };
    const bool xLabelsAbove = origin.y() + metrics.height() + 6 > bounds.bottom();
    QRectF lastXLabel;
    for (const GraphTick& tick : view.xTicks()) {
        const QPointF point(crispAt(tick.position, 0).x(), origin.y());
        painter.setPen(QColor(axisColor));
        painter.drawLine(point - QPointF(0, 3), point + QPointF(0, 3));
        QRectF label(QPointF(), QSizeF(metrics.horizontalAdvance(tick.label), metrics.height()));
        label.moveCenter(point);
        label.moveTop(xLabelsAbove ? point.y() - 4 - label.height() : point.y() + 4);
        // The labels at the ends are kept inside the widget, unless that puts them on another.
        label.moveLeft(std::clamp(label.left(), bounds.left(), bounds.right() - label.width()));
        if (!free(label) || label.intersects(lastXLabel))
            continue;
        painter.setPen(textColor);
        painter.drawText(label, Qt::AlignCenter, tick.label);
        lastXLabel = label;
    }
    for (const GraphTick& tick : view.yTicks()) {
        const QPointF point(origin.x(), crispAt(0, tick.position).y());
        painter.setPen(QColor(axisColor));
        painter.drawLine(point - QPointF(3, 0), point + QPointF(3, 0));
        if (std::abs(point.y() - origin.y()) < 2)
            continue; // the zero of both axes is written once, on the x axis
        const qreal width = metrics.horizontalAdvance(tick.label);
        QRectF label(QPointF(), QSizeF(width, metrics.height()));
        label.moveCenter(point);
        const bool left = point.x() + 6 + width > bounds.right();
        label.moveLeft(left ? point.x() - 6 - width : point.x() + 6);
        label.moveTop(std::clamp(label.top(), bounds.top(), bounds.bottom() - label.height()));
        if (!free(label))
            continue;
        painter.setPen(textColor);
        painter.drawText(label, Qt::AlignCenter, tick.label);
    }

    // The curve, one point per device pixel across the plot.
    const int samples = std::max(2, static_cast<int>(plot.width() * ratio));
    QPolygonF curve;
    curve.reserve(samples + 1);
    for (int i = 0; i <= samples; ++i) {
        const double x = static_cast<double>(i) / samples;
        curve << at(x, view.curveAt(x));
    }
    painter.save();
    painter.setClipRect(plot);
    painter.setPen(QPen(QColor(curveColor), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(curve);
    painter.restore();

    painter.setBrush(Qt::NoBrush);
    for (const Placed& mark : marks) {
        painter.setPen(QPen(QColor(mark.color), 2));
        painter.drawEllipse(mark.point, mark.radius, mark.radius);
        painter.setPen(textColor);
        painter.drawText(mark.label, Qt::AlignCenter, mark.text);
    }
}

} // namespace quadratic
