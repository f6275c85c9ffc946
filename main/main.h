#pragma once

// The program's only window: the equation box, the Solve button, the three result lines, the
// precision box with its caption, the help panel, the menu and the background picture.

#include "equation_reader.h"

#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRegion;

namespace quadratic {

class TBitmap;
class TClientArea;
class TEdit;
class TMemo;
class TSpinEdit;
class TStaticText;
class TStepsWindow;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // Builds the window hidden, with the equation box focused and its text selected, and runs
    // FormCreate; an error there has been shown in the error box by the time this returns.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    TStaticText* createResultLine(int number, QPoint position, int fontSize);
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
    void stepsItemClick();
    void stepsToMainWindow(const QString& equation);

    void fitMemo1();
    void hideResultLines();
    void clearResultLines();
    void updateStepsWindow();

    TClientArea* m_clientArea;
    TEdit* EditUravn;
    QPushButton* butStart;
    // Lines 1 to 3, StaticText1, StaticText2 and StaticText3.
    std::array<TStaticText*, 3> m_resultLines;
    TSpinEdit* SpinEdit1;
    QLabel* StaticText4;
    TMemo* Memo1;
    QMenuBar* MainMenu1;
    QMenu* N1;
    QAction* N2;
    QAction* N3;
    QAction* N4;
    QAction* N5;
    QAction* m_stepsItem;
    // Built when the item is first chosen, so that nothing of it slows the start-up; the window
    // belongs to this one.
    TStepsWindow* m_stepsWindow = nullptr;

    std::string EquationText;
    quadratic::Coefficients Coefficients;
    std::unique_ptr<TBitmap> BackgroundPicture;
    bool HelpShown = false;
    // Set once the picture has loaded: the help panel then covers the whole client area.
    bool m_memo1FillsClientArea = false;
    // The separator of the result lines, from the user's regional settings (UTF-8).
    std::string m_decimalSeparator;
    // What the last Solve whose results are still shown was given, for its steps.
    struct SolvedEquation {
        std::string text;
        // As the reading of `text` stored them: reading a pasted coefficient of a million
        // digits again would cost more than all the steps.
        quadratic::Coefficients stored;
        int precision;
        std::string separator;
        QString typed; // as the equation box shows it
    };
    std::optional<SolvedEquation> m_solved;
};

} // namespace quadratic
