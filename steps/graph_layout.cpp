#include "graph_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
    // How far the axes run on past the plot, to their arrows' tips.
    constexpr qreal axisOverrun = 14;
    // The widest spacing the ticks aim at; fewer are drawn when labels are wider.
    constexpr qreal xTickSpacing = 64;
    constexpr qreal yTickSpacing = 48;
    // Half the length of a tick across its axis.
    constexpr qreal tickHalf = 3;
    // Space kept clear around a mark, so that no tick label sits under it.
    constexpr qreal markClearance = 4;
    // How close a label may come to an axis (whose ticks stand out across it), to the curve
    // (half its pen and its soft edge) and to a ring (half its pen).
    constexpr qreal lineReach = tickHalf + 1;
    constexpr qreal curveReach = 2;
    constexpr qreal ringReach = 1;
    // The distances from a ring tried for its label: close first.
    constexpr qreal labelGaps[] = { 2, 6, 12 };
    // How far a label placed away from its crowded mark keeps off the other marks.
    constexpr qreal crowdClearance = 16;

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

    bool Inside(const QRectF& rect, const QRectF& bounds)
    {
        constexpr qreal slack = 0.01;
        return rect.left() >= bounds.left() - slack && rect.right() <= bounds.right() + slack
            && rect.top() >= bounds.top() - slack && rect.bottom() <= bounds.bottom() + slack;
    }

    // Whether the segment from `a` to `b` enters `rect`.
    bool SegmentCrosses(const QRectF& rect, const QPointF& a, const QPointF& b)
    {
        if (std::max(a.x(), b.x()) < rect.left() || std::min(a.x(), b.x()) > rect.right()
            || std::max(a.y(), b.y()) < rect.top() || std::min(a.y(), b.y()) > rect.bottom())
            return false;
        if (rect.contains(a) || rect.contains(b))
            return true;
        const QLineF segment(a, b);
        const QLineF edges[] = { { rect.topLeft(), rect.topRight() },
            { rect.topRight(), rect.bottomRight() }, { rect.bottomRight(), rect.bottomLeft() },
            { rect.bottomLeft(), rect.topLeft() } };
        return std::any_of(std::begin(edges), std::end(edges), [&](const QLineF& edge) {
            return segment.intersects(edge, nullptr) == QLineF::BoundedIntersection;
        });
    }

    bool RingCrosses(const QRectF& rect, const LabelObstacles::Ring& ring)
    {
        const qreal dx = ring.centre.x() - std::clamp(ring.centre.x(), rect.left(), rect.right());
        const qreal dy = ring.centre.y() - std::clamp(ring.centre.y(), rect.top(), rect.bottom());
        return std::hypot(dx, dy) < ring.radius + ringReach;
    }

    // A mark with the sides its label may go to, the likeliest free first.
    struct MarkToPlace {
        GraphMark mark;
        qreal radius;
        QRgb color;
        bool open;
        std::vector<Qt::Alignment> sides;
    };

    // One layout, in the order a reader takes the graph in: what it is a graph of, the axes
    // and their scales, then the curve and its points.
    class Layouter {
    public:
        Layouter(const Parabola& parabola, const QString& caption, const QString& separator,
            const QRectF& bounds, const QFontMetricsF& metrics, const QFontMetricsF& italic,
            qreal pixels)
            : m_parabola(parabola)
            , m_metrics(metrics)
            , m_italic(italic)
            , m_pixels(pixels)
            , m_view(parabola, separator, 2, 2)
            , m_function(!parabola.numerator.empty())
        {
            m_layout.bounds = bounds;
            m_layout.labels
                = bounds.adjusted(0, caption.isEmpty() ? 0 : metrics.height() + 4, 0, 0);
            m_layout.plot
                = m_layout.labels.adjusted(leftInset, verticalInset, -rightInset, -verticalInset);
            if (!caption.isEmpty()) {
                QRectF rect(QPointF(), textSize(caption));
                rect.moveTopLeft(bounds.topLeft() + QPointF(leftInset, 2));
                m_layout.caption = { Within(rect, bounds), caption };
            }
        }

        GraphLayout run()
        {
            const QRectF& plot = m_layout.plot;
            if (plot.width() < 8 || plot.height() < 8)
                return m_layout;
            fitTicks();
            placeAxes();
            placeLetters();
            sampleCurve();
            placeMarks();
            placeXTicks();
            refineXTicks();
            placeYTicks();
            return m_layout;
        }

    private:
        QPointF at(double x, double y) const
        {
            const QRectF& plot = m_layout.plot;
            return { plot.left() + x * plot.width(), plot.bottom() - y * plot.height() };
        }
        QPointF crispAt(double x, double y) const
        {
            const QPointF point = at(x, y);
            return { Crisp(point.x(), m_pixels), Crisp(point.y(), m_pixels) };
        }
        QSizeF textSize(const QString& text) const
        {
            return { m_metrics.horizontalAdvance(text), m_metrics.height() };
        }

        void fitTicks();
        bool xTicksFit() const;
        void refineXTicks();
        void placeAxes();
        void placeLetters();
        void sampleCurve();
        void placeMarks();
        // The obstacles every label keeps off: the axes, the asymptotes, the curve, the rings,
        // the letters, the caption and the marks' labels placed so far.
        LabelObstacles obstacles() const;
        // Whether the x axis runs along the bottom, with its tick labels above it.
        bool ticksAbove() const
        {
            return m_layout.origin.y() + m_metrics.height() + 6 > m_layout.labels.bottom();
        }
        // Whether a tick at `point` would stand under a mark's ring.
        bool underMark(const QPointF& point) const;
        // A tick label there runs into nothing, nor stands right under or over a mark, where
        // it would read as the mark's own.
        bool tickLabelFree(const QRectF& label, LabelObstacles obstacles, bool across) const;
        void placeXTicks();
        void placeYTicks();

        const Parabola& m_parabola;
        const QFontMetricsF& m_metrics;
        const QFontMetricsF& m_italic;
        const qreal m_pixels;
        ParabolaView m_view;
        const bool m_function; // a fraction or a higher power of x, not a parabola or a line
        GraphLayout m_layout;
        int m_xTicks = 0, m_yTicks = 0; // how many ticks the view was asked for
        std::vector<LabelObstacles::Ring> m_rings; // of every mark, placed or not
    };

    void Layouter::fitTicks()
    {
        const auto count = [](qreal length, qreal spacing) {
            return std::max(3, static_cast<int>(length / spacing));
        };
        m_xTicks = count(m_layout.plot.width(), xTickSpacing);
        m_yTicks = count(m_layout.plot.height(), yTickSpacing);
        m_view.retick(m_xTicks, m_yTicks);
        // Long labels, such as 1,00000001·10³⁰⁰, take fewer ticks.
        while (m_xTicks > 2 && !xTicksFit())
            m_view.retick(--m_xTicks, m_yTicks);
    }

    bool Layouter::xTicksFit() const
    {
        qreal widest = 0;
        for (const GraphTick& tick : m_view.xTicks())
            widest = std::max(widest, m_metrics.horizontalAdvance(tick.label));
        return widest + 16 <= m_layout.plot.width() / m_xTicks;
    }

    // Where the marks leave fewer than three ticks of the x axis their labels, as the roots
    // −2, −1, 1 and 2 of x⁴ − 5x² + 4 do, ticks twice as close, kept where more of them are
    // labelled; a label that would run into its neighbour leaves its tick out.
    void Layouter::refineXTicks()
    {
        for (int finer = 0; finer < 2 && m_layout.xTicks.size() < 3; ++finer) {
            const GraphLayout coarse = m_layout;
            m_view.retick(m_xTicks * 2, m_yTicks);
            m_xTicks *= 2;
            m_layout.xGrid.clear();
            m_layout.xTicks.clear();
            for (const GraphTick& tick : m_view.xTicks())
                m_layout.xGrid.push_back(crispAt(tick.position, 0).x());
            placeXTicks();
            if (m_layout.xTicks.size() > coarse.xTicks.size())
                continue;
            m_xTicks /= 2;
            m_view.retick(m_xTicks, m_yTicks);
            m_layout = coarse;
            return;
        }
    }

    // The x axis is y = 0, always in the range; the y axis, x = 0, is drawn at the left edge
    // when the range lies away from zero. Each runs on past the plot to its arrow.
    void Layouter::placeAxes()
    {
        const QRectF& plot = m_layout.plot;
        m_layout.origin = crispAt(m_view.yAxis().value_or(0), m_view.xAxis());
        m_layout.xTip = QPointF(plot.right() + axisOverrun, m_layout.origin.y());
        m_layout.yTip = QPointF(m_layout.origin.x(), plot.top() - axisOverrun);
        for (const GraphTick& tick : m_view.xTicks())
            m_layout.xGrid.push_back(crispAt(tick.position, 0).x());
        for (const GraphTick& tick : m_view.yTicks())
            m_layout.yGrid.push_back(crispAt(0, tick.position).y());
    }

    // The letters sit beside the arrows' tips: the unknown's under its axis (over it when the
    // axis runs along the bottom), the function's to the right of its axis (to the left at the
    // right edge).
    void Layouter::placeLetters()
    {
        const QRectF& bounds = m_layout.labels;
        const QPointF origin = m_layout.origin;
        const QString xText = QString::fromStdString(m_parabola.letter);
        const QString yText = QString::fromStdString(m_parabola.valueName);
        QRectF x(QPointF(), QSizeF(m_italic.horizontalAdvance(xText) + 2, m_italic.height()));
        x.moveRight(m_layout.plot.right() + axisOverrun);
        const bool below = origin.y() + 4 + x.height() <= bounds.bottom();
        x.moveTop(below ? origin.y() + 4 : origin.y() - 4 - x.height());
        QRectF y(QPointF(), QSizeF(m_italic.horizontalAdvance(yText) + 2, m_italic.height()));
        y.moveTop(m_layout.plot.top() - axisOverrun - y.height() / 2);
        const bool right = origin.x() + 6 + y.width() <= bounds.right();
        y.moveLeft(right ? origin.x() + 6 : origin.x() - 6 - y.width());
        m_layout.xLetter = { Within(x, bounds), xText };
        m_layout.yLetter = { Within(y, bounds), yText };
    }

    // One point per device pixel across the plot; a piece ends at each pole, where the curve
    // runs off, and a dashed line stands there instead.
    void Layouter::sampleCurve()
    {
        const int samples = std::max(2, static_cast<int>(m_layout.plot.width() * m_pixels));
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
        m_layout.curve = std::move(pieces);
        for (const double pole : poles)
            m_layout.poles.push_back(crispAt(pole, 0).x());
    }

    LabelObstacles Layouter::obstacles() const
    {
        const QRectF& plot = m_layout.plot;
        LabelObstacles obstacles;
        obstacles.bounds = m_layout.labels;
        // The x axis, the y axis, the asymptotes.
        obstacles.lines = { QLineF(QPointF(plot.left(), m_layout.origin.y()), m_layout.xTip),
            QLineF(QPointF(m_layout.origin.x(), plot.bottom()), m_layout.yTip) };
        for (const qreal pole : m_layout.poles)
            obstacles.lines.emplace_back(QPointF(pole, plot.top()), QPointF(pole, plot.bottom()));
        obstacles.curves = m_layout.curve;
        obstacles.curveClip = plot;
        obstacles.rings = m_rings;
        for (const GraphMarkPlace& mark : m_layout.marks) {
            if (!mark.label.text.isEmpty())
                obstacles.boxes.push_back(mark.label.rect);
        }
        // The letters with a space beside them, so that no number reads as their factor: 3x.
        obstacles.boxes.push_back(m_layout.xLetter.rect.adjusted(-4, 0, 4, 0));
        obstacles.boxes.push_back(m_layout.yLetter.rect.adjusted(-4, 0, 4, 0));
        if (!m_layout.caption.text.isEmpty())
            obstacles.boxes.push_back(m_layout.caption.rect);
        return obstacles;
    }

    // Each label goes where nothing else is, beside its point: the vertex's outside the bend;
    // the roots' on the side of the axis away from its tick labels, inside the bend or, where
    // that is the tick labels' side, outside the roots; a line's on its upper left. A double
    // root is the vertex, whose label names it. Another curve has no bend: a root's goes away
    // from the tick labels to the side the curve leaves free, a hole's where the curve leaves
    // room, an asymptote's beside it, never on it. Where a side is taken, the next one free;
    // in a crowd, the nearest free place.
    void Layouter::placeMarks()
    {
        const Qt::Alignment top = Qt::AlignTop, bottom = Qt::AlignBottom, left = Qt::AlignLeft,
                            right = Qt::AlignRight;
        const auto& roots = m_view.roots();
        const Qt::Alignment away = ticksAbove() ? bottom : top;
        const Qt::Alignment toward = away == top ? bottom : top;
        std::vector<MarkToPlace> marks;
        if (m_function) {
            for (const GraphMark& root : roots) {
                // Where the curve rises, it leaves the upper left and the lower right free.
                const bool rises = m_view.risesAt(root.x);
                const Qt::Alignment free = (away == top) == rises ? left : right;
                const Qt::Alignment other = free == left ? right : left;
                marks.push_back({ root, markRadius, graphRootColor, false,
                    { away | free, toward | other, away | other, toward | free, away, toward } });
            }
            for (const GraphMark& hole : m_view.holes()) {
                const bool pole = std::find(m_view.poles().begin(), m_view.poles().end(), hole.x)
                    != m_view.poles().end();
                const Qt::Alignment free = pole || !m_view.risesAt(hole.x) ? top : bottom;
                const Qt::Alignment other = free == top ? bottom : top;
                std::vector<Qt::Alignment> sides
                    = { free | right, other | left, free | left, other | right };
                if (!pole)
                    sides.insert(sides.end(), { free, other, right, left });
                marks.push_back({ hole, markRadius, graphHoleColor, true, sides });
            }
        } else {
            const Qt::Alignment outside = m_view.opensUpwards() ? bottom : top;
            const Qt::Alignment inside = m_view.opensUpwards() ? top : bottom;
            const std::vector<Qt::Alignment> around = { top | left, top | right, top, bottom | left,
                bottom | right, bottom, left, right };
            const auto with = [&](std::vector<Qt::Alignment> first) {
                first.insert(first.end(), around.begin(), around.end());
                return first;
            };
            const bool insideAway = inside == away;
            if (roots.size() == 2) {
                marks.push_back({ roots[0], markRadius, graphRootColor, false,
                    with(insideAway ? std::vector { away | right, away | left }
                                    : std::vector { away | left, inside | right }) });
                marks.push_back({ roots[1], markRadius, graphRootColor, false,
                    with(insideAway ? std::vector { away | left, away | right }
                                    : std::vector { away | right, inside | left }) });
            } else if (roots.size() == 1) {
                // A double root is the vertex: the vertex's label names it.
                GraphMark root = roots[0];
                if (m_view.vertex())
                    root.label.clear();
                marks.push_back({ root, markRadius, graphRootColor, false,
                    with({ away | left, away | right }) });
            }
            // The vertex's label first: it has the fewest sides to go to.
            if (m_view.vertex()) {
                marks.insert(marks.begin(),
                    { *m_view.vertex(), vertexRadius, graphVertexColor, false,
                        with({ outside, outside | right, outside | left, right, left }) });
            }
        }
        // The rings first, so that no label covers a ring placed after it.
        for (const MarkToPlace& mark : marks)
            m_rings.push_back({ at(mark.mark.x, mark.mark.y), mark.radius });
        for (const MarkToPlace& mark : marks) {
            const QPointF point = at(mark.mark.x, mark.mark.y);
            GraphText label;
            QLineF leader;
            if (!mark.mark.label.isEmpty()) {
                label = { PlaceLabel(textSize(mark.mark.label), point, mark.radius, mark.sides,
                              obstacles()),
                    mark.mark.label };
                // From the ring to the nearest point of a label placed further off.
                const QPointF nearest(std::clamp(point.x(), label.rect.left(), label.rect.right()),
                    std::clamp(point.y(), label.rect.top(), label.rect.bottom()));
                const QLineF line(point, nearest);
                if (line.length()
                    > mark.radius + std::end(labelGaps)[-1] * std::numbers::sqrt2 + 1) {
                    leader = QLineF(line.pointAt(mark.radius / line.length()), nearest);
                }
            }
            m_layout.marks.push_back({ point, mark.radius, mark.color, mark.open, label, leader });
        }
    }

    bool Layouter::underMark(const QPointF& point) const
    {
        return std::any_of(
            m_layout.marks.begin(), m_layout.marks.end(), [&](const GraphMarkPlace& mark) {
                return std::abs(point.x() - mark.point.x()) <= mark.radius + 2
                    && std::abs(point.y() - mark.point.y()) <= mark.radius + tickHalf + 1;
            });
    }

    bool Layouter::tickLabelFree(const QRectF& label, LabelObstacles obstacles, bool across) const
    {
        // The ring with room around it, and for a label of the x axis the column under and over
        // it, where the label would read as the mark's own.
        const qreal column = across ? m_metrics.height() + 4 : 0;
        for (const GraphMarkPlace& mark : m_layout.marks) {
            const qreal reach = mark.radius + markClearance;
            const QRectF ring(mark.point - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
            obstacles.boxes.push_back(ring.adjusted(0, -column, 0, column));
        }
        return Collisions(label, obstacles) == 0;
    }

    // Below the x axis, or above it where the axis runs along the bottom; the zero of both axes
    // once, below and to the left of where they cross. The labels at the ends are kept inside
    // the graph. A tick whose label has no room is left out with it, as is one under a mark.
    void Layouter::placeXTicks()
    {
        const QRectF& bounds = m_layout.labels;
        const QPointF origin = m_layout.origin;
        const bool above = ticksAbove();
        LabelObstacles around = obstacles();
        // Beside their own axis, clear of its ticks by the room they are given.
        around.lines.erase(around.lines.begin());
        for (std::size_t i = 0; i < m_view.xTicks().size(); ++i) {
            const GraphTick& tick = m_view.xTicks()[i];
            const QPointF point(m_layout.xGrid[i], origin.y());
            if (underMark(point))
                continue;
            QRectF label(QPointF(), textSize(tick.label));
            label.moveCenter(point);
            label.moveTop(above ? point.y() - 4 - label.height() : point.y() + 4);
            if (m_view.yAxis() && std::abs(point.x() - origin.x()) < 1)
                label.moveRight(origin.x() - lineReach - 1);
            label = Within(label, bounds);
            if (!tickLabelFree(label, around, true))
                continue;
            m_layout.xTicks.push_back({ point, { label, tick.label } });
            // With a space before the next one.
            around.boxes.push_back(label.adjusted(-4, 0, 4, 0));
        }
    }

    // Right of the y axis, or left of it where there is no room or where fewer labels would
    // find it free: all on one side, those with no room there left out with their ticks.
    void Layouter::placeYTicks()
    {
        const QRectF& bounds = m_layout.labels;
        const QPointF origin = m_layout.origin;
        LabelObstacles around = obstacles();
        around.lines.erase(around.lines.begin() + 1);
        for (const GraphTickPlace& tick : m_layout.xTicks)
            around.boxes.push_back(tick.label.rect);
        const auto side = [&](bool right) {
            LabelObstacles taken = around;
            std::vector<GraphTickPlace> ticks;
            for (std::size_t i = 0; i < m_view.yTicks().size(); ++i) {
                const GraphTick& tick = m_view.yTicks()[i];
                const QPointF point(origin.x(), m_layout.yGrid[i]);
                if (std::abs(point.y() - origin.y()) < 2 || underMark(point))
                    continue;
                QRectF label(QPointF(), textSize(tick.label));
                label.moveCenter(point);
                if (right)
                    label.moveLeft(point.x() + 6);
                else
                    label.moveRight(point.x() - 6);
                label = Within(label, bounds);
                if (tickLabelFree(label, taken, false)) {
                    ticks.push_back({ point, { label, tick.label } });
                    taken.boxes.push_back(label);
                }
            }
            return ticks;
        };
        std::vector<GraphTickPlace> right = side(true);
        std::vector<GraphTickPlace> left = side(false);
        const bool roomOnTheRight
            = origin.x() + 6 + m_metrics.horizontalAdvance(u"−00"_s) <= bounds.right();
        const bool toTheLeft
            = left.size() > right.size() || (!roomOnTheRight && left.size() == right.size());
        m_layout.yTicks = toTheLeft ? std::move(left) : std::move(right);
    }

} // namespace

int Collisions(const QRectF& label, const LabelObstacles& obstacles)
{
    int count = Inside(label, obstacles.bounds) ? 0 : 1;
    const QRectF nearLine = label.adjusted(-lineReach, -lineReach, lineReach, lineReach);
    for (const QLineF& line : obstacles.lines)
        count += SegmentCrosses(nearLine, line.p1(), line.p2());
    const QRectF nearCurve
        = label.adjusted(-curveReach, -curveReach, curveReach, curveReach) & obstacles.curveClip;
    if (!nearCurve.isEmpty()) {
        for (const QPolygonF& piece : obstacles.curves) {
            for (qsizetype i = 0; i + 1 < piece.size(); ++i) {
                if (SegmentCrosses(nearCurve, piece[i], piece[i + 1])) {
                    ++count;
                    break;
                }
            }
        }
    }
    for (const LabelObstacles::Ring& ring : obstacles.rings)
        count += RingCrosses(label, ring);
    for (const QRectF& box : obstacles.boxes)
        count += label.intersects(box);
    return count;
}

QRectF LabelBeside(
    const QSizeF& size, const QPointF& point, qreal radius, qreal gap, Qt::Alignment side)
{
    QRectF rect(QPointF(), size);
    rect.moveCenter(point);
    // Across a diagonal the ring is nearer to the label's corner: it keeps `gap` from the ring
    // as the label straight above it does.
    const bool diagonal
        = (side & (Qt::AlignTop | Qt::AlignBottom)) && (side & (Qt::AlignLeft | Qt::AlignRight));
    const qreal away = diagonal ? radius / std::numbers::sqrt2 + gap : radius + gap;
    if (side & Qt::AlignTop)
        rect.moveBottom(point.y() - away);
    if (side & Qt::AlignBottom)
        rect.moveTop(point.y() + away);
    if (side & Qt::AlignLeft)
        rect.moveRight(point.x() - away);
    if (side & Qt::AlignRight)
        rect.moveLeft(point.x() + away);
    return rect;
}

QRectF PlaceLabel(const QSizeF& size, const QPointF& point, qreal radius,
    const std::vector<Qt::Alignment>& sides, const LabelObstacles& obstacles)
{
    QRectF best;
    int fewest = -1;
    for (const qreal gap : labelGaps) {
        for (const Qt::Alignment side : sides) {
            const QRectF rect = LabelBeside(size, point, radius, gap, side);
            if (Collisions(rect, obstacles) == 0)
                return rect;
            // Kept inside the graph, the least crossed of the close ones.
            const QRectF inside = Within(rect, obstacles.bounds);
            const int collisions = Collisions(inside, obstacles);
            if (gap == labelGaps[0] && (fewest < 0 || collisions < fewest)) {
                best = inside;
                fewest = collisions;
            }
        }
    }
    // Crowded on every side: the free place nearest to the point within a few lines of it, as
    // between an axis and an asymptote close together.
    const qreal reach = 3 * size.height() + radius;
    const QRectF area(point.x() - size.width() - reach, point.y() - size.height() - reach,
        2 * (size.width() + reach), 2 * (size.height() + reach));
    LabelObstacles near = obstacles;
    near.curves.clear();
    // Kept well off the other marks, so that it reads as no label of theirs.
    for (LabelObstacles::Ring& ring : near.rings) {
        if (QLineF(ring.centre, point).length() > 0.5)
            ring.radius += crowdClearance;
    }
    const QRectF nearArea = area.adjusted(-curveReach, -curveReach, curveReach, curveReach);
    for (const QPolygonF& piece : obstacles.curves) {
        for (qsizetype i = 0; i + 1 < piece.size(); ++i) {
            if (SegmentCrosses(nearArea, piece[i], piece[i + 1]))
                near.curves.push_back(QPolygonF({ piece[i], piece[i + 1] }));
        }
    }
    constexpr qreal step = 3;
    qreal nearest = -1;
    QRectF found;
    for (qreal top = area.top(); top + size.height() <= area.bottom(); top += step) {
        for (qreal left = area.left(); left + size.width() <= area.right(); left += step) {
            const QRectF rect(QPointF(left, top), size);
            const qreal dx = point.x() - std::clamp(point.x(), rect.left(), rect.right());
            const qreal dy = point.y() - std::clamp(point.y(), rect.top(), rect.bottom());
            const qreal distance = std::hypot(dx, dy);
            if (distance < radius + labelGaps[0] || (nearest >= 0 && distance >= nearest))
                continue;
            if (Collisions(rect, near) == 0) {
                nearest = distance;
                found = rect;
            }
        }
    }
    return nearest >= 0 ? found : best;
}

GraphLayout LayOutGraph(const Parabola& parabola, const QString& caption, const QString& separator,
    const QRectF& bounds, const QFontMetricsF& metrics, const QFontMetricsF& italic,
    qreal pixelsPerUnit)
{
    return Layouter(parabola, caption, separator, bounds, metrics, italic, pixelsPerUnit).run();
}

} // namespace quadratic
