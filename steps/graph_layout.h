#pragma once

// Where everything of the graph goes, worked out before anything is drawn: the plot, the axes
// with their letters, the ticks that are labelled and their labels, the curve as polylines,
// the asymptotes, and the marks with their labels each beside its point on the side that
// nothing else takes. A painter only draws what this gives; a test reads it.

#include "parabola_view.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <vector>

namespace quadratic {

// The colours of the curve, the root and vertex marks and the axes: a picture of the graph can
// be read by them.
inline constexpr QRgb graphCurveColor = 0xff1f5fbf;
inline constexpr QRgb graphRootColor = 0xffd03030;
inline constexpr QRgb graphVertexColor = 0xff2e8b3a;
inline constexpr QRgb graphAxisColor = 0xff404040;
inline constexpr QRgb graphHoleColor = 0xffe07800;

// A text and the box it is drawn centred in.
struct GraphText {
    QRectF rect;
    QString text;
};

// A ring at `point` (filled with the background when `open`: a point left out of the domain),
// with its label; a mark without a label has an empty text. A label that found no room beside
// its ring, in a crowd of marks and lines, is joined to it by a `leader`.
struct GraphMarkPlace {
    QPointF point;
    qreal radius = 0;
    QRgb color = 0;
    bool open = false;
    GraphText label;
    QLineF leader;
};

// A tick on an axis, drawn only with its label.
struct GraphTickPlace {
    QPointF point;
    GraphText label;
};

struct GraphLayout {
    QRectF bounds; // the whole graph
    QRectF labels; // the graph below its caption, where every label stays
    QRectF plot; // where the range of the view lies; the curve is drawn within it
    QPointF origin; // where the axes cross
    QPointF xTip, yTip; // the arrows' tips
    GraphText caption;
    GraphText xLetter, yLetter; // in italics
    std::vector<qreal> xGrid, yGrid; // the grid's lines, across and up
    std::vector<GraphTickPlace> xTicks, yTicks;
    std::vector<QPolygonF> curve; // a piece between each two poles
    std::vector<qreal> poles; // where the dashed asymptotes stand
    std::vector<GraphMarkPlace> marks; // the vertex, the roots, the points left out
};

// What a label is kept off: it stays within `bounds` and crosses none of the `lines` (the axes
// with their ticks, the asymptotes), none of the `curves`, none of the `rings` of the marks and
// none of the `boxes` (the labels placed before it, the axes' letters, the caption).
struct LabelObstacles {
    struct Ring {
        QPointF centre;
        qreal radius;
    };
    QRectF bounds;
    std::vector<QLineF> lines;
    std::vector<QPolygonF> curves;
    QRectF curveClip; // the part of the curves that is drawn
    std::vector<Ring> rings;
    std::vector<QRectF> boxes;
};

// How many obstacles `label` runs into, counting one for leaving the bounds.
int Collisions(const QRectF& label, const LabelObstacles& obstacles);

// The box for a label of `size` beside a mark of `radius` at `point`, `gap` away from the
// ring, on `side`: Qt::AlignTop above it, AlignTop | AlignRight above and to the right, and so
// on; AlignCenter over the point itself.
QRectF LabelBeside(
    const QSizeF& size, const QPointF& point, qreal radius, qreal gap, Qt::Alignment side);

// The first side of `sides` where the label crosses nothing, close to the ring or, failing
// that, a little further away; where every side is taken, the one that crosses least.
// Example: the vertex (0; −16) of y = x² − 16 on the y axis, sides {bottom, bottom-right, …}
//   -> below and to the right of its ring, clear of the axis
QRectF PlaceLabel(const QSizeF& size, const QPointF& point, qreal radius,
    const std::vector<Qt::Alignment>& sides, const LabelObstacles& obstacles);

// The layout of the graph of `parabola` within `bounds`, `caption` above it and `separator`
// in the numbers of the axes, with texts measured by `metrics` and the axes' letters by
// `italic`; `pixelsPerUnit` device pixels to a unit, where one-pixel lines are kept sharp and
// the curve has a point per pixel.
GraphLayout LayOutGraph(const Parabola& parabola, const QString& caption, const QString& separator,
    const QRectF& bounds, const QFontMetricsF& metrics, const QFontMetricsF& italic,
    qreal pixelsPerUnit);

} // namespace quadratic
