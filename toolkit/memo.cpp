/*
 * Turns left-button presses and releases into one click signal: both event entry points let the
 * base class act first, then hand the event to noteClick, whose shared flag joins a press to its
 * later release.
 */
#include "memo.h"

#include <QMouseEvent>
#include <utility>

namespace quadratic {

TMemo::TMemo(const QString& text, QWidget* parent)
    : QPlainTextEdit(text, parent)
{
    setTabChangesFocus(true);
}

bool TMemo::event(QEvent* event)
{
    const bool handled = QPlainTextEdit::event(event);
    noteClick(*event, *this);
    return handled;
}

bool TMemo::viewportEvent(QEvent* event)
{
    const bool handled = QPlainTextEdit::viewportEvent(event);
    noteClick(*event, *viewport());
    return handled;
}

// After the box has handled the event, so that a handler of the click may hide the box.
void TMemo::noteClick(const QEvent& event, const QWidget& receiver)
{
    const bool press = event.type() == QEvent::MouseButtonPress;
    if (!press && event.type() != QEvent::MouseButtonRelease)
        return;
    const auto& mouse = static_cast<const QMouseEvent&>(event);
    if (mouse.button() != Qt::LeftButton)
        return;
    if (press) {
        m_pressed = true;
        return;
    }
    const QPoint position = receiver.mapTo(this, mouse.position().toPoint());
    // The flag is cleared before the position is tested, so a release outside the box also ends
    // the pending press.
    if (std::exchange(m_pressed, false) && rect().contains(position))
        emit clicked();
}

} // namespace quadratic
