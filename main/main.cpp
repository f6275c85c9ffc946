#include "main.h"

#include "appearance.h"
#include "application.h"
#include "bitmap.h"
#include "regional_settings.h"
#include "root_finder.h"
#include "spin_edit.h"
#include "static_text.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <utility>

namespace quadratic {

using namespace Qt::StringLiterals;

namespace {

    // The client area below the menu bar.
    constexpr QSize clientSize(537, 234);

    // The reader takes the text one byte per character and looks only for ASCII characters,
    // so every other character becomes one byte above 127.
    int EquationCharacter(QChar character)
    {
        return character.unicode() < 0x80 ? character.unicode() : 0x80;
    }

    std::string EquationBytes(const QString& text)
    {
        std::string bytes;
        bytes.reserve(text.size());
        for (const QChar character : text)
            bytes += static_cast<char>(EquationCharacter(character));
        return bytes;
    }

    // The characters a keystroke types. Control characters are derived from the key, since
    // test drivers and some platforms attach none (or the plain letter) to Ctrl+letter:
    // Enter 13, Escape 27, Ctrl+A 1 ... Ctrl+Z 26, Ctrl+Backspace 127. Ctrl+Alt is AltGr on
    // some keyboards and types the character it shows. Tab moves the focus and Delete edits,
    // whatever text the platform attaches to them.
    QString TypedCharacters(const QKeyEvent& event)
    {
        const bool control
            = (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
        const int key = event.key();
        switch (key) {
        case Qt::Key_Backspace:
            return QChar(control ? 127 : 8);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QChar(control ? 10 : 13);
        case Qt::Key_Escape:
            return QChar(27);
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:
            return {};
        default:
            break;
        }
        if (control && key >= Qt::Key_A && key <= Qt::Key_Z)
            return QChar(key - Qt::Key_A + 1);
        return event.text();
    }

}

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent)
    , DecimalSeparator(UserDecimalSeparator().toStdString())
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
    ClientArea = new QWidget(this);
    ClientArea->setObjectName(u"ClientArea"_s);
    ClientArea->setFont(ControlFont(11));
    ClientArea->installEventFilter(this);
    setCentralWidget(ClientArea);

    // Created in tab order; each control lies above the ones created before it.
    EditUravn = new QLineEdit(u"x^2-9x+7="_s, ClientArea);
    EditUravn->setObjectName(u"EditUravn"_s);
    EditUravn->setAccessibleName(u"Уравнение"_s);
    EditUravn->setGeometry(40, 24, 241, 37);
    EditUravn->setFont(ControlFont(24));
    EditUravn->installEventFilter(this);

    butStart = new QPushButton(u"Решить"_s, ClientArea);
    butStart->setObjectName(u"butStart"_s);
    butStart->setGeometry(344, 24, 185, 33);
    butStart->setFont(ControlFont(11));
    butStart->setEnabled(false);

    StaticText1 = new TStaticText(ClientArea);
    StaticText1->setObjectName(u"StaticText1"_s);
    StaticText1->move(8, 72);
    StaticText1->setFont(ControlFont(19));
    StaticText1->hide();

    StaticText2 = new TStaticText(ClientArea);
    StaticText2->setObjectName(u"StaticText2"_s);
    StaticText2->move(8, 144);
    StaticText2->setFont(ControlFont(24));
    StaticText2->hide();

    StaticText3 = new TStaticText(ClientArea);
    StaticText3->setObjectName(u"StaticText3"_s);
    StaticText3->move(8, 192);
    StaticText3->setFont(ControlFont(24));
    StaticText3->hide();

    SpinEdit1 = new TSpinEdit(0, 6, ClientArea);
    SpinEdit1->setObjectName(u"SpinEdit1"_s);
    SpinEdit1->setGeometry(488, 64, 41, 39);
    SpinEdit1->setFont(ControlFont(24));

    StaticText4 = new QLabel(u"Знаков после запятой"_s, ClientArea);
    StaticText4->setObjectName(u"StaticText4"_s);
    StaticText4->setGeometry(368, 64, 113, 41);
    StaticText4->setFont(ControlFont(16));
    StaticText4->setAlignment(Qt::AlignCenter);
    StaticText4->setWordWrap(true);
    StaticText4->setAutoFillBackground(true);
    StaticText4->setBuddy(SpinEdit1);

    Memo1 = new QPlainTextEdit(HelpText(), ClientArea);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setAccessibleName(u"Справка"_s);
    Memo1->setGeometry(0, 0, 537, 25);
    Memo1->setFont(ControlFont(16));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A click anywhere in the panel closes it: on its text area and on its frame alike.
    Memo1->installEventFilter(this);
    Memo1->viewport()->installEventFilter(this);
    Memo1->hide();

    connect(butStart, &QPushButton::clicked, this, Dispatched(this, &TForm1::butStartClick));
    connect(SpinEdit1, &TSpinEdit::changed, this, Dispatched(this, &TForm1::SpinEdit1Change));
}

void TForm1::createActions()
{
    // No item has a shortcut or an access letter: the texts carry no "&".
    N2 = new QAction(u"Как решать"_s, this);
    N2->setObjectName(u"N2"_s);
    connect(N2, &QAction::triggered, this, Dispatched(this, &TForm1::N2Click));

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
    N1->addActions({ N2, N3, N4, N5 });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ClientArea) {
        if (event->type() == QEvent::Paint) {
            const auto* paint = static_cast<QPaintEvent*>(event);
            TApplication::Dispatch([this, paint] { FormPaint(paint->region()); });
            return true;
        }
        if (event->type() == QEvent::Resize)
            fitMemo1();
    } else if (watched == EditUravn) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return filterEquationKey(static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
            // X11 sends a release before every repeated press of a held key; only the
            // release of the key itself counts.
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
                TApplication::Dispatch([this] { EditUravnKeyUp(); });
            break;
        case QEvent::InputMethod:
            filterEquationCommit(static_cast<QInputMethodEvent*>(event));
            break;
        default:
            break;
        }
    } else if (watched == Memo1 || watched == Memo1->viewport()) {
        const bool press = event->type() == QEvent::MouseButtonPress;
        const bool release = event->type() == QEvent::MouseButtonRelease;
        const auto* mouse = press || release ? static_cast<QMouseEvent*>(event) : nullptr;
        if (mouse && mouse->button() == Qt::LeftButton) {
            if (press) {
                Memo1Pressed = true;
            } else if (std::exchange(Memo1Pressed, false)
                && Memo1->rect().contains(
                    static_cast<QWidget*>(watched)->mapTo(Memo1, mouse->position().toPoint()))) {
                TApplication::Dispatch([this] { Memo1Click(); });
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        DecimalSeparator = UserDecimalSeparator().toStdString();
    QMainWindow::changeEvent(event);
}

bool TForm1::filterEquationKey(QKeyEvent* event)
{
    const QString typed = TypedCharacters(*event);
    return !std::all_of(typed.cbegin(), typed.cend(),
        [this](QChar character) { return EditUravnKeyPress(character); });
}

void TForm1::filterEquationCommit(QInputMethodEvent* event)
{
    QString accepted;
    for (const QChar character : event->commitString()) {
        if (EditUravnKeyPress(character))
            accepted += character;
    }
    if (accepted != event->commitString())
        event->setCommitString(accepted, event->replacementStart(), event->replacementLength());
}

void TForm1::fitMemo1()
{
    if (Memo1FillsClientArea)
        Memo1->setGeometry(ClientArea->rect());
}

void TForm1::FormCreate()
{
    BackgroundPicture = std::make_unique<TBitmap>();
    BackgroundPicture->LoadFromFile(u"fon.bmp"_s);
    Memo1FillsClientArea = true;
    fitMemo1();
    HelpShown = false;
}

void TForm1::FormPaint(const QRegion& region)
{
    // The controls that paint their own background leave holes in the region to paint. Qt fills
    // such a region row by row and, from 96 rows on, hands the rows to a pool of threads that it
    // starts on the first paint; within one rectangle it copies the picture's rows directly. So
    // the region is painted one rectangle at a time.
    QPainter painter(ClientArea);
    const QColor background = ClientArea->palette().color(QPalette::Window);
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
    for (TStaticText* line : { StaticText1, StaticText2, StaticText3 })
        line->setCaption({});
    for (TStaticText* line : { StaticText1, StaticText2, StaticText3 })
        line->hide();
    if (ReadEquation(EquationText, Coefficients))
        butStart->setEnabled(true);
}

void TForm1::butStartClick()
{
    const int Precision = SpinEdit1->value();
    const std::array lineWidgets = { StaticText1, StaticText2, StaticText3 };
    for (TStaticText* line : lineWidgets)
        line->show();

    ResultLines lines;
    const auto setTexts = [&] {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i])
                lineWidgets[i]->setCaption(QString::fromStdString(*lines[i]));
        }
    };
    try {
        SolveEquation(Coefficients, Precision, DecimalSeparator, lines);
    } catch (...) {
        // The lines written before the error are shown with it.
        setTexts();
        throw;
    }
    setTexts();
}

void TForm1::SpinEdit1Change()
{
    for (TStaticText* line : { StaticText1, StaticText2, StaticText3 })
        line->hide();
    for (TStaticText* line : { StaticText1, StaticText2, StaticText3 })
        line->setCaption({});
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

}
