#pragma once

// Draws the graph of y = a·x² + b·x + c, or of a fraction or a higher power of x, with any
// painter: on the screen, on paper, into a PDF. The caption above it, the axes with their
// letters, arrows, ticks and labels, the curve, and its real roots, vertex and the points left
// out of its domain marked and labelled as the steps write them.

#include "graph_layout.h"
#include "solution_steps.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace quadratic {

// What the surface the graph is drawn on decides: the font of its texts (its size in the
// painter's units), the colour of the texts, that of the grid, and its own, which fills the
// open circles of the points left out of the domain.
struct GraphStyle {
    QFont font;
    QColor text;
    QColor grid;
    QColor background = Qt::white;
};

// Draws the graph of `parabola` within `bounds` of `painter`, `caption` above it and `separator`
// in the numbers of the axes, as LayOutGraph lays it out, and gives that layout. The painter
// may be scaled: lines stay sharp at the device's resolution, and the curve has a point per
// device pixel.
GraphLayout PaintParabola(QPainter& painter, const QRectF& bounds, const Parabola& parabola,
    const QString& caption, const QString& separator, const GraphStyle& style);

} // namespace quadratic
