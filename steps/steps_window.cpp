#include "steps_window.h"

#include "appearance.h"
#include "application.h"
#include "parabola_graph.h"
#include "steps_text.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

namespace quadratic {

using namespace Qt::StringLiterals;

namespace {

    constexpr int gap = 8;

    QPageLayout A4WithMargins()
    {
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
            QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    }

} // namespace

TStepsWindow::TStepsWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(u"StepsWindow"_s);
    setWindowTitle(u"Ход решения"_s);
    setAccessibleName(u"Ход решения"_s);
    setFont(StepsFont(12));

    m_equation = new QLineEdit(this);
    m_equation->setObjectName(u"schoolEquation"_s);
    m_equation->setAccessibleName(u"Уравнение"_s);
    m_equation->setFont(StepsFont(16));
    m_equation->setPlaceholderText(u"например, (x − 3)(x + 3) = 7"_s);
    auto* equationLabel = new QLabel(u"&Уравнение:"_s, this);
    equationLabel->setBuddy(m_equation);
    QPushButton* solveTyped
        = createButton(u"Решить"_s, u"schoolSolveButton"_s, &TStepsWindow::solveTypedClick);
    connect(m_equation, &QLineEdit::returnPressed, this,
        Dispatched(this, &TStepsWindow::solveTypedClick));

    m_text = new TStepsText(this);
    m_text->setObjectName(u"StepsText"_s);
    m_text->setAccessibleName(u"Шаги решения"_s);
    m_text->setFont(StepsFont(16));

    m_graph = new TParabolaGraph(this);
    m_graph->setObjectName(u"StepsGraph"_s);

    m_print = createButton(u"Печать…"_s, u"printButton"_s, &TStepsWindow::printClick);
    m_savePdf
        = createButton(u"Сохранить в PDF…"_s, u"savePdfButton"_s, &TStepsWindow::savePdfClick);

    m_toMainWindow = createButton(
        u"В главное окно"_s, u"toMainWindowButton"_s, &TStepsWindow::toMainWindowClick);
    m_toMainWindow->setToolTip(u"Набрать стандартный вид уравнения в главном окне"_s);

    auto* equationRow = new QHBoxLayout;
    equationRow->addWidget(equationLabel);
    equationRow->addWidget(m_equation, 1);
    equationRow->addWidget(solveTyped);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_toMainWindow);
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(m_savePdf);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(equationRow);
    // As much room for the lines as for the graph: a full solution runs to twenty lines.
    layout->addWidget(m_text, 1);
    layout->addWidget(m_graph, 1);
    layout->addLayout(buttons);

    // Beside the main window on a small or magnified screen there may be room only for a narrow
    // strip: there the rows of controls stand one under another, as narrow as their widest.
    m_rows = { equationRow, buttons };
    m_wideWidth = layout->minimumSize().width();
    arrangeRows(QBoxLayout::TopToBottom);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    setMinimumSize(layout->minimumSize());
    resize(540, 700);
    showHint();
}

void TStepsWindow::arrangeRows(QBoxLayout::Direction direction)
{
    for (QBoxLayout* row : m_rows)
        row->setDirection(direction);
}

void TStepsWindow::resizeEvent(QResizeEvent* event)
{
    arrangeRows(
        event->size().width() >= m_wideWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    QWidget::resizeEvent(event);
}

TStepsWindow::~TStepsWindow() = default;

QPushButton* TStepsWindow::createButton(
    const QString& text, const QString& name, void (TStepsWindow::*click)())
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, Dispatched(this, click));
    return button;
}

void TStepsWindow::showSolution(const QString& equation, const std::string& text,
    const Coefficients& stored, int precision, const std::string& separator)
{
    showSteps(equation, SolveSteps(text, stored, precision, separator),
        QString::fromStdString(separator));
}

void TStepsWindow::showSteps(
    const QString& equation, const SolutionSteps& steps, const QString& separator)
{
    m_equation->setText(equation);
    m_windowText.reset();
    showDocument(DocumentOf(equation, steps, separator), Shown::MainWindow);
}

void TStepsWindow::showHint()
{
    if (m_shown == Shown::Typed)
        return;
    m_shown = Shown::Hint;
    m_document.reset();
    m_windowText.reset();
    m_equation->clear();
    m_text->setLines({ u"Нажмите «Решить» в главном окне или наберите уравнение в строке "
                       u"«Уравнение», например (x − 3)(x + 3) = 7, и нажмите Enter."_s });
    m_graph->setParabola(std::nullopt, {}, {});
    m_graph->hide();
    m_print->setEnabled(false);
    m_savePdf->setEnabled(false);
    m_toMainWindow->setEnabled(false);
}

void TStepsWindow::setFormat(int precision, const std::string& separator)
{
    const bool changed = precision != m_precision || separator != m_separator;
    m_precision = precision;
    m_separator = separator;
    if (changed && m_shown == Shown::Typed)
        solveTypedClick();
}

void TStepsWindow::solveTypedClick()
{
    const QString equation = m_equation->text();
    const SchoolSteps school = SolveSchoolSteps(equation.toStdString(), m_precision, m_separator);
    // A text the main window reads as typed goes there as typed.
    m_windowText.reset();
    if (school.windowReads)
        m_windowText = equation;
    else if (school.windowText)
        m_windowText = QString::fromStdString(*school.windowText);
    showDocument(DocumentOf(equation, school, QString::fromStdString(m_separator)), Shown::Typed);
}

void TStepsWindow::showDocument(StepsDocument document, Shown shown)
{
    m_shown = shown;
    m_document = std::move(document);
    m_text->setLines(m_document->lines);
    m_graph->setParabola(m_document->parabola, m_document->caption, m_document->separator);
    m_graph->setVisible(m_document->parabola.has_value());
    m_print->setEnabled(true);
    m_savePdf->setEnabled(true);
    m_toMainWindow->setEnabled(shown == Shown::Typed && m_windowText);
}

void TStepsWindow::toMainWindowClick()
{
    if (m_windowText)
        emit toMainWindow(*m_windowText);
}

void TStepsWindow::placeBeside(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect screen = window.screen()->availableGeometry();
    // The main window's frame tells how much the desktop adds around a window.
    const QSize decoration = frame.size() - window.size();
    const QSize wanted = size() + decoration;
    // The room on each side of the main window, in the order they are tried.
    const QRect right(QPoint(frame.right() + 1 + gap, screen.top()), screen.bottomRight());
    const QRect left(screen.topLeft(), QPoint(frame.left() - 1 - gap, screen.bottom()));
    const QRect below(QPoint(screen.left(), frame.bottom() + 1 + gap), screen.bottomRight());
    const auto fits = [&](const QRect& room, QSize size) {
        return room.width() >= size.width() && room.height() >= size.height();
    };
    const auto area = [](const QRect& rect) {
        return rect.isValid() ? qint64(rect.width()) * rect.height() : 0;
    };
    const auto largest = [&](std::initializer_list<QRect> rooms) {
        return std::max(rooms, [&](const QRect& a, const QRect& b) { return area(a) < area(b); });
    };
    const QSize narrowest = minimumSize() + decoration;
    const auto fitsNarrowest
        = [&](const QRect& room) { return fits(room, narrowest) ? room : QRect(); };
    // The first side with room for the window as it is; else the largest where it fits shrunk,
    // down to its narrowest; else the largest of all, where it covers the least.
    QRect room;
    for (const QRect& side : { right, left, below }) {
        if (fits(side, wanted)) {
            room = side;
            break;
        }
    }
    if (!room.isValid())
        room = largest({ fitsNarrowest(right), fitsNarrowest(left), fitsNarrowest(below) });
    if (!room.isValid())
        room = largest({ right, left, below });
    if (!room.isValid())
        room = screen;
    resize(size().boundedTo(room.size() - decoration).expandedTo(minimumSize()));
    const QSize outer = size() + decoration;
    // Level with the main window's top, or under its left edge, as far as the room allows.
    const QPoint start = room == below ? QPoint(frame.left(), room.top())
        : room == left                 ? QPoint(room.right() + 1 - outer.width(), frame.top())
                                       : QPoint(room.left(), frame.top());
    const auto clamp
        = [](int value, int low, int high) { return std::clamp(value, low, std::max(low, high)); };
    const QPoint inRoom(clamp(start.x(), room.left(), room.right() + 1 - outer.width()),
        clamp(start.y(), room.top(), room.bottom() + 1 - outer.height()));
    // Larger than every room even at its smallest, it stays on the screen, over a part of the
    // main window.
    move(clamp(inRoom.x(), screen.left(), screen.right() + 1 - outer.width()),
        clamp(inRoom.y(), screen.top(), screen.bottom() + 1 - outer.height()));
}

void TStepsWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TStepsWindow::printClick()
{
    if (!m_document)
        return;
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setPageLayout(A4WithMargins());
    }
    m_printer->setDocName(m_document->title);
    // Not modal for the whole program, so that nothing waits in a nested event loop.
    auto* dialog = new QPrintDialog(m_printer.get(), this);
    dialog->setObjectName(u"printDialog"_s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, Dispatched(this, &TStepsWindow::print));
    dialog->open();
}

void TStepsWindow::print()
{
    if (m_document && !PaintDocument(*m_printer, *m_document))
        throw std::runtime_error("Не удалось напечатать ход решения");
}

void TStepsWindow::savePdfClick()
{
    if (!m_document)
        return;
    // The user's documents, where the file will be looked for later; the home folder where
    // there is no such folder, rather than the program's working one that the dialog falls to.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    auto* dialog = new QFileDialog(this, u"Сохранить ход решения в PDF"_s,
        QDir(folder).filePath(u"Ход решения.pdf"_s), u"PDF (*.pdf)"_s);
    dialog->setObjectName(u"savePdfDialog"_s);
    // Qt's own dialog speaks Russian under every locale, as the program does; a desktop's own
    // would follow the desktop's language.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(u"pdf"_s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, Dispatched(this, &TStepsWindow::savePdfTo));
    dialog->open();
}

void TStepsWindow::savePdfTo(const QString& path)
{
    if (!m_document)
        return;
    if (const std::optional<QString> failure = WriteStepsPdf(path, *m_document)) {
        QString message = *failure;
        message[0] = message[0].toUpper();
        throw std::runtime_error(message.toStdString());
    }
}

} // namespace quadratic
