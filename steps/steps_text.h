#pragma once

// The text pane of «Ход решения»: the step lines, read-only and without a caret, each wrapping
// to the pane's width only between its parts; selected text is copied as the steps wrote it.
// The answer, the last line that starts with «Ответ» (or the last line), is always in view: while
// the pane shows other lines than it, it is pinned under them.

#include <QPlainTextEdit>
#include <QStringList>

class QLabel;

namespace quadratic {

class TStepsText : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TStepsText(QWidget* parent = nullptr);

    void setLines(const QStringList& lines);

    // The lines as the steps wrote them, one a line.
    QString text() const;

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shows the lines again for the pane's width: which parts fit on a line depends on it.
    void layOut();
    // Pins the answer under the other lines while it is out of view, and takes it away once the
    // pane shows it.
    void pinAnswer();

    QStringList m_lines;
    int m_laidOutWidth = -1;
    QLabel* m_pinned;
    // While the text is set or the last line pinned, the pane's own signals of its new room
    // change nothing.
    bool m_arranging = false;
};

} // namespace quadratic
