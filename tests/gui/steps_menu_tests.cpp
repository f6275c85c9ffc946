#include "application.h"
#include "solution_steps.h"
#include "steps_loader.h"
#include "steps_module.h"
#include "window_controls.h"

#include <QAccessible>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>
#include <string>
#include <vector>

// «Ход решения» as the user reaches it, through the menu, with the window from the module the
// program loads; and the loading of that module.

using namespace Qt::StringLiterals;
using quadratic::LoadStepsModule;
using quadratic::StepsModulePath;
using quadratic::TApplication;
using quadratic::WindowTest;

namespace {

// The files mapped into this process, as the kernel lists them.
QString LoadedFiles()
{
    QFile maps(u"/proc/self/maps"_s);
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(maps.readAll());
}

} // namespace

class StepsModuleTests : public QObject {
    Q_OBJECT

private slots:
    void isFoundBesideTheProgram();
    void missingOrForeignFileIsAClearError();
};

void StepsModuleTests::isFoundBesideTheProgram()
{
    const QString path = StepsModulePath();
    QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
    QVERIFY(QFileInfo(path).isAbsolute());
    QCOMPARE(&LoadStepsModule(path), &LoadStepsModule(path));
}

void StepsModuleTests::missingOrForeignFileIsAClearError()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString missing = directory.filePath(u"quadratic-steps.so"_s);
    const QString failure = u"Не удалось открыть «Ход решения»: "_s;
    const auto messageOf = [](const QString& path) {
        try {
            LoadStepsModule(path);
        } catch (const std::runtime_error& error) {
            return QString::fromStdString(error.what());
        }
        return QString();
    };
    QCOMPARE(messageOf(missing), failure + u"нет файла "_s + missing);

    // Not a library at all, and a module that is not this program's: the platform plugin
    // these tests run on.
    const QString broken = directory.filePath(u"broken.so"_s);
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\x7f"
               "ELF but nothing more");
    file.close();
    const QString foreign
        = QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/platforms/libqoffscreen.so"_s;
    QVERIFY(QFileInfo(foreign).isFile());
    for (const QString& path : { broken, foreign }) {
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(u"^"_s + QRegularExpression::escape(path)));
        QCOMPARE(messageOf(path),
            failure + u"файл "_s + path + u" повреждён или от другой версии программы"_s);
    }
}

class StepsFromMenuTests : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // First: nothing before it has opened the steps window in this process.
    void windowStartsWithoutTheModule();
    void windowIsBuiltOnFirstUseAndRaisedAfter();
    void showsEverySolveAndTheHintWhileResultsAreHidden();
    void usesTheSeparatorOfItsSolve();
    void solveThatFailsStillShowsItsSteps();

private:
    // The window comes from the module, whose classes this program does not know: it is found
    // by name.
    QWidget* stepsWindow() const { return m_form->findChild<QWidget*>(u"StepsWindow"_s); }
    QWidget* graph() const { return stepsWindow()->findChild<QWidget*>(u"StepsGraph"_s); }
    QString stepsText() const
    {
        return stepsWindow()->findChild<QPlainTextEdit*>(u"StepsText"_s)->toPlainText();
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

void StepsFromMenuTests::activateForm()
{
    // The offscreen platform activates every window it shows; a user clicks the main window.
    m_form->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), m_form->windowHandle());
}

void StepsFromMenuTests::windowStartsWithoutTheModule()
{
    QVERIFY(!LoadedFiles().contains(u"quadratic-steps.so"_s));
    type(u"x^2-9x+7=0"_s);
    solve();
    QVERIFY(!LoadedFiles().contains(u"quadratic-steps.so"_s));

    chooseFromMenu("stepsItem");
    QTRY_VERIFY(stepsWindow() && stepsWindow()->isVisible());
    QVERIFY(LoadedFiles().contains(u"quadratic-steps.so"_s));
}

void StepsFromMenuTests::windowIsBuiltOnFirstUseAndRaisedAfter()
{
    QVERIFY(!stepsWindow());
    type(u"x^2-9x+7=0"_s);
    solve();
    QVERIFY(!stepsWindow());

    // Opened after a Solve, it shows that Solve.
    chooseFromMenu("stepsItem");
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
    chooseFromMenu("stepsItem");
    QTRY_COMPARE(QGuiApplication::focusWindow(), window->windowHandle());
    QCOMPARE(m_form->findChildren<QWidget*>(u"StepsWindow"_s).size(), 1);

    // Escape closes it; the item shows the same window again.
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    activateForm();
    chooseFromMenu("stepsItem");
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(stepsWindow(), window);
}

void StepsFromMenuTests::showsEverySolveAndTheHintWhileResultsAreHidden()
{
    chooseFromMenu("stepsItem");
    activateForm();
    const QString hint = u"Нажмите «Решить», чтобы увидеть ход решения."_s;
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
                .contains(u"(4,5; −13,25)"_s));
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

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    StepsFromMenuTests fromMenu;
    StepsModuleTests module;
    return QTest::qExec(&fromMenu, argc, argv) | QTest::qExec(&module, argc, argv);
}

#include "steps_menu_tests.moc"
