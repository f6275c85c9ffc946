// The yardstick for the program's start-up: the same window built from Qt's stock widgets alone,
// with the same controls at the same places in the same fonts, the same menu and the same help
// text, but no handlers, no background picture and no icon. What the program costs beyond this
// window is its own start-up cost.

#include "appearance.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

using namespace Qt::StringLiterals;
using quadratic::ControlFont;
using quadratic::HelpText;

QLabel* HiddenLine(QWidget* parent, int top, int pixelSize)
{
    auto* line = new QLabel(parent);
    line->setTextFormat(Qt::PlainText);
    line->setAutoFillBackground(true);
    line->setGeometry(8, top, 4, 4);
    line->setFont(ControlFont(pixelSize));
    line->hide();
    return line;
}

class BareWindow : public QMainWindow {
public:
    BareWindow()
    {
        setWindowTitle(u"Квадратное уравнение"_s);

        auto* clientArea = new QWidget(this);
        clientArea->setFont(ControlFont(11));
        setCentralWidget(clientArea);

        auto* equation = new QLineEdit(u"x^2-9x+7="_s, clientArea);
        equation->setGeometry(40, 24, 241, 37);
        equation->setFont(ControlFont(24));

        auto* solve = new QPushButton(u"Решить"_s, clientArea);
        solve->setGeometry(344, 24, 185, 33);
        solve->setFont(ControlFont(11));
        solve->setEnabled(false);

        HiddenLine(clientArea, 72, 19);
        HiddenLine(clientArea, 144, 24);
        HiddenLine(clientArea, 192, 24);

        auto* precision = new QSpinBox(clientArea);
        precision->setRange(0, 6);
        precision->setGeometry(488, 64, 41, 39);
        precision->setFont(ControlFont(24));

        auto* caption = new QLabel(u"Знаков после запятой"_s, clientArea);
        caption->setGeometry(368, 64, 113, 41);
        caption->setFont(ControlFont(16));
        caption->setAlignment(Qt::AlignCenter);
        caption->setWordWrap(true);
        caption->setAutoFillBackground(true);

        auto* help = new QPlainTextEdit(HelpText(), clientArea);
        help->setGeometry(0, 0, 537, 25);
        help->setFont(ControlFont(16));
        help->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        help->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        help->hide();

        auto* menuBar = new QMenuBar(this);
        setMenuBar(menuBar);
        QMenu* menu = menuBar->addMenu(u"Справка"_s);
        menu->addAction(u"Как решать"_s);
        menu->addAction(u"О программе"_s)->setVisible(false);
        menu->addSeparator();
        menu->addAction(u"Выход"_s);
        menuBar->addAction(u"Ход решения"_s);

        move(192, 114);
        resize(537, menuBar->sizeHint().height() + 234);
        equation->setFocus();
        equation->selectAll();
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    BareWindow window;
    window.show();
    return application.exec();
}
