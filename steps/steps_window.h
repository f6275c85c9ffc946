#pragma once

// The window «Ход решения»: the steps of the last Solve as a pupil writes them, under them the
// graph of the equation's parabola, and buttons that print them and save them as a PDF. Escape
// closes it.

#include "solution_steps.h"
#include "steps_document.h"

#include <QWidget>
#include <memory>
#include <optional>

class QPrinter;
class QPushButton;

namespace quadratic {

class TParabolaGraph;
class TStepsText;

class TStepsWindow : public QWidget {
    Q_OBJECT

public:
    // A window of its own, kept above `parent` where the desktop does so; starts with the hint.
    explicit TStepsWindow(QWidget* parent = nullptr);
    ~TStepsWindow() override;

    // Works out the steps of the Solve of `text` (as the window's reader takes it), which the
    // reading stored as `stored`, and shows them.
    void showSolution(const std::string& text, const Coefficients& stored, int precision,
        const std::string& separator);

    // The step lines and the graph of one Solve of `equation`; `separator` is the one the
    // lines were written with, for the graph's numbers.
    void showSteps(const QString& equation, const SolutionSteps& steps, const QString& separator);

    // While no results are shown: the one line that asks for «Решить», no graph, and nothing
    // to print.
    void showHint();

    // Places the window where it covers nothing of `window`: to its right, else to its left,
    // else below it, within the screen, smaller if it must be.
    void placeBeside(const QWidget& window);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* createButton(
        const QString& text, const QString& name, void (TStepsWindow::*click)());
    void printClick();
    void print();
    void savePdfClick();
    void savePdfTo(const QString& path);

    TStepsText* m_text;
    TParabolaGraph* m_graph;
    QPushButton* m_print;
    QPushButton* m_savePdf;
    std::optional<StepsDocument> m_document;
    // Kept for the next time: the print dialog starts with the printer and settings chosen last.
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace quadratic
