/*
 * Forwards paint and resize events to connected slots as signals.
 */
#include "client_area.h"

#include <QPaintEvent>

namespace quadratic {

TClientArea::TClientArea(QWidget* parent)
    : QWidget(parent)
{
}

// Needs direct connections: a queued slot would run after this returns, too late to paint.
void TClientArea::paintEvent(QPaintEvent* event) { emit paint(event->region()); }

void TClientArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit resized();
}

} // namespace quadratic
