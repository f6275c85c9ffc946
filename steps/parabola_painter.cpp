#include "parabola_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace quadratic {

using namespace Qt::StringLiterals;

namespace {

    constexpr qreal arrowLength = 8;
    constexpr qreal arrowHalfWidth = 3.5;
    constexpr qreal tickHalf = 3;

    // Device pixels per unit of the painter: the screen's ratio, times the painter's scale
    // when it draws a page.
    qreal PixelsPerUnit(const QPainter& painter)
    {
        return painter.device()->devicePixelRatioF()
            * std::sqrt(std::abs(painter.worldTransform().determinant()));
    }

    QFont Italic(QFont font)
    {
        font.setItalic(true);
        return font;
    }

    // The drawing of a layout, in the order a reader takes it in: what it is a graph of, the
    // axes and their scales, then the curve and its points.
    class ParabolaPicture {
    public:
        ParabolaPicture(QPainter& painter, const GraphLayout& layout, const GraphStyle& style)
            : m_painter(painter)
            , m_layout(layout)
            , m_style(style)
        {
        }

        void paint()
        {
            if (m_layout.plot.width() < 8 || m_layout.plot.height() < 8)
                return;
            m_painter.setFont(m_style.font);
            drawText(m_layout.caption);
            paintGrid();
            paintAxes();
            m_painter.setFont(Italic(m_style.font));
            drawText(m_layout.xLetter);
            drawText(m_layout.yLetter);
            m_painter.setFont(m_style.font);
            for (const GraphTickPlace& tick : m_layout.xTicks)
                drawText(tick.label);
            for (const GraphTickPlace& tick : m_layout.yTicks)
                drawText(tick.label);
            paintCurve();
            paintMarks();
        }

    private:
        void paintGrid();
        void paintAxes();
        void paintArrow(const QPointF& tip, const QPointF& direction);
        void paintCurve();
        void paintMarks();
        void drawText(const GraphText& text);

        QPainter& m_painter;
        const GraphLayout& m_layout;
        const GraphStyle& m_style;
    };

    void ParabolaPicture::paintGrid()
    {
        const QRectF& plot = m_layout.plot;
        m_painter.setPen(QPen(m_style.grid, 1));
        for (const qreal x : m_layout.xGrid)
            m_painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.top()));
        for (const qreal y : m_layout.yGrid)
            m_painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }

    // The axes run on past the plot to their arrows; a tick stands only where it is labelled.
    void ParabolaPicture::paintAxes()
    {
        const QRectF& plot = m_layout.plot;
        const QPointF& origin = m_layout.origin;
        m_painter.setPen(QPen(QColor(graphAxisColor), 1));
        m_painter.drawLine(QPointF(plot.left(), origin.y()), m_layout.xTip);
        m_painter.drawLine(QPointF(origin.x(), plot.bottom()), m_layout.yTip);
        paintArrow(m_layout.xTip, QPointF(1, 0));
        paintArrow(m_layout.yTip, QPointF(0, -1));
        for (const GraphTickPlace& tick : m_layout.xTicks)
            m_painter.drawLine(
                tick.point - QPointF(0, tickHalf), tick.point + QPointF(0, tickHalf));
        for (const GraphTickPlace& tick : m_layout.yTicks)
            m_painter.drawLine(
                tick.point - QPointF(tickHalf, 0), tick.point + QPointF(tickHalf, 0));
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

    // Within the plot: the dashed asymptotes, then the pieces of the curve between them.
    void ParabolaPicture::paintCurve()
    {
        const QRectF& plot = m_layout.plot;
        m_painter.save();
        m_painter.setClipRect(plot);
        m_painter.setPen(QPen(QColor(graphAxisColor), 1, Qt::DashLine));
        for (const qreal pole : m_layout.poles)
            m_painter.drawLine(QPointF(pole, plot.bottom()), QPointF(pole, plot.top()));
        m_painter.setPen(
            QPen(QColor(graphCurveColor), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const QPolygonF& piece : m_layout.curve)
            m_painter.drawPolyline(piece);
        m_painter.restore();
    }

    // Rings, so that the curve shows through their middle; the points left out of the domain
    // filled with the background, so that the curve has a hole there.
    void ParabolaPicture::paintMarks()
    {
        for (const GraphMarkPlace& mark : m_layout.marks) {
            m_painter.setBrush(mark.open ? QBrush(m_style.background) : QBrush(Qt::NoBrush));
            m_painter.setPen(QPen(QColor(mark.color), 2));
            m_painter.drawEllipse(mark.point, mark.radius, mark.radius);
            if (!mark.leader.isNull()) {
                m_painter.setPen(QPen(m_style.text, 1));
                m_painter.drawLine(mark.leader);
            }
            drawText(mark.label);
        }
    }

    void ParabolaPicture::drawText(const GraphText& text)
    {
        if (text.text.isEmpty())
            return;
        m_painter.setPen(m_style.text);
        m_painter.drawText(text.rect, Qt::AlignCenter, text.text);
    }

} // namespace

GraphLayout PaintParabola(QPainter& painter, const QRectF& bounds, const Parabola& parabola,
    const QString& caption, const QString& separator, const GraphStyle& style)
{
    const QFontMetricsF metrics(style.font, painter.device());
    const QFontMetricsF italic(Italic(style.font), painter.device());
    GraphLayout layout = LayOutGraph(
        parabola, caption, separator, bounds, metrics, italic, PixelsPerUnit(painter));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    ParabolaPicture(painter, layout, style).paint();
    painter.restore();
    return layout;
}

} // namespace quadratic
