#pragma once

// The graph of y = a·x² + b·x + c, or of another function, as a widget: drawn to its size, empty
// until given one.

#include "graph_layout.h"
#include "solution_steps.h"

#include <QWidget>
#include <optional>

namespace quadratic {

// What the graph says in words: the kind of curve, its vertex, its real roots and the points
// left out of its domain, with the labels the steps gave them.
// Examples:
//   GraphDescription({ 1, -9, 7, { 0.86L, 8.14L }, 4.5L, -13.25L, { "≈ 0,86", "≈ 8,14" },
//       "(4,5; −13,25)" }) -> "Парабола с вершиной (4,5; −13,25), корни ≈ 0,86 и ≈ 8,14"
//   GraphDescription({ 1, 0, 1, {}, 0.0L, 1.0L, {}, "(0; 1)" })
//     -> "Парабола с вершиной (0; 1), действительных корней нет"
//   GraphDescription({ 0, 2, 3, { -1.5L }, {}, {}, { "−1.5" }, "" }) -> "Прямая, корень −1.5"
//   the graph of (x² − 9)/(x − 3) -> "График функции, корень −3, выколотая точка (3; 6)"
QString GraphDescription(const Parabola& parabola);

class TParabolaGraph : public QWidget {
    Q_OBJECT

public:
    explicit TParabolaGraph(QWidget* parent = nullptr);

    // Shows the graph of `parabola` with `caption` above it and `separator` in the numbers of
    // its axes, or nothing but the background when given none.
    void setParabola(
        const std::optional<Parabola>& parabola, const QString& caption, const QString& separator);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Where the last painting put everything: nothing before the first, or without a graph.
    const GraphLayout& paintedLayout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Parabola> m_parabola;
    QString m_caption;
    QString m_separator;
    GraphLayout m_layout;
};

} // namespace quadratic
