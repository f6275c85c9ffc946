#pragma once

// The text pane of «Ход решения»: the step lines, read-only and without a caret, each wrapping
// to the pane's width only between its parts; selected text is copied as the steps wrote it.

#include <QPlainTextEdit>
#include <QStringList>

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

    QStringList m_lines;
    int m_laidOutWidth = -1;
};

} // namespace quadratic
