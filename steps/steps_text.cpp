#include "steps_text.h"

#include "step_line_breaks.h"

#include <QFontMetricsF>
#include <QMimeData>
#include <QScrollBar>
#include <QTextDocumentFragment>

namespace quadratic {

TStepsText::TStepsText(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // Selecting with the mouse and Ctrl+A, copying with Ctrl+C; no keyboard cursor, whose caret
    // would suggest the text can be edited.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A part wider than the pane still wraps, anywhere, rather than be cut off.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void TStepsText::setLines(const QStringList& lines)
{
    m_lines = lines;
    m_laidOutWidth = -1;
    layOut();
}

void TStepsText::layOut()
{
    const int width = viewport()->width();
    if (width == m_laidOutWidth)
        return;
    m_laidOutWidth = width;
    const QFontMetricsF metrics(font());
    // Measured as if the scroll bar showed, so that its coming or going changes nothing.
    const int scrollBar
        = verticalScrollBar()->isVisible() ? 0 : verticalScrollBar()->sizeHint().width();
    const qreal room = width - scrollBar - 2 * document()->documentMargin();
    const auto fits
        = [&](QStringView part) { return metrics.horizontalAdvance(part.toString()) <= room; };
    QStringList shown;
    for (const QString& line : std::as_const(m_lines))
        shown << WithFormulasWhole(line, fits);
    // The same place in the text stays in view.
    const int scrolled = verticalScrollBar()->value();
    setPlainText(shown.join(u'\n'));
    verticalScrollBar()->setValue(scrolled);
}

void TStepsText::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    layOut();
}

QString TStepsText::text() const { return AsWritten(toPlainText()); }

QMimeData* TStepsText::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(AsWritten(textCursor().selection().toPlainText()));
    return data;
}

} // namespace quadratic
