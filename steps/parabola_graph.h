#pragma once

// The graph of y = a·x² + b·x + c: axes with ticks and labels, the curve, its real roots and
// its vertex marked and labelled, drawn to the widget's size; empty until given a parabola.

#include "solution_steps.h"

#include <QColor>
#include <QWidget>
#include <optional>

namespace quadratic {

class ParabolaView;

// What the graph says in words: the kind of curve, its vertex and its real roots, with
// `separator` in the numbers.
// Examples:
//   GraphDescription({ 1, -9, 7, { 0.8599447L, 8.1400553L }, 4.5L, -13.25L }, ",")
//     -> "Парабола с вершиной (4,5; −13,25), корни 0,859945 и 8,14006"
//   GraphDescription({ 1, 0, 1, {}, 0.0L, 1.0L }, ",")
//     -> "Парабола с вершиной (0; 1), действительных корней нет"
//   GraphDescription({ 0, 2, 3, { -1.5L } }, ".") -> "Прямая, корень −1.5"
QString GraphDescription(const Parabola& parabola, const QString& separator);

class TParabolaGraph : public QWidget {
    Q_OBJECT

public:
    // The colours of the curve, the root and vertex marks and the axes: a picture of the graph
    // can be read by them.
    static constexpr QRgb curveColor = 0xff1f5fbf;
    static constexpr QRgb rootColor = 0xffd03030;
    static constexpr QRgb vertexColor = 0xff2e8b3a;
    static constexpr QRgb axisColor = 0xff404040;

    explicit TParabolaGraph(QWidget* parent = nullptr);
    ~TParabolaGraph() override;

    // Shows the graph of `parabola` with `separator` in its numbers, or nothing but the
    // background when given none.
    void setParabola(const std::optional<Parabola>& parabola, const QString& separator);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintGraph(QPainter& painter, ParabolaView& view, const QRectF& plot) const;

    std::optional<Parabola> m_parabola;
    QString m_separator;
};

} // namespace quadratic
