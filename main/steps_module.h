#pragma once

// What the window asks of the module «Ход решения». The program loads the module the first time
// the menu item is chosen: the steps window and the exact arithmetic behind it (GMP) then cost
// the window's start-up nothing.

#include "equation_reader.h"

#include <QtPlugin>
#include <string>

class QWidget;

namespace quadratic {

// The steps window as the main window drives it.
class TStepsView {
public:
    virtual ~TStepsView() = default;

    // The window itself; it belongs to the parent it was created for.
    virtual QWidget* widget() = 0;

    // The steps and the graph of a Solve of `text`, whose reading stored `stored`, at `precision`
    // digits with `separator` as the decimal separator.
    virtual void showSolution(const std::string& text, const Coefficients& stored, int precision,
        const std::string& separator)
        = 0;

    // While no results are shown: the one line that asks for «Решить».
    virtual void showHint() = 0;

    // Places the window beside `window`, within the screen.
    virtual void placeBeside(const QWidget& window) = 0;
};

// The module's entry point.
class TStepsModule {
public:
    virtual ~TStepsModule() = default;

    // A hidden steps window with the hint, a window of its own owned by `parent`.
    virtual TStepsView* createStepsWindow(QWidget* parent) = 0;
};

} // namespace quadratic

// The version at the end changes with every change of the two classes above, so that a module
// of another version is refused rather than called wrongly.
#define QuadraticStepsModule_iid "io.github.kvadratnoe.Quadratic.StepsModule/1"
Q_DECLARE_INTERFACE(quadratic::TStepsModule, QuadraticStepsModule_iid)
