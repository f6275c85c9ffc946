#include "application.h"
#include "school_steps.h"
#include "solution_steps.h"
#include "steps_text.h"
#include "steps_window.h"
#include "window_controls.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <string>
#include <vector>

// «Ход решения» as the user reaches it, through the menu.

using namespace Qt::StringLiterals;
using quadratic::TApplication;
using quadratic::TStepsWindow;
using quadratic::WindowTest;

class StepsFromMenuTests : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowIsBuiltOnFirstUseAndRaisedAfter_data();
    void windowIsBuiltOnFirstUseAndRaisedAfter();
    void showsEverySolveAndTheHintWhileResultsAreHidden();
    void usesTheSeparatorOfItsSolve();
    void solveThatFailsStillShowsItsSteps();
    void typedEquationGoesToTheMainWindowAsIfTypedThere();
    void stepsCoverNoControlOfTheMainWindow();

private:
    TStepsWindow* stepsWindow() const { return m_form->findChild<TStepsWindow*>(u"StepsWindow"_s); }
    QWidget* graph() const { return stepsWindow()->findChild<QWidget*>(u"StepsGraph"_s); }
    QString stepsText() const
    {
        return stepsWindow()->findChild<quadratic::TStepsText*>(u"StepsText"_s)->text();
    }
    static QString Expected(const char* text, int precision, const char* separator)
    {
        return QString::fromStdString(
            Join(quadratic::SolveSteps(text, precision, separator).lines));
    }
    static std::string Join(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines)
            text += (text.empty() ? "" : "\n") + line;
        return text;
    }

    void type(const QString& text);
    void solve() { QTest::mouseClick(solveButton(), Qt::LeftButton); }
    void chooseFromMenu(const char* item);
    // «Ход решения» on the menu bar, beside «Справка».
    void clickOnMenuBar();
    void openSteps(bool fromMenuBar)
    {
        if (fromMenuBar)
            clickOnMenuBar();
        else
            chooseFromMenu("stepsItem");
    }
    void activateForm();
    // Gives the equation box the focus without a key, the caret at the end of its text.
    void clickEquationEnd()
    {
        QTest::mouseClick(
            edit(), Qt::LeftButton, {}, QPoint(edit()->width() - 4, edit()->height() / 2));
    }

    QStringList m_errors;
};

void StepsFromMenuTests::init()
{
    m_errors.clear();
    TApplication::instance()->setErrorBoxHook(
        [this](const QString&, const QString& text) { m_errors << text; });
    QVERIFY(openWindow());
}

void StepsFromMenuTests::cleanup()
{
    closeWindow();
    qputenv("LC_ALL", "en_US.UTF-8");
    TApplication::instance()->setErrorBoxHook({});
}

void StepsFromMenuTests::type(const QString& text)
{
    for (const QChar character : text)
        QTest::keyClick(m_form->windowHandle(), character.toLatin1());
}

void StepsFromMenuTests::chooseFromMenu(const char* item)
{
    auto* bar = control<QMenuBar>("MainMenu1");
    auto* menu = control<QMenu>("N1");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(
        menu, Qt::LeftButton, {}, menu->actionGeometry(control<QAction>(item)).center());
    QTRY_VERIFY(!menu->isVisible());
}

void StepsFromMenuTests::clickOnMenuBar()
{
    auto* bar = control<QMenuBar>("MainMenu1");
    QTest::mouseClick(
        bar, Qt::LeftButton, {}, bar->actionGeometry(control<QAction>("stepsItem")).center());
    // A plain item of the bar opens no menu.
    QVERIFY(!control<QMenu>("N1")->isVisible());
}

void StepsFromMenuTests::activateForm()
{
    // The offscreen platform activates every window it shows; a user clicks the main window.
    m_form->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), m_form->windowHandle());
}

void StepsFromMenuTests::windowIsBuiltOnFirstUseAndRaisedAfter_data()
{
    QTest::addColumn<bool>("fromMenuBar");
    QTest::newRow("«Справка» → «Ход решения»") << false;
    QTest::newRow("«Ход решения» on the menu bar") << true;
}

void StepsFromMenuTests::windowIsBuiltOnFirstUseAndRaisedAfter()
{
    QFETCH(bool, fromMenuBar);
    QVERIFY(!stepsWindow());
    type(u"x^2-9x+7=0"_s);
    solve();
    QVERIFY(!stepsWindow());

    // Opened after a Solve, it shows that Solve.
    openSteps(fromMenuBar);
    QWidget* window = stepsWindow();
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), u"Ход решения"_s);
    QCOMPARE(stepsText(), Expected("x^2-9x+7=0", 0, "."));
    QTRY_COMPARE(QGuiApplication::focusWindow(), window->windowHandle());

    // Not modal: the main window goes on taking keys.
    activateForm();
    clickEquationEnd();
    QTest::keyClick(m_form->windowHandle(), Qt::Key_Backspace);
    QCOMPARE(edit()->text(), u"x^2-9x+7="_s);
    QVERIFY(!solveButton()->isEnabled());

    // Chosen again while open, the same window comes to the front.
    openSteps(fromMenuBar);
    QTRY_COMPARE(QGuiApplication::focusWindow(), window->windowHandle());
    QCOMPARE(m_form->findChildren<QWidget*>(u"StepsWindow"_s).size(), 1);

    // Escape closes it; the item shows the same window again.
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    activateForm();
    openSteps(fromMenuBar);
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(stepsWindow(), window);
}

void StepsFromMenuTests::showsEverySolveAndTheHintWhileResultsAreHidden()
{
    chooseFromMenu("stepsItem");
    activateForm();
    const QString hint = u"Нажмите «Решить» в главном окне или наберите уравнение в строке "
                         u"«Уравнение», например (x − 3)(x + 3) = 7, и нажмите Enter."_s;
    QCOMPARE(stepsText(), hint);
    type(u"x^2-9x+7=0"_s);
    QCOMPARE(stepsText(), hint);
    solve();
    QCOMPARE(stepsText(), Expected("x^2-9x+7=0", 0, "."));
    QVERIFY(graph()->isVisible());

    // Any key release hides the results, and the steps with them.
    clickEquationEnd();
    QTest::keyClick(m_form->windowHandle(), Qt::Key_Left);
    QCOMPARE(stepsText(), hint);
    QVERIFY(!graph()->isVisible());
    solve();
    QCOMPARE(stepsText(), Expected("x^2-9x+7=0", 0, "."));

    // So does a change of precision; the next Solve uses the new one.
    QTest::keyClick(spin(), Qt::Key_Up);
    QTest::keyClick(spin(), Qt::Key_Up);
    QCOMPARE(stepsText(), hint);
    solve();
    QCOMPARE(stepsText(), Expected("x^2-9x+7=0", 2, "."));
    QVERIFY(stepsText().contains(u"8.14"_s));

    // Another equation, and a window closed meanwhile catches up when it is opened again.
    QTest::keyClick(stepsWindow()->windowHandle(), Qt::Key_Escape);
    activateForm();
    clickEquationEnd();
    QTest::keyClick(m_form->windowHandle(), Qt::Key_End);
    QTest::keyClick(m_form->windowHandle(), Qt::Key_Home, Qt::ShiftModifier);
    type(u"x^2-4=0"_s);
    solve();
    chooseFromMenu("stepsItem");
    QCOMPARE(stepsText(), Expected("x^2-4=0", 2, "."));
}

void StepsFromMenuTests::usesTheSeparatorOfItsSolve()
{
    chooseFromMenu("stepsItem");
    activateForm();
    type(u"x^2-9x+7=0"_s);
    QTest::keyClick(spin(), Qt::Key_Up);
    solve();
    QCOMPARE(stepsText(), Expected("x^2-9x+7=0", 1, "."));

    // Like the result lines, the steps take a new separator at the next Solve.
    qputenv("LC_ALL", "ru_RU.UTF-8");
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(m_form.get(), &change);
    QCOMPARE(stepsText(), Expected("x^2-9x+7=0", 1, "."));
    solve();
    QCOMPARE(stepsText(), Expected("x^2-9x+7=0", 1, ","));
    QVERIFY(QAccessible::queryAccessibleInterface(graph())
                ->text(QAccessible::Description)
                .contains(u"(4,5; "_s));
}

void StepsFromMenuTests::solveThatFailsStillShowsItsSteps()
{
    chooseFromMenu("stepsItem");
    activateForm();
    type(u"x^2-10000000000000000000x=0"_s);
    solve();
    QCOMPARE(m_errors, QStringList({ u"Invalid floating point operation."_s }));
    QCOMPARE(stepsText(), Expected("x^2-10000000000000000000x=0", 0, "."));
    QVERIFY(stepsText().contains(u"Invalid floating point operation"_s));
}

void StepsFromMenuTests::typedEquationGoesToTheMainWindowAsIfTypedThere()
{
    type(u"x^2-1=0"_s);
    solve();
    chooseFromMenu("stepsItem");
    auto* line = stepsWindow()->findChild<QLineEdit*>(u"schoolEquation"_s);
    auto* toMainWindow = stepsWindow()->findChild<QPushButton*>(u"toMainWindowButton"_s);
    // The Solve's equation is in the line; it is the main window's already.
    QCOMPARE(line->text(), u"x^2-1=0"_s);
    QVERIFY(!toMainWindow->isEnabled());

    QTest::mouseClick(line, Qt::LeftButton);
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(line, u"(x-3)(x+3)=7"_s);
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(stepsText(),
        QString::fromStdString(
            Join(quadratic::SolveSchoolSteps("(x-3)(x+3)=7", 0, ".").steps.lines)));
    QVERIFY(graph()->isVisible());
    // The main window keeps its own results meanwhile.
    QCOMPARE(edit()->text(), u"x^2-1=0"_s);
    QCOMPARE(resultsVisible(), QList<bool>({ true, true, true }));

    // As after typing the text: results hidden, «Решить» enabled, the steps typed kept.
    QTest::mouseClick(toMainWindow, Qt::LeftButton);
    QCOMPARE(edit()->text(), u"x^2-16=0"_s);
    QVERIFY(solveButton()->isEnabled());
    QCOMPARE(resultsVisible(), QList<bool>({ false, false, false }));
    QTRY_COMPARE(QGuiApplication::focusWindow(), m_form->windowHandle());
    QVERIFY(stepsText().startsWith(u"Раскроем скобки"_s));

    solve();
    QCOMPARE(results(), QStringList({ u"Неполное квадратное уравнение"_s, u"x1=4"_s, u"x2=-4"_s }));
    QCOMPARE(line->text(), u"x^2-16=0"_s);
    QCOMPARE(stepsText(), Expected("x^2-16=0", 0, "."));
    QCOMPARE(m_errors, QStringList());
}

// On any screen, magnified or not (ctest runs this at 200 % on 1600×1000 as well), the steps
// window opens beside the main window's controls, smaller where it must be, on the screen.
void StepsFromMenuTests::stepsCoverNoControlOfTheMainWindow()
{
    type(u"x^2-9x+7=0"_s);
    solve();
    clickOnMenuBar();
    TStepsWindow* window = stepsWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect steps = window->frameGeometry();
    QVERIFY(window->screen()->availableGeometry().contains(steps));
    QVERIFY(window->width() >= window->minimumWidth());
    for (const char* name : { "MainMenu1", "EditUravn", "butStart", "StaticText1", "StaticText2",
             "StaticText3", "SpinEdit1", "StaticText4" }) {
        const QWidget* covered = control<QWidget>(name);
        QVERIFY2(covered->isVisible(), name);
        const QRect onScreen(covered->mapToGlobal(QPoint(0, 0)), covered->size());
        QVERIFY2(!steps.intersects(onScreen), name);
    }
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    StepsFromMenuTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "steps_menu_tests.moc"
