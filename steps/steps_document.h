#pragma once

// The steps of one Solve on paper, A4: the equation as the title, the step lines, the graph.
// The window prints it and saves it as a PDF; quadratic-cli writes the same PDF without one.

#include "school_steps.h"
#include "solution_steps.h"

#include <QString>
#include <QStringList>
#include <optional>

class QPagedPaintDevice;

namespace quadratic {

struct StepsDocument {
    QString title; // the equation as the notebook writes it: "x² − 9x + 7 = 0"
    QStringList lines;
    std::optional<Parabola> parabola; // none where a graph would say nothing: 0 = 0, a refusal
    QString caption; // the graph's function: "y = x² − 9x + 7"
    QString separator; // the decimal separator of the lines, for the graph's axes
};

// The steps of `equation`, as typed, titled with it as the notebook writes it (as typed where
// no reader takes it).
StepsDocument DocumentOf(
    const QString& equation, const SolutionSteps& steps, const QString& separator);
// The steps of any school equation, with its graph where it has one worth drawing.
StepsDocument DocumentOf(
    const QString& equation, const SchoolSteps& school, const QString& separator);

// Draws `document` on the pages of `device`, which is set up for them already; the graph goes
// to a page of its own when the lines leave too little room for it. The drawing is scaled to
// the device's resolution, never a picture of the screen. False when nothing can be drawn on
// the device.
bool PaintDocument(QPagedPaintDevice& device, const StepsDocument& document);

// Writes `document` to the PDF file `path`, on A4 with margins of 20 mm. Without a running
// application it runs one for the time, on the offscreen platform where there is no display.
// The Russian message of what failed, or nothing when the file was written.
std::optional<QString> WriteStepsPdf(const QString& path, const StepsDocument& document);

} // namespace quadratic
