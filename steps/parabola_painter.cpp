#include "parabola_painter.h"

#include "parabola_view.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace quadratic {

using namespace Qt::StringLiterals;

namespace {

    // Room around the plot for the labels of the marks at its top and bottom edges, and on the
    // right for the arrow of the x axis and its letter.
    constexpr qreal verticalInset = 28;
    constexpr qreal leftInset = 12;
    constexpr qreal rightInset = 24;
    constexpr qreal markRadius = 5;
    // Larger than the root marks, so that a double root shows both.
    constexpr qreal vertexRadius = 8;
    // How far the axes run on past the plot, to their arrows' tips, and the arrows' size.
    constexpr qreal axisOverrun = 14;
    constexpr qreal arrowLength = 8;
    constexpr qreal arrowHalfWidth = 3.5;
    // The widest spacing the ticks aim at; fewer are drawn when labels are wider.
    constexpr qreal xTickSpacing = 64;
    constexpr qreal yTickSpacing = 48;
    // Space kept clear around a root mark, so that no tick label sits under it.
    constexpr qreal markClearance = 4;

    // Device pixels per unit of the painter: the screen's ratio, times the painter's scale
    // when it draws a page.
    qreal PixelsPerUnit(const QPainter& painter)
    {
        return painter.device()->devicePixelRatioF()
            * std::sqrt(std::abs(painter.worldTransform().determinant()));
    }

    // A coordinate of a one-pixel line moved to where the line covers whole device pixels:
    // their middle when the line is an odd number of them wide, their edge otherwise.
    qreal Crisp(qreal coordinate, qreal pixelsPerUnit)
    {
        const qreal device = coordinate * pixelsPerUnit;
        const bool odd = static_cast<int>(std::round(pixelsPerUnit)) % 2 == 1;
        return (odd ? std::floor(device) + 0.5 : std::round(device)) / pixelsPerUnit;
    }

    // `rect` moved inside `bounds` where it would stick out.
    QRectF Within(QRectF rect, const QRectF& bounds)
    {
        rect.moveLeft(std::clamp(rect.left(), bounds.left(), bounds.right() - rect.width()));
        rect.moveTop(std::clamp(rect.top(), bounds.top(), bounds.bottom() - rect.height()));
        return rect;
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
        return Within(rect, bounds);
    }

    // One drawing of the graph, in the order a reader takes it in: what it is a graph of, the
    // axes and their scales, then the curve and its points.
    class ParabolaPicture {
    public:
        ParabolaPicture(QPainter& painter, const QRectF& bounds, const Parabola& parabola,
            const QString& caption, const QString& separator, const GraphStyle& style);

        void paint()
        {
            if (m_plot.width() < 8 || m_plot.height() < 8)
                return;
            paintCaption();
            paintGrid();
            paintAxes();
            paintAxisLetters();
            placeMarks();
            paintXTickLabels();
            paintYTickLabels();
            paintCurve();
            paintMarks();
        }

    private:
        struct PlacedMark {
            QPointF point;
            qreal radius;
            QRgb color;
            QRectF label;
            QString text;
            bool open = false;
        };

        void fitTicks();
        void paintCaption();
        void paintGrid();
        void paintAxes();
        void paintArrow(const QPointF& tip, const QPointF& direction);
        void paintAxisLetters();
        void placeMarks();
        void placeFunctionMarks();
        void placeMark(
            const GraphMark& mark, QRgb color, qreal radius, Qt::Alignment side, bool open = false);
        void paintXTickLabels();
        void paintYTickLabels();
        void paintCurve();
        void paintMarks();

        QPointF at(double x, double y) const
        {
            return { m_plot.left() + x * m_plot.width(), m_plot.bottom() - y * m_plot.height() };
        }
        QPointF crispAt(double x, double y) const
        {
            const QPointF point = at(x, y);
            return { Crisp(point.x(), m_pixels), Crisp(point.y(), m_pixels) };
        }
        QRectF textRect(const QString& text) const
        {
            return { QPointF(), QSizeF(m_metrics.horizontalAdvance(text), m_metrics.height()) };
        }
        // Whether a tick label there leaves every mark, its label and the axes' letters clear.
        bool isFree(const QRectF& label) const;
        void drawText(const QRectF& rect, const QString& text);

        QPainter& m_painter;
        const QString& m_caption;
        const GraphStyle& m_style;
        const QFontMetricsF m_metrics;
        const qreal m_pixels;
        QRectF m_bounds; // the whole graph
        QRectF m_labelBounds; // the graph below its caption
        QRectF m_plot; // where the range of the view lies
        ParabolaView m_view;
        const bool m_function; // a fraction or a higher power of x, not a parabola or a line
        QPointF m_origin; // where the axes cross
        std::vector<PlacedMark> m_marks;
        std::vector<QRectF> m_letters;
    };

    ParabolaPicture::ParabolaPicture(QPainter& painter, const QRectF& bounds,
        const Parabola& parabola, const QString& caption, const QString& separator,
        const GraphStyle& style)
        : m_painter(painter)
        , m_caption(caption)
        , m_style(style)
        , m_metrics(style.font, painter.device())
        , m_pixels(PixelsPerUnit(painter))
        , m_bounds(bounds)
        , m_labelBounds(bounds.adjusted(0, caption.isEmpty() ? 0 : m_metrics.height() + 4, 0, 0))
        , m_plot(m_labelBounds.adjusted(leftInset, verticalInset, -rightInset, -verticalInset))
        , m_view(parabola, separator, 2, 2)
        , m_function(!parabola.numerator.empty())
    {
        m_painter.setFont(style.font);
        fitTicks();
        m_origin = crispAt(m_view.yAxis().value_or(0), m_view.xAxis());
    }

    void ParabolaPicture::fitTicks()
    {
        const auto count = [](qreal length, qreal spacing) {
            return std::max(3, static_cast<int>(length / spacing));
        };
        int xTicks = count(m_plot.width(), xTickSpacing);
        const int yTicks = count(m_plot.height(), yTickSpacing);
        m_view.retick(xTicks, yTicks);
        // Long labels, such as 1,00000001·10³⁰⁰, take fewer ticks.
        const auto widest = [&] {
            qreal width = 0;
            for (const GraphTick& tick : m_view.xTicks())
                width = std::max(width, m_metrics.horizontalAdvance(tick.label));
            return width;
        };
        while (xTicks > 2 && widest() + 16 > m_plot.width() / xTicks)
            m_view.retick(--xTicks, yTicks);
    }

    void ParabolaPicture::paintCaption()
    {
        if (m_caption.isEmpty())
            return;
        QRectF rect = textRect(m_caption);
        rect.moveTopLeft(m_bounds.topLeft() + QPointF(leftInset, 2));
        drawText(Within(rect, m_bounds), m_caption);
    }

    void ParabolaPicture::paintGrid()
    {
        m_painter.setPen(QPen(m_style.grid, 1));
        for (const GraphTick& tick : m_view.xTicks())
            m_painter.drawLine(crispAt(tick.position, 0), crispAt(tick.position, 1));
        for (const GraphTick& tick : m_view.yTicks())
            m_painter.drawLine(crispAt(0, tick.position), crispAt(1, tick.position));
    }

    // The x axis is y = 0, always in the range; the y axis, x = 0, is drawn at the left edge
    // when the range lies away from zero. Each runs on past the plot to its arrow.
    void ParabolaPicture::paintAxes()
    {
        m_painter.setPen(QPen(QColor(graphAxisColor), 1));
        const QPointF xTip(m_plot.right() + axisOverrun, m_origin.y());
        const QPointF yTip(m_origin.x(), m_plot.top() - axisOverrun);
        m_painter.drawLine(QPointF(m_plot.left(), m_origin.y()), xTip);
        m_painter.drawLine(QPointF(m_origin.x(), m_plot.bottom()), yTip);
        paintArrow(xTip, QPointF(1, 0));
        paintArrow(yTip, QPointF(0, -1));
        for (const GraphTick& tick : m_view.xTicks()) {
            const QPointF point(crispAt(tick.position, 0).x(), m_origin.y());
            m_painter.drawLine(point - QPointF(0, 3), point + QPointF(0, 3));
        }
        for (const GraphTick& tick : m_view.yTicks()) {
            const QPointF point(m_origin.x(), crispAt(0, tick.position).y());
            m_painter.drawLine(point - QPointF(3, 0), point + QPointF(3, 0));
        }
    }

    void ParabolaPicture::paintArrow(const QPointF& tip, const QPointF& direction)
    {
        const QPointF across(-direction.y(), direction.x());
        const QPointF base = tip - direction * arrowLength;
        QPainterPath arrow;
        arrow.moveTo(tip);
        arrow.lineTo(base + across * arrowHalfWidth);
        arrow.lineTo(base - across * arrowHalfWidth);
        arrow.closeSubpath();
        m_painter.fillPath(arrow, QColor(graphAxisColor));
    }

    // The letters sit beside the arrows' tips: x under its axis (over it when the axis runs
    // along the bottom), y to the right of its axis (to the left at the right edge).
    void ParabolaPicture::paintAxisLetters()
    {
        QFont italic = m_style.font;
        italic.setItalic(true);
        m_painter.setFont(italic);
        const QFontMetricsF metrics(italic, m_painter.device());
        const QSizeF size(metrics.horizontalAdvance(u"x"_s) + 2, metrics.height());

        QRectF x(QPointF(), size);
        x.moveRight(m_plot.right() + axisOverrun);
        const bool below = m_origin.y() + 4 + size.height() <= m_labelBounds.bottom();
        x.moveTop(below ? m_origin.y() + 4 : m_origin.y() - 4 - size.height());
        QRectF y(QPointF(), size);
        y.moveTop(m_plot.top() - axisOverrun - size.height() / 2);
        const bool right = m_origin.x() + 6 + size.width() <= m_labelBounds.right();
        y.moveLeft(right ? m_origin.x() + 6 : m_origin.x() - 6 - size.width());
        m_letters = { Within(x, m_labelBounds), Within(y, m_labelBounds) };

        drawText(m_letters[0], u"x"_s);
        drawText(m_letters[1], u"y"_s);
        m_painter.setFont(m_style.font);
    }

    // The marks' labels go where the curve is not: the vertex's outside the bend, the roots'
    // inside it (between them and away from the axis) or below the axis for a double root; a
    // line's on its upper left.
    void ParabolaPicture::placeMarks()
    {
        if (m_function) {
            placeFunctionMarks();
            return;
        }
        const Qt::Alignment outside = m_view.opensUpwards() ? Qt::AlignBottom : Qt::AlignTop;
        const Qt::Alignment inside = m_view.opensUpwards() ? Qt::AlignTop : Qt::AlignBottom;
        const auto& roots = m_view.roots();
        if (roots.size() == 2) {
            placeMark(roots[0], graphRootColor, markRadius, inside | Qt::AlignRight);
            placeMark(roots[1], graphRootColor, markRadius, inside | Qt::AlignLeft);
        } else if (roots.size() == 1) {
            placeMark(roots[0], graphRootColor, markRadius,
                m_view.vertex() ? outside | Qt::AlignLeft : Qt::AlignTop | Qt::AlignLeft);
        }
        if (m_view.vertex()) {
            placeMark(*m_view.vertex(), graphVertexColor, vertexRadius,
                roots.size() == 1 ? outside | Qt::AlignRight : outside);
        }
    }

    // Another curve has no bend to keep its labels out of: each root's goes to the side the
    // curve leaves free on its right, each hole's above it, or below where the curve rises.
    void ParabolaPicture::placeFunctionMarks()
    {
        for (const GraphMark& root : m_view.roots()) {
            placeMark(root, graphRootColor, markRadius,
                (m_view.risesAt(root.x) ? Qt::AlignBottom : Qt::AlignTop) | Qt::AlignRight);
        }
        for (const GraphMark& hole : m_view.holes()) {
            placeMark(hole, graphHoleColor, markRadius,
                (m_view.risesAt(hole.x) ? Qt::AlignBottom : Qt::AlignTop) | Qt::AlignRight, true);
        }
    }

    void ParabolaPicture::placeMark(
        const GraphMark& mark, QRgb color, qreal radius, Qt::Alignment side, bool open)
    {
        const QPointF point = at(mark.x, mark.y);
        const QRectF label = mark.label.isEmpty()
            ? QRectF()
            : LabelRect(textRect(mark.label).size(), point, radius, side, m_labelBounds);
        m_marks.push_back({ point, radius, color, label, mark.label, open });
    }

    bool ParabolaPicture::isFree(const QRectF& label) const
    {
        const auto clear = [&](const PlacedMark& mark) {
            // The ring with room around it, and the column under and over it, where a tick
            // label would read as the mark's own.
            const qreal reach = mark.radius + markClearance;
            const QRectF ring(mark.point - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
            const QRectF column
                = ring.adjusted(0, -m_metrics.height() - 4, 0, m_metrics.height() + 4);
            return !label.intersects(mark.label) && !label.intersects(ring)
                && !label.intersects(column);
        };
        return std::all_of(m_marks.begin(), m_marks.end(), clear)
            && std::none_of(m_letters.begin(), m_letters.end(),
                [&](const QRectF& letter) { return label.intersects(letter); });
    }

    // Below the x axis, or above it where the axis runs along the bottom. The labels at the ends
    // are kept inside the graph, unless that puts them on another.
    void ParabolaPicture::paintXTickLabels()
    {
        const bool above = m_origin.y() + m_metrics.height() + 6 > m_labelBounds.bottom();
        QRectF last;
        for (const GraphTick& tick : m_view.xTicks()) {
            const QPointF point(crispAt(tick.position, 0).x(), m_origin.y());
            QRectF label = textRect(tick.label);
            label.moveCenter(point);
            label.moveTop(above ? point.y() - 4 - label.height() : point.y() + 4);
            label = Within(label, m_labelBounds);
            if (!isFree(label) || label.intersects(last))
                continue;
            drawText(label, tick.label);
            last = label;
        }
    }

    // Right of the y axis, or left of it at the right edge; the zero of both axes is written
    // once, on the x axis.
    void ParabolaPicture::paintYTickLabels()
    {
        for (const GraphTick& tick : m_view.yTicks()) {
            const QPointF point(m_origin.x(), crispAt(0, tick.position).y());
            if (std::abs(point.y() - m_origin.y()) < 2)
                continue;
            QRectF label = textRect(tick.label);
            label.moveCenter(point);
            const bool left = point.x() + 6 + label.width() > m_labelBounds.right();
            label.moveLeft(left ? point.x() - 6 - label.width() : point.x() + 6);
            label = Within(label, m_labelBounds);
            if (isFree(label))
                drawText(label, tick.label);
        }
    }

    // One point per device pixel across the plot; a piece ends at each pole, where the curve
    // runs off, and a dashed line stands there instead.
    void ParabolaPicture::paintCurve()
    {
        const int samples = std::max(2, static_cast<int>(m_plot.width() * m_pixels));
        const std::vector<double>& poles = m_view.poles();
        std::vector<QPolygonF> pieces(1);
        for (int i = 0; i <= samples; ++i) {
            const double x = static_cast<double>(i) / samples;
            const double previous = static_cast<double>(i - 1) / samples;
            const bool crossesPole = i > 0
                && std::any_of(poles.begin(), poles.end(),
                    [&](double pole) { return previous <= pole && pole <= x; });
            if (crossesPole)
                pieces.emplace_back();
            const auto onPole = std::find(poles.begin(), poles.end(), x);
            if (onPole == poles.end())
                pieces.back() << at(x, m_view.curveAt(x));
        }
        m_painter.save();
        m_painter.setClipRect(m_plot);
        m_painter.setPen(QPen(QColor(graphAxisColor), 1, Qt::DashLine));
        for (const double pole : poles)
            m_painter.drawLine(crispAt(pole, 0), crispAt(pole, 1));
        m_painter.setPen(
            QPen(QColor(graphCurveColor), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const QPolygonF& piece : pieces)
            m_painter.drawPolyline(piece);
        m_painter.restore();
    }

    // Rings, so that the curve shows through their middle; the points left out of the domain
    // filled with the background, so that the curve has a hole there.
    void ParabolaPicture::paintMarks()
    {
        for (const PlacedMark& mark : m_marks) {
            m_painter.setBrush(mark.open ? QBrush(m_style.background) : QBrush(Qt::NoBrush));
            m_painter.setPen(QPen(QColor(mark.color), 2));
            m_painter.drawEllipse(mark.point, mark.radius, mark.radius);
            if (!mark.text.isEmpty())
                drawText(mark.label, mark.text);
        }
    }

    void ParabolaPicture::drawText(const QRectF& rect, const QString& text)
    {
        m_painter.setPen(m_style.text);
        m_painter.drawText(rect, Qt::AlignCenter, text);
    }

} // namespace

void PaintParabola(QPainter& painter, const QRectF& bounds, const Parabola& parabola,
    const QString& caption, const QString& separator, const GraphStyle& style)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    ParabolaPicture(painter, bounds, parabola, caption, separator, style).paint();
    painter.restore();
}

} // namespace quadratic
