#include "steps_window.h"

#include "appearance.h"
#include "parabola_graph.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

namespace quadratic {

using namespace Qt::StringLiterals;

namespace {

    constexpr int gap = 8;

}

TStepsWindow::TStepsWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"StepsWindow"_s);
    setWindowTitle(u"Ход решения"_s);
    setAccessibleName(u"Ход решения"_s);
    setFont(ControlFont(12));

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(u"StepsText"_s);
    m_text->setAccessibleName(u"Шаги решения"_s);
    m_text->setFont(ControlFont(16));
    // Read-only text keeps selection and copying, with the mouse and the keyboard.
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    m_graph = new TParabolaGraph(this);
    m_graph->setObjectName(u"StepsGraph"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 2);
    layout->addWidget(m_graph, 3);
    resize(520, 600);
    showHint();
}

void TStepsWindow::showSolution(const std::string& text, const Coefficients& stored, int precision,
    const std::string& separator)
{
    showSteps(SolveSteps(text, stored, precision, separator), QString::fromStdString(separator));
}

void TStepsWindow::showSteps(const SolutionSteps& steps, const QString& separator)
{
    QStringList lines;
    for (const std::string& line : steps.lines)
        lines << QString::fromStdString(line);
    m_text->setPlainText(lines.join(u'\n'));
    m_graph->setParabola(steps.parabola, separator);
    m_graph->show();
}

void TStepsWindow::showHint()
{
    m_text->setPlainText(u"Нажмите «Решить», чтобы увидеть ход решения."_s);
    m_graph->setParabola(std::nullopt, {});
    m_graph->hide();
}

void TStepsWindow::placeBeside(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect screen = window.screen()->availableGeometry();
    // The main window's frame tells how much the desktop adds around a window.
    const QSize decoration = frame.size() - window.size();
    resize(this->size().boundedTo(screen.size() - decoration));
    const QSize size = this->size() + decoration;
    int left = frame.right() + 1 + gap;
    if (left + size.width() > screen.right() + 1)
        left = frame.left() - gap - size.width();
    left = std::clamp(
        left, screen.left(), std::max(screen.left(), screen.right() + 1 - size.width()));
    const int top = std::clamp(
        frame.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()));
    move(left, top);
}

void TStepsWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quadratic
