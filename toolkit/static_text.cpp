/*
 * Refits the label to its caption at construction, in setCaption and on a font change.
 */
#include "static_text.h"

#include <QEvent>

namespace quadratic {

TStaticText::TStaticText(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAutoFillBackground(true);
    fitCaption();
}

void TStaticText::setCaption(const QString& caption)
{
    setText(caption);
    fitCaption();
}

void TStaticText::changeEvent(QEvent* event)
{
    // The base class goes first, so that sizeHint() measures with the new font.
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitCaption();
}

void TStaticText::fitCaption() { resize(text().isEmpty() ? QSize(4, 4) : sizeHint()); }

} // namespace quadratic
