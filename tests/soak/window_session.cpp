// One short session with the real window, made to run under valgrind: the program's own start-up
// (with the picture "fon.bmp" of the current directory), a few solves typed and clicked, one
// error answered in the real error box, the steps window, the help panel, a resize, and the end
// through "Выход".
// Exits 0 when the window showed what it should and its message loop ended with code 0.
//   window_session [START_UP_ERROR]
// START_UP_ERROR is the error box's text that the picture's loading must show, when the current
// directory holds no valid "fon.bmp". Valgrind runs the 80-bit arithmetic with a 53-bit
// significand, so the equations are ones whose results do not depend on the extended format.

#include "application.h"
#include "main.h"
#include "steps_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <utility>

using namespace Qt::StringLiterals;
using quadratic::TApplication;
using quadratic::TForm1;

namespace {

// Under valgrind, on a machine busy with other tests, drawing a window can take far longer than
// QtTest's usual 5 seconds; waiting longer costs nothing when it is quick.
constexpr int slowWait = 60000;

// Answers every error box as soon as it is up, with its button, and keeps what it showed.
class ErrorBoxAnswerer : public QObject {
    Q_OBJECT

public:
    ErrorBoxAnswerer()
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                m_shown << box->text();
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            }
        });
        m_poll.start(10);
    }

    QStringList takeShown() { return std::exchange(m_shown, {}); }

private:
    QTimer m_poll;
    QStringList m_shown;
};

class Session : public QObject {
    Q_OBJECT

public:
    Session(TForm1& form, ErrorBoxAnswerer& errorBoxes, const QString& startUpError)
        : m_form(form)
        , m_errorBoxes(errorBoxes)
        , m_startUpError(startUpError)
    {
    }

    bool passed() const { return m_passed; }

    void run()
    {
        expect(QTest::qWaitForWindowExposed(&m_form, slowWait), "the window is shown");
        const QStringList startUpErrors = m_errorBoxes.takeShown();
        expect(m_startUpError.isEmpty() ? startUpErrors.isEmpty()
                                        : startUpErrors == QStringList { m_startUpError },
            "the picture loads, or fails with the expected error");
        const QString full = u"Полное квадратное уравнение"_s;
        const QString incomplete = u"Неполное квадратное уравнение"_s;

        key(Qt::Key_End);
        type(u"0"_s);
        solve();
        expectLines({ full, u"x1=8"_s, u"x2=1"_s });

        QTest::mouseClick(control<QWidget>("SpinEdit1"), Qt::LeftButton, {}, QPoint(8, 16));
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        solve();
        expectLines({ full, u"x1=8.14"_s, u"x2=0.86"_s });

        // A root beyond the 64-bit range of the rounding.
        replaceEquation(u"x^2-10000000000000000000x=0"_s);
        solve();
        expect(m_errorBoxes.takeShown() == QStringList { u"Invalid floating point operation."_s },
            "the error box shows the error");
        expectLines({ incomplete, u"x1=0"_s, QString() });

        replaceEquation(u"2x^2-8=0"_s);
        solve();
        expectLines({ incomplete, u"x1=2"_s, u"x2=-2"_s });

        // «Ход решения» works out the steps exactly and draws the graph.
        chooseFromMenu("stepsItem");
        auto* steps = m_form.findChild<QWidget*>(u"StepsWindow"_s);
        expect(steps && QTest::qWaitForWindowExposed(steps, slowWait), "the steps window opens");
        if (steps) {
            auto* text = steps->findChild<quadratic::TStepsText*>(u"StepsText"_s);
            expect(text->text().contains(u"Ответ: −2; 2."_s), "it shows the steps");
            QTest::keyClick(steps->windowHandle(), Qt::Key_Escape);
            expect(!steps->isVisible(), "Escape closes it");
        }

        chooseFromMenu("N2");
        // The offscreen platform activates the menu's popup; a desktop keeps the window active.
        m_form.activateWindow();
        expect(QTest::qWaitForWindowActive(&m_form, slowWait), "the window is active again");
        auto* memo = control<QPlainTextEdit>("Memo1");
        expect(memo->isVisible(), "the help panel opens");
        QTest::mouseClick(memo->viewport(), Qt::LeftButton);
        expect(!memo->isVisible(), "a click closes the help panel");
        m_form.resize(700, 400);
        expect(QTest::qWaitFor([this] { return m_form.width() == 700; }, slowWait),
            "the window resizes");

        expect(m_errorBoxes.takeShown().isEmpty(), "no other error box");
        chooseFromMenu("N5");
        // Fires only when "Выход" failed to end the message loop.
        QTimer::singleShot(30000, [] {
            std::fprintf(stderr, "window_session: failed: Выход ends the program\n");
            QCoreApplication::exit(1);
        });
    }

private:
    template <typename Widget> Widget* control(const char* name) const
    {
        return m_form.findChild<Widget*>(QLatin1StringView(name));
    }

    void expect(bool condition, const char* what)
    {
        if (!condition) {
            std::fprintf(stderr, "window_session: failed: %s\n", what);
            m_passed = false;
        }
    }

    void expectLines(const QStringList& expected)
    {
        QStringList lines;
        for (const char* name : { "StaticText1", "StaticText2", "StaticText3" })
            lines << control<QLabel>(name)->text();
        if (lines != expected) {
            std::fprintf(stderr, "window_session: lines %s, expected %s\n",
                qUtf8Printable(lines.join(u" | ")), qUtf8Printable(expected.join(u" | ")));
            m_passed = false;
        }
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_form.windowHandle(), key, modifiers);
    }

    void type(const QString& text)
    {
        for (const QChar character : text)
            QTest::keyClick(m_form.windowHandle(), character.toLatin1());
    }

    void replaceEquation(const QString& text)
    {
        auto* edit = control<QLineEdit>("EditUravn");
        QTest::mouseClick(edit, Qt::LeftButton);
        key(Qt::Key_End);
        key(Qt::Key_Home, Qt::ShiftModifier);
        type(text);
        expect(edit->text() == text, "the equation is typed");
    }

    void solve()
    {
        auto* button = control<QPushButton>("butStart");
        expect(button->isEnabled(), "Solve is enabled");
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void chooseFromMenu(const char* item)
    {
        auto* bar = control<QMenuBar>("MainMenu1");
        auto* menu = control<QMenu>("N1");
        QTest::mouseClick(
            bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        expect(QTest::qWaitFor([menu] { return menu->isVisible(); }, slowWait), "the menu opens");
        QTest::mouseClick(
            menu, Qt::LeftButton, {}, menu->actionGeometry(control<QAction>(item)).center());
    }

    TForm1& m_form;
    ErrorBoxAnswerer& m_errorBoxes;
    QString m_startUpError;
    bool m_passed = true;
};

} // namespace

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    ErrorBoxAnswerer errorBoxes;
    TForm1 Form1;
    Form1.show();
    Session session(Form1, errorBoxes, QCoreApplication::arguments().value(1));
    QTimer::singleShot(0, &session, &Session::run);
    const int code = application.exec();
    return code == 0 && session.passed() ? 0 : 1;
}

#include "window_session.moc"
