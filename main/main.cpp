#include "main.h"

#include "appearance.h"
#include "application.h"
#include "bitmap.h"
#include "client_area.h"
#include "edit.h"
#include "memo.h"
#include "regional_settings.h"
#include "root_finder.h"
#include "spin_edit.h"
#include "static_text.h"
#include "steps_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <array>

namespace quadratic {

using namespace Qt::StringLiterals;

namespace {

    // The client area below the menu bar.
    constexpr QSize clientSize(537, 234);

    // The reader takes the text one byte per character and looks only for ASCII characters,
    // so every other character becomes one byte above 127.
    std::string EquationBytes(const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        std::string buffer;
        return std::string(EquationTextFromUtf8(
            std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), buffer));
    }

    int EquationCharacter(QChar character)
    {
        return static_cast<unsigned char>(EquationBytes(QString(character)).front());
    }

} // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent)
    , m_decimalSeparator(UserDecimalSeparator().toStdString())
{
    setObjectName(u"Form1"_s);
    setWindowTitle(u"Квадратное уравнение"_s);
    setWindowIcon(QIcon(u":/quadratic.png"_s));
    createControls();
    createActions();
    createMenus();
    move(192, 114);
    resize(clientSize.width(), MainMenu1->sizeHint().height() + clientSize.height());

    EditUravn->setFocus();
    EditUravn->selectAll();
    TApplication::Dispatch([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

void TForm1::createControls()
{
    m_clientArea = new TClientArea(this);
    m_clientArea->setObjectName(u"ClientArea"_s);
    m_clientArea->setFont(ControlFont(11));
    setCentralWidget(m_clientArea);

    // Created in tab order; each control lies above the ones created before it.
    EditUravn = new TEdit(u"x^2-9x+7="_s, m_clientArea);
    EditUravn->setObjectName(u"EditUravn"_s);
    EditUravn->setAccessibleName(u"Уравнение"_s);
    EditUravn->setGeometry(40, 24, 241, 37);
    EditUravn->setFont(ControlFont(24));
    EditUravn->setKeyFilter([this](QChar character) { return EditUravnKeyPress(character); });

    butStart = new QPushButton(u"Решить"_s, m_clientArea);
    butStart->setObjectName(u"butStart"_s);
    butStart->setGeometry(344, 24, 185, 33);
    butStart->setFont(ControlFont(11));
    butStart->setEnabled(false);
    // Enter and Return click the focused button, as Space does.
    butStart->setAutoDefault(true);

    m_resultLines = { createResultLine(1, { 8, 72 }, 19), createResultLine(2, { 8, 144 }, 24),
        createResultLine(3, { 8, 192 }, 24) };

    SpinEdit1 = new TSpinEdit(0, 6, m_clientArea);
    SpinEdit1->setObjectName(u"SpinEdit1"_s);
    SpinEdit1->setGeometry(488, 64, 41, 39);
    SpinEdit1->setFont(ControlFont(24));

    StaticText4 = new QLabel(u"Знаков после запятой"_s, m_clientArea);
    StaticText4->setObjectName(u"StaticText4"_s);
    StaticText4->setGeometry(368, 64, 113, 41);
    StaticText4->setFont(ControlFont(16));
    StaticText4->setAlignment(Qt::AlignCenter);
    StaticText4->setWordWrap(true);
    StaticText4->setAutoFillBackground(true);
    StaticText4->setBuddy(SpinEdit1);

    Memo1 = new TMemo(HelpText(), m_clientArea);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setAccessibleName(u"Справка"_s);
    Memo1->setGeometry(0, 0, 537, 25);
    Memo1->setFont(ControlFont(16));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->hide();

    connect(m_clientArea, &TClientArea::paint, this, Dispatched(this, &TForm1::FormPaint));
    connect(m_clientArea, &TClientArea::resized, this, &TForm1::fitMemo1);
    connect(EditUravn, &TEdit::keyUp, this, Dispatched(this, &TForm1::EditUravnKeyUp));
    connect(butStart, &QPushButton::clicked, this, Dispatched(this, &TForm1::butStartClick));
    connect(SpinEdit1, &TSpinEdit::changed, this, Dispatched(this, &TForm1::SpinEdit1Change));
    connect(Memo1, &TMemo::clicked, this, Dispatched(this, &TForm1::Memo1Click));
}

TStaticText* TForm1::createResultLine(int number, QPoint position, int fontSize)
{
    auto* line = new TStaticText(m_clientArea);
    line->setObjectName(u"StaticText%1"_s.arg(number));
    line->move(position);
    line->setFont(ControlFont(fontSize));
    line->hide();
    return line;
}

void TForm1::createActions()
{
    // No item has a shortcut or an access letter: the texts carry no "&".
    N2 = new QAction(u"Как решать"_s, this);
    N2->setObjectName(u"N2"_s);
    connect(N2, &QAction::triggered, this, Dispatched(this, &TForm1::N2Click));

    m_stepsItem = new QAction(u"Ход решения"_s, this);
    m_stepsItem->setObjectName(u"stepsItem"_s);
    connect(m_stepsItem, &QAction::triggered, this, Dispatched(this, &TForm1::stepsItemClick));

    N3 = new QAction(u"О программе"_s, this);
    N3->setObjectName(u"N3"_s);
    N3->setVisible(false);

    N4 = new QAction(this);
    N4->setObjectName(u"N4"_s);
    N4->setSeparator(true);

    N5 = new QAction(u"Выход"_s, this);
    N5->setObjectName(u"N5"_s);
    connect(N5, &QAction::triggered, this, Dispatched(this, &TForm1::N5Click));
}

void TForm1::createMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(u"MainMenu1"_s);
    setMenuBar(MainMenu1);

    N1 = MainMenu1->addMenu(u"Справка"_s);
    N1->setObjectName(u"N1"_s);
    N1->menuAction()->setObjectName(u"N1"_s);
    N1->addActions({ N2, m_stepsItem, N3, N4, N5 });
    // The steps are the item used most after a Solve: on the bar itself they are one click
    // away. The same action, so both places open the window alike.
    MainMenu1->addAction(m_stepsItem);
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        m_decimalSeparator = UserDecimalSeparator().toStdString();
    QMainWindow::changeEvent(event);
}

void TForm1::fitMemo1()
{
    if (m_memo1FillsClientArea)
        Memo1->setGeometry(m_clientArea->rect());
}

void TForm1::hideResultLines()
{
    for (TStaticText* line : m_resultLines)
        line->hide();
}

void TForm1::clearResultLines()
{
    for (TStaticText* line : m_resultLines)
        line->setCaption({});
}

void TForm1::FormCreate()
{
    BackgroundPicture = std::make_unique<TBitmap>();
    BackgroundPicture->LoadFromFile(u"fon.bmp"_s);
    m_memo1FillsClientArea = true;
    fitMemo1();
    HelpShown = false;
}

void TForm1::FormPaint(const QRegion& region)
{
    // The controls that paint their own background leave holes in the region to paint. Qt fills
    // such a region row by row and, from 96 rows on, hands the rows to a pool of threads that it
    // starts on the first paint; within one rectangle it copies the picture's rows directly. So
    // the region is painted one rectangle at a time.
    QPainter painter(m_clientArea);
    const QColor background = m_clientArea->palette().color(QPalette::Window);
    for (const QRect& rect : region) {
        painter.setClipRect(rect);
        painter.fillRect(rect, background);
        if (BackgroundPicture && !BackgroundPicture->isEmpty()) {
            const QRect picturePart = rect & BackgroundPicture->image().rect();
            if (!picturePart.isEmpty())
                painter.drawImage(picturePart.topLeft(), BackgroundPicture->image(), picturePart);
        }
    }
}

bool TForm1::EditUravnKeyPress(QChar character)
{
    return IsEquationKey(EquationCharacter(character));
}

void TForm1::EditUravnKeyUp()
{
    EquationText = EquationBytes(EditUravn->text());
    butStart->setEnabled(false);
    clearResultLines();
    hideResultLines();
    m_solved.reset();
    updateStepsWindow();
    if (ReadEquation(EquationText, Coefficients))
        butStart->setEnabled(true);
}

void TForm1::butStartClick()
{
    const int Precision = SpinEdit1->value();
    for (TStaticText* line : m_resultLines)
        line->show();
    // Before the Solve, which may end in the error box: the steps say where it fails.
    m_solved = SolvedEquation { EquationText, Coefficients, Precision, m_decimalSeparator,
        EditUravn->text() };
    updateStepsWindow();

    ResultLines lines;
    const auto setTexts = [&] {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i])
                m_resultLines[i]->setCaption(QString::fromStdString(*lines[i]));
        }
    };
    try {
        SolveEquation(Coefficients, Precision, m_decimalSeparator, lines);
    } catch (...) {
        // The lines written before the error are shown with it.
        setTexts();
        throw;
    }
    setTexts();
}

void TForm1::SpinEdit1Change()
{
    hideResultLines();
    clearResultLines();
    m_solved.reset();
    updateStepsWindow();
}

void TForm1::N2Click()
{
    HelpShown = true;
    // Shown over every control without taking the focus: typing still edits the equation box.
    Memo1->show();
    Memo1->raise();
}

void TForm1::N5Click() { QCoreApplication::exit(0); }

void TForm1::Memo1Click()
{
    if (!HelpShown)
        return;
    HelpShown = false;
    // The click gave the panel the focus. Hiding a focused widget would hand the focus to the
    // next control; it is dropped instead, so that no control has it until the user picks one.
    Memo1->clearFocus();
    Memo1->hide();
}

void TForm1::stepsItemClick()
{
    if (!m_stepsWindow) {
        m_stepsWindow = new TStepsWindow(this);
        m_stepsWindow->placeBeside(*this);
        connect(m_stepsWindow, &TStepsWindow::toMainWindow, this,
            Dispatched(this, &TForm1::stepsToMainWindow));
    }
    m_stepsWindow->show();
    updateStepsWindow();
    m_stepsWindow->raise();
    m_stepsWindow->activateWindow();
}

void TForm1::updateStepsWindow()
{
    if (!m_stepsWindow)
        return;
    m_stepsWindow->setFormat(SpinEdit1->value(), m_decimalSeparator);
    // A closed window is brought up to date when it is shown again.
    if (!m_stepsWindow->isVisible())
        return;
    if (m_solved) {
        m_stepsWindow->showSolution(m_solved->typed, m_solved->text, m_solved->stored,
            m_solved->precision, m_solved->separator);
    } else {
        m_stepsWindow->showHint();
    }
}

// The standard form of an equation typed in «Ход решения», put into the equation box as if
// typed there: the same check follows as after a key release in the box.
void TForm1::stepsToMainWindow(const QString& equation)
{
    EditUravn->setText(equation);
    EditUravnKeyUp();
    activateWindow();
    EditUravn->setFocus();
}

} // namespace quadratic
