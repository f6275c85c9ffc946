#include "steps_text.h"

#include "step_line_breaks.h"

#include <QMimeData>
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
    QStringList shown;
    for (const QString& line : lines)
        shown << WithFormulasWhole(line);
    setPlainText(shown.join(u'\n'));
}

QString TStepsText::text() const { return AsWritten(toPlainText()); }

QMimeData* TStepsText::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(AsWritten(textCursor().selection().toPlainText()));
    return data;
}

} // namespace quadratic
