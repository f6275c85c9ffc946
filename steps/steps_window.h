#pragma once

// The window «Ход решения»: the steps of the last Solve as a pupil writes them, and under them
// the graph of the equation's parabola. Escape closes it.

#include "solution_steps.h"

#include <QWidget>

class QPlainTextEdit;

namespace quadratic {

class TParabolaGraph;

class TStepsWindow : public QWidget {
    Q_OBJECT

public:
    // A window of its own, kept above `parent` where the desktop does so; starts with the hint.
    explicit TStepsWindow(QWidget* parent = nullptr);

    // Works out the steps of the Solve and shows them.
    void showSolution(const std::string& text, const Coefficients& stored, int precision,
        const std::string& separator);

    // The step lines and the graph of one Solve; `separator` is the one the lines were written
    // with, for the graph's numbers.
    void showSteps(const SolutionSteps& steps, const QString& separator);

    // While no results are shown: the one line that asks for «Решить», and no graph.
    void showHint();

    // Places the window to the right of `window`'s frame, or to its left where the screen ends,
    // no larger than the screen.
    void placeBeside(const QWidget& window);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPlainTextEdit* m_text;
    TParabolaGraph* m_graph;
};

} // namespace quadratic
