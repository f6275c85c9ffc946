#include "steps_text.h"

#include "step_line_breaks.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QLabel>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <algorithm>

namespace quadratic {

using namespace Qt::StringLiterals;

TStepsText::TStepsText(QWidget* parent)
    : QPlainTextEdit(parent)
    , m_pinned(new QLabel(this))
{
    setReadOnly(true);
    // Selecting with the mouse and Ctrl+A, copying with Ctrl+C; no keyboard cursor, whose caret
    // would suggest the text can be edited.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A part wider than the pane still wraps, anywhere, rather than be cut off.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    // In the margin that the pane leaves under its lines while it is shown; its own shade tells
    // it from the lines that scroll. The line itself is copied from the pane.
    m_pinned->setObjectName(u"StepsAnswer"_s);
    m_pinned->setTextFormat(Qt::PlainText);
    m_pinned->setWordWrap(true);
    m_pinned->setBackgroundRole(QPalette::AlternateBase);
    m_pinned->setAutoFillBackground(true);
    m_pinned->setMargin(static_cast<int>(document()->documentMargin()));
    m_pinned->hide();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TStepsText::pinAnswer);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &TStepsText::pinAnswer);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        &TStepsText::pinAnswer);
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
    if (width == m_laidOutWidth || m_arranging)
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
    {
        const QScopedValueRollback arranging(m_arranging, true);
        setPlainText(shown.join(u'\n'));
        verticalScrollBar()->setValue(scrolled);
    }
    pinAnswer();
}

void TStepsText::pinAnswer()
{
    // Setting the text and pinning change the room of the lines, which brings this back.
    if (m_arranging)
        return;
    const QScopedValueRollback arranging(m_arranging, true);
    // The answer; a remark may follow it, as on the complex roots.
    QTextBlock answer = document()->lastBlock();
    for (QTextBlock block = answer; block.isValid(); block = block.previous()) {
        if (block.text().startsWith(u"Ответ"_s)) {
            answer = block;
            break;
        }
    }
    const QRectF shown = blockBoundingGeometry(answer).translated(contentOffset());
    // Pinned, the line stays so until the pane shows it again: pinning only takes room away, and
    // unpinning only gives room back, so the two never chase each other.
    const bool inView = shown.top() >= 0 && shown.bottom() <= viewport()->height();
    if (inView || m_lines.size() < 2) {
        m_pinned->hide();
        setViewportMargins(0, 0, 0, 0);
    } else {
        m_pinned->setText(answer.text());
        const QRect content = contentsRect();
        const int width = viewport()->width();
        // All of it, where the pane is so low that it leaves only a line of the others.
        const int height = std::min(
            m_pinned->heightForWidth(width), content.height() - QFontMetrics(font()).lineSpacing());
        setViewportMargins(0, 0, 0, height);
        m_pinned->setGeometry(content.left(), content.bottom() + 1 - height, width, height);
        m_pinned->show();
    }
}

void TStepsText::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    layOut();
    pinAnswer();
}

QString TStepsText::text() const { return AsWritten(toPlainText()); }

QMimeData* TStepsText::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(AsWritten(textCursor().selection().toPlainText()));
    return data;
}

} // namespace quadratic
