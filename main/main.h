#pragma once

// The program's only window: the equation box, the Solve button, the three result lines, the
// precision box with its caption, the help panel, the menu and the background picture.

#include "equation_reader.h"

#include <QMainWindow>
#include <memory>
#include <string>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRegion;

namespace quadratic {

class TBitmap;
class TSpinEdit;
class TStaticText;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // Builds the window hidden, with the equation box focused and its text selected, and runs
    // FormCreate; an error there has been shown in the error box by the time this returns.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    void createActions();
    void createMenus();

    void FormCreate();
    void FormPaint(const QRegion& region);
    bool EditUravnKeyPress(QChar character);
    void EditUravnKeyUp();
    void butStartClick();
    void SpinEdit1Change();
    void N2Click();
    void N5Click();
    void Memo1Click();

    bool filterEquationKey(QKeyEvent* event);
    void filterEquationCommit(QInputMethodEvent* event);
    void fitMemo1();

    QWidget* ClientArea;
    QLineEdit* EditUravn;
    QPushButton* butStart;
    TStaticText* StaticText1;
    TStaticText* StaticText2;
    TStaticText* StaticText3;
    TSpinEdit* SpinEdit1;
    QLabel* StaticText4;
    QPlainTextEdit* Memo1;
    QMenuBar* MainMenu1;
    QMenu* N1;
    QAction* N2;
    QAction* N3;
    QAction* N4;
    QAction* N5;

    std::string EquationText;
    quadratic::Coefficients Coefficients;
    std::unique_ptr<TBitmap> BackgroundPicture;
    bool HelpShown = false;
    // Set once the picture has loaded: the help panel then covers the whole client area.
    bool Memo1FillsClientArea = false;
    // The separator of the result lines, from the user's regional settings (UTF-8).
    std::string DecimalSeparator;
    // A left press in the help panel, waiting for its release to make a click.
    bool Memo1Pressed = false;
};

}
