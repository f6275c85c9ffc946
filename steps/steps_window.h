#pragma once

// The window «Ход решения»: a line to type any school equation into, which each Solve of the
// main window fills; the steps as a pupil writes them, under them the graph of the equation's
// parabola, and buttons that print them, save them as a PDF and hand the standard form to the
// main window. Escape closes it.

#include "solution_steps.h"
#include "steps_document.h"

#include <QBoxLayout>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>

class QLineEdit;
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

    // Puts `equation`, the main window's text, into the equation line and shows the steps of
    // its Solve: `text` as the window's reader takes it, which the reading stored as `stored`.
    void showSolution(const QString& equation, const std::string& text, const Coefficients& stored,
        int precision, const std::string& separator);

    // The step lines and the graph of one Solve of `equation`; `separator` is the one the
    // lines were written with, for the graph's numbers.
    void showSteps(const QString& equation, const SolutionSteps& steps, const QString& separator);

    // While the main window shows no results: the one line that asks for «Решить», no graph,
    // and nothing to print. The steps of an equation typed here stay: they are not the main
    // window's.
    void showHint();

    // The precision and separator of the steps of a typed equation, as the main window's;
    // the steps shown of one are written again with them.
    void setFormat(int precision, const std::string& separator);

    // Places the window where it covers nothing of `window`: to its right, else to its left,
    // else below it, within the screen, smaller if it must be, down to its narrowest.
    void placeBeside(const QWidget& window);

signals:
    // «В главное окно»: `equation` is the standard form of the typed one, in the main window's
    // notation.
    void toMainWindow(const QString& equation);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where the steps shown came from.
    enum class Shown { Hint, MainWindow, Typed };

    // The equation's row and the buttons' row, side by side or one under another.
    void arrangeRows(QBoxLayout::Direction direction);
    void solveTypedClick();
    void toMainWindowClick();
    void showDocument(StepsDocument document, Shown shown);
    QPushButton* createButton(
        const QString& text, const QString& name, void (TStepsWindow::*click)());
    void printClick();
    void print();
    void savePdfClick();
    void savePdfTo(const QString& path);

    std::array<QBoxLayout*, 2> m_rows {};
    // The least width at which the rows stand side by side.
    int m_wideWidth = 0;
    QLineEdit* m_equation;
    QPushButton* m_toMainWindow;
    TStepsText* m_text;
    TParabolaGraph* m_graph;
    QPushButton* m_print;
    QPushButton* m_savePdf;
    std::optional<StepsDocument> m_document;
    Shown m_shown = Shown::Hint;
    int m_precision = 0;
    std::string m_separator = ",";
    // What «В главное окно» puts into the main window's equation box.
    std::optional<QString> m_windowText;
    // Kept for the next time: the print dialog starts with the printer and settings chosen last.
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace quadratic
