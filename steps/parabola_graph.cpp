/*
 * Shows a graph in a widget and puts it into words for assistive tools. setParabola stores the
 * inputs, rebuilds the description at once and schedules a repaint; paintEvent later passes those
 * inputs to PaintParabola and keeps the layout it returns. So m_layout matches new inputs only
 * after the next paint.
 */
#include "parabola_graph.h"

#include "parabola_painter.h"

#include <QPainter>
#include <QStringList>

namespace quadratic {

using namespace Qt::StringLiterals;

QString GraphDescription(const Parabola& parabola)
{
    QStringList roots;
    for (std::size_t i = 0; i < parabola.roots.size(); ++i) {
        // A root without a label still adds an empty string, so the choice of singular or plural
        // below follows the number of roots.
        roots << (i < parabola.rootLabels.size() ? QString::fromStdString(parabola.rootLabels[i])
                                                 : QString());
    }
    const QString rootsText = roots.isEmpty() ? u"действительных корней нет"_s
        : roots.size() == 1                   ? u"корень "_s + roots.front()
                                              : u"корни "_s + roots.join(u" и "_s);
    // Tested before the coefficients, so a function with a numerator is never called a parabola or
    // a line.
    if (!parabola.numerator.empty()) {
        QStringList holes;
        for (const GraphHole& hole : parabola.holes)
            holes << QString::fromStdString(hole.label);
        return u"График функции, "_s + rootsText
            + (holes.isEmpty()          ? QString()
                    : holes.size() == 1 ? u", выколотая точка "_s + holes.front()
                                        : u", выколотые точки "_s + holes.join(u" и "_s));
    }
    if (parabola.a != 0)
        return u"Парабола с вершиной "_s + QString::fromStdString(parabola.vertexLabel) + u", "_s
            + rootsText;
    if (parabola.b != 0)
        return u"Прямая, "_s + rootsText;
    // Here a = b = 0 and rootsText is unused: c = 5 has no roots, while c = 0 makes every number a
    // root.
    return parabola.c != 0 ? u"Прямая, корней нет"_s : u"Прямая y = 0, корень — любое число"_s;
}

TParabolaGraph::TParabolaGraph(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(u"График"_s);
    setBackgroundRole(QPalette::Base);
    // Qt fills the background before paintEvent, so its early return leaves an empty ground.
    setAutoFillBackground(true);
}

void TParabolaGraph::setParabola(
    const std::optional<Parabola>& parabola, const QString& caption, const QString& separator)
{
    m_parabola = parabola;
    m_caption = caption;
    m_separator = separator;
    setAccessibleDescription(parabola ? GraphDescription(*parabola) : QString());
    update();
}

QSize TParabolaGraph::sizeHint() const { return { 480, 320 }; }

QSize TParabolaGraph::minimumSizeHint() const { return { 150, 100 }; }

void TParabolaGraph::paintEvent(QPaintEvent*)
{
    // Cleared first, so that without a parabola no places from the previous graph remain.
    m_layout = {};
    if (!m_parabola)
        return;
    QPainter painter(this);
    m_layout = PaintParabola(painter, rect(), *m_parabola, m_caption, m_separator,
        { font(), palette().color(QPalette::Text), palette().color(QPalette::Midlight),
            palette().color(QPalette::Base) });
}

} // namespace quadratic
