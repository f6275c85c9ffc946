// A long seeded stream of the user's gestures on the real window: typed and refused keys, pastes,
// caret and focus movement, precision changes, Solve clicks, the help panel, resizes, and «Ход
// решения» opened, resized and closed. After every gesture the Solve button, the result lines, the
// help panel, the steps window and the error box are checked; at the end every Solve is compared
// with what quadratic-cli --check gives for the same equation, and the steps of every Solve made
// while «Ход решения» showed with what quadratic-cli --steps gives.
//   window_soak [--seed N] [--events N] [QtTest options]
// QUADRATIC_SOAK_SEED and QUADRATIC_SOAK_EVENTS stand in for the options; without a seed a fresh
// one is drawn and printed, so that a failing run can be replayed.

#include "application.h"
#include "equation_reader.h"
#include "extended.h"
#include "main.h"
#include "spin_edit.h"
#include "steps_text.h"
#include "window_controls.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <random>

using namespace Qt::StringLiterals;
using quadratic::TApplication;
using quadratic::TForm1;
using quadratic::TSpinEdit;
using quadratic::WindowTest;

namespace {

struct SoakOptions {
    quint64 seed = 0;
    int events = 3000;
};

// Takes "--seed N" and "--events N" out of the command line, so that QtTest sees only its own
// options; the environment gives what the command line leaves out.
std::optional<SoakOptions> TakeOptions(int& argc, char** argv)
{
    SoakOptions options;
    bool seeded = false;
    bool valid = true;
    const auto number = [&valid](const QByteArray& text) {
        bool ok = false;
        const quint64 value = text.toULongLong(&ok);
        valid = valid && ok;
        return value;
    };
    if (qEnvironmentVariableIsSet("QUADRATIC_SOAK_SEED")) {
        options.seed = number(qgetenv("QUADRATIC_SOAK_SEED"));
        seeded = true;
    }
    if (qEnvironmentVariableIsSet("QUADRATIC_SOAK_EVENTS"))
        options.events = int(number(qgetenv("QUADRATIC_SOAK_EVENTS")));
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument = argv[i];
        if ((argument == "--seed" || argument == "--events") && i + 1 < argc) {
            const quint64 value = number(argv[++i]);
            if (argument == "--seed") {
                options.seed = value;
                seeded = true;
            } else {
                options.events = int(value);
            }
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    if (!seeded)
        options.seed = std::random_device {}();
    if (!valid || options.events <= 0)
        return std::nullopt;
    return options;
}

// The characters the equation box lets through when typed, besides Backspace.
const QString equationKeys = u"+,-0123456789=^x"_s;
const QString precisionKeys = u" +-0123456789"_s;
const QString overflowMessage = u"Floating point overflow."_s;
const QStringList arithmeticMessages = { u"Invalid floating point operation."_s,
    u"Floating point division by zero."_s, overflowMessage };

// What a reading of the box's text must come to: the reader sees one byte per UTF-16 unit, a
// byte above 127 for everything outside ASCII.
struct Reading {
    bool accepted = false;
    bool overflow = false;
};

Reading ReadAsTheWindowMust(const QString& text)
{
    std::string bytes;
    for (const QChar character : text)
        bytes += character.unicode() < 0x80 ? char(character.unicode()) : '\x80';
    quadratic::Coefficients coefficients;
    try {
        return { quadratic::ReadEquation(bytes, coefficients), false };
    } catch (const quadratic::FloatingPointOverflow&) {
        return { false, true };
    }
}

// The equation as quadratic-cli --check must get it to read the same bytes as the window: every
// UTF-16 unit outside ASCII becomes one Cyrillic letter (one byte for the reader either way), and
// tab and line feed, which separate the fields and the cases, become another control character
// that the reader, like them, never looks for.
QString CliEquation(const QString& text)
{
    QString equation;
    for (const QChar character : text) {
        if (character.unicode() >= 0x80)
            equation += u'ж';
        else if (character == u'\t' || character == u'\n')
            equation += QChar(1);
        else
            equation += character;
    }
    return equation;
}

// The precision box's value: leading spaces, an optional sign and digits within int; any other
// text counts as the minimum, 0.
qint64 SpinValue(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const bool negative = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    if (i == text.size())
        return 0;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return 0;
        magnitude = magnitude * 10 + (text[i].unicode() - u'0');
        // 2147483648 = 2^31: beyond it no text is an int.
        if (magnitude > 2147483648)
            return 0;
    }
    const qint64 value = negative ? -magnitude : magnitude;
    return value > std::numeric_limits<int>::max() ? 0 : value;
}

QString SpinTextInRange(qint64 value) { return QString::number(std::clamp<qint64>(value, 0, 6)); }

// Control characters and the characters beyond ASCII written as escapes, for the trail of
// gestures that a failure prints.
QString Printable(const QString& text)
{
    QString printable;
    for (const QChar character : text) {
        if (character.unicode() < 0x20 || character.unicode() == 0x7f)
            printable += u"\\x%1"_s.arg(int(character.unicode()), 2, 16, QChar(u'0'));
        else
            printable += character;
    }
    return printable;
}

// What a key does to the equation box's text when the box has the focus.
enum class BoxEdit { None, Type, Backspace, Delete, Paste, Cut, DeleteWord };

struct Keystroke {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    // What the platform attaches to the key, as a desktop does: the character, or the control
    // character of Ctrl+letter, Enter, Escape, Tab, Backspace and Delete.
    QString text;
    BoxEdit edit = BoxEdit::None;
};

Keystroke Character(QChar character)
{
    return { character.toUpper().unicode(), {}, character, BoxEdit::Type };
}

Keystroke Key(int key, Qt::KeyboardModifiers modifiers = {}, BoxEdit edit = BoxEdit::None)
{
    QString text;
    switch (key) {
    case Qt::Key_Backspace:
        text = u"\b"_s;
        break;
    case Qt::Key_Delete:
        text = u"\x7f"_s;
        break;
    case Qt::Key_Return:
        text = u"\r"_s;
        break;
    case Qt::Key_Escape:
        text = u"\x1b"_s;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        text = u"\t"_s;
        break;
    default:
        if (modifiers & Qt::ControlModifier && key >= Qt::Key_A && key <= Qt::Key_Z)
            text = QChar(key - Qt::Key_A + 1);
        break;
    }
    return { key, modifiers, text, edit };
}

QString Describe(const Keystroke& keystroke)
{
    const QString name
        = QKeySequence(QKeyCombination(keystroke.modifiers, Qt::Key(keystroke.key))).toString();
    return keystroke.edit == BoxEdit::Type ? u"type \"%1\""_s.arg(Printable(keystroke.text))
                                           : u"key %1"_s.arg(name);
}

// True when `after` is `before` with one stretch of it removed.
bool IsDeletionFrom(const QString& before, const QString& after)
{
    if (after.size() >= before.size())
        return false;
    qsizetype prefix = 0;
    while (prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    return before.endsWith(QStringView(after).mid(prefix));
}

// The offscreen platform says at every menu it opens that it can neither raise a window nor grab
// the keyboard. Over a long run that would use up QtTest's allowance of messages, and a failure's
// trail would go unprinted, so those two are dropped before QtTest's own handler sees them.
QtMessageHandler qtTestHandler = nullptr;

void DropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message == u"This plugin does not support raise()"
        || message == u"This plugin does not support grabbing the keyboard")
        return;
    qtTestHandler(type, context, message);
}

// One Solve as the window showed it, to be compared with the console front end.
struct Solve {
    int event = 0;
    int precision = 0;
    QString equation;
    QStringList lines;
    QStringList errors;
};

// The steps «Ход решения» showed for a Solve, to be compared with quadratic-cli --steps.
struct StepsShown {
    int event = 0;
    int precision = 0;
    QString equation;
    QStringList lines; // the result lines, which quadratic-cli prints before the steps
    QString steps;
};

const QString stepsHint = u"Нажмите «Решить» в главном окне или наберите уравнение в строке "
                          u"«Уравнение», например (x − 3)(x + 3) = 7, и нажмите Enter."_s;

// Equations, near-equations and junk to type and paste.
class TextSource {
public:
    explicit TextSource(quint64 seed)
        : m_random(seed)
    {
    }

    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T> const T& pick(const QList<T>& items)
    {
        return items[below(items.size())];
    }
    QChar pick(const QString& characters) { return characters[below(characters.size())]; }

    // A well-formed equation; `typeable` keeps to the characters the box lets through.
    QString equation(bool typeable)
    {
        QString text;
        if (chance(30))
            text += pick(QStringList { u"-"_s, u"+"_s });
        if (!chance(30))
            text += coefficient(typeable);
        text += u"x^2"_s;
        if (chance(75))
            text += sign() + (chance(25) ? QString() : coefficient(typeable)) + u'x';
        if (chance(70))
            text += sign() + coefficient(typeable);
        return text + u"=0"_s;
    }

    // Equations on the edges of the arithmetic: roots beyond the 64-bit range of the rounding,
    // coefficients and discriminants beyond the double range, the discriminant only the extended
    // precision gets right, texts longer than 255 characters, and the notations the root finder
    // refuses.
    QString edgeEquation()
    {
        static const QStringList equations = {
            u"x^2-10000000000000000000x=0"_s,
            u"x^2-100000000000000x=0"_s,
            u"x^2+1E400x+1=0"_s,
            u"1e400x^2-x=0"_s,
            u"x^2-x+1e999=0"_s,
            u"x^2+2"_s + QString(154, u'0') + u"x+1=0"_s,
            u"x^2+1e200x+1=0"_s,
            u"-1e300x^2+1e300x+1e300=0"_s,
            u"1e-300x^2+x-1e300=0"_s,
            u"x^2-1000000x+1=0"_s,
            u"x^2+120000001x+3600000060000000=0"_s,
            u"3x^2-12345678901x=0"_s,
            u"4x^2-24x+35=0"_s,
            u"2x^2+3x+1=0"_s,
            u"x^2-2x+1=0"_s,
            u"25x^2=0"_s,
            u"0x^2+5x+6=0"_s,
            u"0x^2+0x+0=0"_s,
            u"x^2+0x+5=0"_s,
            u"x^2-2,5x+1=0"_s,
            u"x^2+"_s + QString(250, u'1') + u"x+1=0"_s,
            QString(300, u'9') + u"x^2-x=0"_s,
            QString(260, u' ') + u"x^2-9x+7=0"_s,
        };
        return pick(equations);
    }

    // An equation with a few characters inserted, replaced or removed.
    QString mutated(QString text)
    {
        static const QString alphabet = equationKeys + u"x^2=0. eEX\tжх"_s;
        for (int edits = 1 + below(3); edits > 0; --edits) {
            const int at = below(int(text.size()) + 1);
            switch (below(3)) {
            case 0:
                text.insert(at, pick(alphabet));
                break;
            case 1:
                if (at < text.size())
                    text[at] = pick(alphabet);
                break;
            default:
                text.remove(at, 1);
                break;
            }
        }
        return text;
    }

    // Up to 300 characters of anything a clipboard may hold: the equation's characters, pieces
    // of equations, letters, Cyrillic, characters beyond the 16-bit range and a few control
    // characters.
    QString junk()
    {
        static const QStringList pieces = { u"x^2"_s, u"=0"_s, u"e400"_s, u"1E"_s, u"-x"_s, u" "_s,
            u"."_s, u"X"_s, u"Решить"_s, u"\U0001F600"_s, u"\t"_s, u"\r"_s, u"\x1b"_s, u"\x7f"_s,
            u"\u00a0"_s, u"\u0445^2"_s };
        QString text;
        for (int length = below(below(300) + 1); text.size() < length;)
            text += chance(60) ? QString(pick(equationKeys)) : pick(pieces);
        return text;
    }

    QString clipboardText()
    {
        const int kind = below(100);
        if (kind < 40)
            return equation(false);
        if (kind < 55)
            return edgeEquation();
        if (kind < 75)
            return mutated(chance(50) ? equation(false) : edgeEquation());
        return junk();
    }

private:
    QString sign() { return chance(50) ? u"+"_s : u"-"_s; }

    QString digits(int count)
    {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QChar(u'0' + below(10));
        return text;
    }

    QString coefficient(bool typeable)
    {
        const int kind = below(typeable ? 80 : 100);
        if (kind < 45)
            return QString::number(1 + below(99));
        if (kind < 55)
            return u"0"_s;
        if (kind < 65)
            return digits(1 + below(2)) + u',' + digits(1 + below(3));
        if (kind < 80)
            return u'1' + digits(8 + below(18));
        if (kind < 88)
            return digits(1 + below(2)) + u'.' + digits(1 + below(4));
        return QString::number(1 + below(9)) + pick(QStringList { u"e"_s, u"E"_s })
            + (chance(40) ? u"-"_s : QString()) + QString::number(below(420));
    }

    std::mt19937_64 m_random;
};

} // namespace

class WindowSoak : public WindowTest {
    Q_OBJECT

public:
    explicit WindowSoak(SoakOptions options)
        : m_options(options)
        , m_source(options.seed)
    {
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void soak();

private:
    // What is checked after a gesture, as it was before it.
    struct WindowState {
        QString precision;
        QStringList lines;
        QList<bool> visible;
        bool solveEnabled = false;
    };
    // The equation box as a key finds it.
    struct BoxState {
        QString text;
        int selectionStart = 0;
        int selectionEnd = 0;
    };

    WindowState state() const;
    BoxState boxState() const;

    void nextAction();
    void gesture(const QString& description, const std::function<void()>& perform);
    void verifyAfter(const WindowState& before);
    void compareWithConsole();
    void compareStepsWithConsole();

    void keystroke(const Keystroke& keystroke);
    void press(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    void release(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    void verifyBoxEdit(const Keystroke& keystroke, const BoxState& before);
    void verifySpinKey(const Keystroke& keystroke, const QString& before);
    void click(QWidget* widget, QPoint position, Qt::MouseButton button = Qt::LeftButton);
    QPoint somewhereIn(const QWidget* widget);
    void chooseFromMenu(const char* item);
    void contextMenuAction(const QString& wanted = {});
    void reactivate();

    void typeKey(const Keystroke& keystroke);
    void clickSolveNow(int percent);
    void clickEquation();
    void selectWholeEquation();
    void paste(const QString& text);
    void typeEquation();
    void typePrecision();
    void stepPrecision();
    void resize();
    void openSteps();
    void resizeSteps();
    void closeSteps();

    QWidget* stepsWindow() const { return m_form->findChild<QWidget*>(u"StepsWindow"_s); }
    QString stepsText() const
    {
        return stepsWindow()->findChild<quadratic::TStepsText*>(u"StepsText"_s)->text();
    }

    SoakOptions m_options;
    TextSource m_source;
    std::unique_ptr<QSignalSpy> m_solveSpy;

    int m_events = 0;
    std::deque<QString> m_trail;
    // The model: what the last reading in the box decided, the text it read, whether the help
    // panel is open.
    bool m_solveExpected = false;
    QString m_lastReading;
    bool m_helpShown = false;
    bool m_stepsShown = false;
    // Within one gesture: the readings its key releases made, what the error box received, and
    // whether it aimed at an enabled Solve button.
    QList<Reading> m_readings;
    QStringList m_errors;
    bool m_solveAimed = false;
    bool m_precisionEdited = false;

    QList<Solve> m_solves;
    QList<StepsShown> m_stepsShownForSolves;
    int m_readingCount = 0;
    int m_acceptedCount = 0;
    int m_overflowCount = 0;
};

void WindowSoak::initTestCase()
{
    qtTestHandler = qInstallMessageHandler(DropPlatformNotes);
    qInfo("seed %llu, %d events; replay with --seed %llu --events %d", m_options.seed,
        m_options.events, m_options.seed, m_options.events);
    TApplication::instance()->setErrorBoxHook([this](const QString& caption, const QString& text) {
        QCOMPARE(caption, u"window_soak"_s);
        m_errors << text;
    });

    QVERIFY(openWindow());
    QVERIFY(m_errors.isEmpty());
    m_solveSpy = std::make_unique<QSignalSpy>(solveButton(), &QPushButton::clicked);
}

void WindowSoak::cleanupTestCase()
{
    m_solveSpy.reset();
    closeWindow();
    qInstallMessageHandler(qtTestHandler);
}

void WindowSoak::soak()
{
    QElapsedTimer clock;
    clock.start();
    while (m_events < m_options.events) {
        nextAction();
        if (QTest::currentTestFailed()) {
            qWarning(
                "failed at event %d of seed %llu; the last gestures:", m_events, m_options.seed);
            for (const QString& step : m_trail)
                qWarning("  %s", qUtf8Printable(step));
            return;
        }
    }
    const auto count = [this](const QString& error) {
        return std::count_if(m_solves.cbegin(), m_solves.cend(),
            [&](const Solve& solve) { return solve.errors.contains(error); });
    };
    qInfo("%d events in %.1f s: %d readings (%d accepted, %d overflows), %lld solves (%lld "
          "invalid operations, %lld overflows)",
        m_events, clock.elapsed() / 1000.0, m_readingCount, m_acceptedCount, m_overflowCount,
        qlonglong(m_solves.size()), qlonglong(count(arithmeticMessages[0])),
        qlonglong(count(overflowMessage)));
    compareWithConsole();
    compareStepsWithConsole();
}

WindowSoak::WindowState WindowSoak::state() const
{
    return { spin()->text(), results(), resultsVisible(), solveButton()->isEnabled() };
}

WindowSoak::BoxState WindowSoak::boxState() const
{
    const QLineEdit* box = edit();
    if (!box->hasSelectedText())
        return { box->text(), box->cursorPosition(), box->cursorPosition() };
    return { box->text(), box->selectionStart(), box->selectionEnd() };
}

void WindowSoak::nextAction()
{
    static const QString refused = u". XEe*/()aбжхЖ\u00e9;"_s;
    static const QList<Keystroke> controlKeys = {
        Key(Qt::Key_Return),
        Key(Qt::Key_Escape),
        Key(Qt::Key_A, Qt::ControlModifier),
        Key(Qt::Key_C, Qt::ControlModifier),
        Key(Qt::Key_V, Qt::ControlModifier),
        Key(Qt::Key_X, Qt::ControlModifier),
        Key(Qt::Key_Z, Qt::ControlModifier),
        Key(Qt::Key_Y, Qt::ControlModifier),
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier),
        Key(Qt::Key_Backspace, Qt::ControlModifier),
        Key(Qt::Key_Insert, Qt::ControlModifier),
        Key(Qt::Key_F1),
    };
    static const QList<Keystroke> movingKeys = {
        Key(Qt::Key_Left),
        Key(Qt::Key_Right),
        Key(Qt::Key_Home),
        Key(Qt::Key_End),
        Key(Qt::Key_Left, Qt::ShiftModifier),
        Key(Qt::Key_Right, Qt::ShiftModifier),
        Key(Qt::Key_Home, Qt::ShiftModifier),
        Key(Qt::Key_End, Qt::ShiftModifier),
        Key(Qt::Key_Left, Qt::ControlModifier),
        Key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier),
        Key(Qt::Key_Up),
        Key(Qt::Key_Down),
        Key(Qt::Key_PageUp),
        Key(Qt::Key_PageDown),
    };
    static const QList<Keystroke> deletingKeys = {
        Key(Qt::Key_Backspace, {}, BoxEdit::Backspace),
        Key(Qt::Key_Backspace, {}, BoxEdit::Backspace),
        Key(Qt::Key_Delete, {}, BoxEdit::Delete),
        Key(Qt::Key_Delete, Qt::ShiftModifier, BoxEdit::Cut),
        Key(Qt::Key_Delete, Qt::ControlModifier, BoxEdit::DeleteWord),
    };

    struct Action {
        int weight;
        std::function<void()> perform;
    };
    const QList<Action> actions = {
        { 180, [&] { typeKey(Character(m_source.pick(equationKeys))); } },
        { 80, [&] { typeKey(Character(m_source.pick(refused))); } },
        { 40, [&] { typeKey(m_source.pick(controlKeys)); } },
        { 120, [&] { typeKey(m_source.pick(movingKeys)); } },
        { 100, [&] { typeKey(m_source.pick(deletingKeys)); } },
        { 40,
            [&] {
                typeKey(Key(m_source.chance(50) ? Qt::Key_Tab : Qt::Key_Backtab,
                    m_source.chance(50) ? Qt::ShiftModifier : Qt::NoModifier));
            } },
        { 20, [&] { typeKey(Key(Qt::Key_Shift)); } },
        // Alt with a character is a command and types nothing into the equation box.
        { 20,
            [&] {
                const QChar character = m_source.pick(equationKeys);
                typeKey({ character.toUpper().unicode(), Qt::AltModifier, character });
            } },
        { 20, [&] { typeKey(Character(u' ')); } },
        { 50, [&] { paste(m_source.clipboardText()); } },
        { 50,
            [&] {
                typeEquation();
                clickSolveNow(60);
            } },
        { 50,
            [&] {
                clickEquation();
                selectWholeEquation();
                paste(m_source.clipboardText());
                clickSolveNow(60);
            } },
        { 30,
            [&] {
                typePrecision();
                clickSolveNow(50);
            } },
        { 30,
            [&] {
                stepPrecision();
                clickSolveNow(50);
            } },
        { 70, [&] { clickSolveNow(100); } },
        { 40, [&] { clickEquation(); } },
        { 15,
            [&] {
                const bool up = m_source.chance(50);
                gesture(up ? u"click the up arrow"_s : u"click the down arrow"_s, [&] {
                    click(spin(), QPoint(spin()->width() - 4, up ? 4 : spin()->height() - 4));
                });
            } },
        { 25,
            [&] {
                gesture(u"click in the window"_s,
                    [&] { click(clientArea(), somewhereIn(clientArea())); });
            } },
        { 15, [&] { gesture(u"choose Как решать"_s, [&] { chooseFromMenu("N2"); }); } },
        { 10, [&] { resize(); } },
        { 8, [&] { openSteps(); } },
        { 4, [&] { resizeSteps(); } },
        { 3, [&] { closeSteps(); } },
        { 5,
            [&] { gesture(u"context menu of the equation box"_s, [&] { contextMenuAction(); }); } },
        { 5,
            [&] {
                const QString text = m_source.clipboardText();
                gesture(u"paste \"%1\" from the context menu"_s.arg(Printable(text)), [&] {
                    QGuiApplication::clipboard()->setText(text);
                    contextMenuAction(u"В&ставить"_s);
                });
                clickSolveNow(80);
            } },
    };
    int roll = m_source.below(std::accumulate(actions.cbegin(), actions.cend(), 0,
        [](int sum, const Action& action) { return sum + action.weight; }));
    for (const Action& action : actions) {
        roll -= action.weight;
        if (roll < 0) {
            action.perform();
            return;
        }
    }
}

void WindowSoak::gesture(const QString& description, const std::function<void()>& perform)
{
    ++m_events;
    const QWidget* focus = QApplication::focusWidget();
    m_trail.push_back(u"%1 [%2, precision \"%3\"]: %4"_s.arg(m_events).arg(
        focus ? focus->objectName() : u"no focus"_s, Printable(spin()->text()), description));
    if (m_trail.size() > 40)
        m_trail.pop_front();

    QCOMPARE(QApplication::activeWindow(), m_form.get());
    const WindowState before = state();
    m_readings.clear();
    m_errors.clear();
    m_solveSpy->clear();
    m_solveAimed = false;
    m_precisionEdited = false;
    perform();
    if (!QTest::currentTestFailed())
        verifyAfter(before);
}

void WindowSoak::verifyAfter(const WindowState& before)
{
    QStringList expectedErrors;
    for (const Reading& reading : std::as_const(m_readings)) {
        m_solveExpected = reading.accepted;
        if (reading.overflow)
            expectedErrors << overflowMessage;
    }
    QCOMPARE(solveButton()->isEnabled(), m_solveExpected);

    const bool solved = !m_solveSpy->isEmpty();
    QVERIFY(m_solveSpy->count() <= 1);
    QCOMPARE(solved, m_solveAimed);
    const QList<bool> hidden = { false, false, false };
    const QStringList empty = { QString(), QString(), QString() };
    if (solved) {
        // Only an enabled button solves, and it solves what the last reading read.
        QVERIFY(before.solveEnabled);
        QVERIFY(m_readings.isEmpty());
        QCOMPARE(resultsVisible(), QList<bool>({ true, true, true }));
        const int precision = int(std::clamp<qint64>(SpinValue(before.precision), 0, 6));
        QCOMPARE(spin()->value(), precision);
        for (const QString& error : std::as_const(m_errors))
            QVERIFY2(arithmeticMessages.contains(error), qPrintable(error));
        m_solves.append({ m_events, precision, m_lastReading, results(), m_errors });
        if (m_stepsShown)
            m_stepsShownForSolves.append(
                { m_events, precision, m_lastReading, results(), stepsText() });
    } else {
        QCOMPARE(m_errors, expectedErrors);
        if (!m_readings.isEmpty() || spin()->text() != before.precision) {
            QCOMPARE(resultsVisible(), hidden);
            QCOMPARE(results(), empty);
        } else if (m_precisionEdited && resultsVisible() == hidden && results() == empty) {
            // An edit of the precision box that typed its text over itself, as "0" over a
            // selected "0", may count as a change.
        } else {
            QCOMPARE(resultsVisible(), before.visible);
            QCOMPARE(results(), before.lines);
        }
    }

    // Out of the precision box its text never reads as a value outside 0 to 6.
    if (QApplication::focusWidget() != spin())
        QVERIFY2(SpinValue(spin()->text()) >= 0 && SpinValue(spin()->text()) <= 6,
            qPrintable(spin()->text()));
    QCOMPARE(memo()->isVisible(), m_helpShown);
    if (m_helpShown)
        QCOMPARE(memo()->geometry(), clientArea()->rect());
    // While no results show, neither do their steps.
    QCOMPARE(stepsWindow() && stepsWindow()->isVisible(), m_stepsShown);
    if (m_stepsShown && !resultsVisible().contains(true))
        QCOMPARE(stepsText(), stepsHint);
}

void WindowSoak::keystroke(const Keystroke& keystroke)
{
    Qt::KeyboardModifiers held;
    if (keystroke.modifiers & Qt::ShiftModifier) {
        press(Qt::Key_Shift, held, {});
        held |= Qt::ShiftModifier;
    }
    if (keystroke.modifiers & Qt::ControlModifier) {
        press(Qt::Key_Control, held, {});
        held |= Qt::ControlModifier;
    }
    if (keystroke.modifiers & Qt::AltModifier) {
        press(Qt::Key_Alt, held, {});
        held |= Qt::AltModifier;
    }
    QWidget* focus = QApplication::focusWidget();
    const BoxState box = boxState();
    const QString precision = spin()->text();
    if (focus == spin()
        && (keystroke.edit != BoxEdit::None
            || keystroke.modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        m_precisionEdited = true;
    const bool activates = (keystroke.key == Qt::Key_Space && !keystroke.modifiers)
        || keystroke.key == Qt::Key_Return || keystroke.key == Qt::Key_Enter;
    if (focus == solveButton() && solveButton()->isEnabled() && activates)
        m_solveAimed = true;

    press(keystroke.key, held, keystroke.text);
    if (focus == edit())
        verifyBoxEdit(keystroke, box);
    else if (focus == spin())
        verifySpinKey(keystroke, precision);
    release(keystroke.key, held, keystroke.text);

    if (keystroke.modifiers & Qt::AltModifier)
        release(Qt::Key_Alt, held, {});
    if (keystroke.modifiers & Qt::ControlModifier)
        release(Qt::Key_Control, held & (Qt::ShiftModifier | Qt::ControlModifier), {});
    if (keystroke.modifiers & Qt::ShiftModifier)
        release(Qt::Key_Shift, held & Qt::ShiftModifier, {});
}

void WindowSoak::press(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QTest::simulateEvent(m_form->windowHandle(), true, key, modifiers, text, false);
}

void WindowSoak::release(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // The release goes to the control that has the focus now; in the equation box it makes the
    // window read the box's text.
    if (QApplication::focusWidget() == edit()) {
        const Reading reading = ReadAsTheWindowMust(edit()->text());
        m_readings << reading;
        m_lastReading = edit()->text();
        ++m_readingCount;
        m_acceptedCount += reading.accepted;
        m_overflowCount += reading.overflow;
    }
    QTest::simulateEvent(m_form->windowHandle(), false, key, modifiers, text, false);
}

void WindowSoak::verifyBoxEdit(const Keystroke& keystroke, const BoxState& before)
{
    const QString text = edit()->text();
    const bool selected = before.selectionStart != before.selectionEnd;
    const auto replaced = [&](const QString& with) {
        return before.text.left(before.selectionStart) + with
            + before.text.mid(before.selectionEnd);
    };
    const auto ascii = [&](int at) {
        return at >= 0 && at < before.text.size() && before.text[at].unicode() < 0x80;
    };
    switch (keystroke.edit) {
    case BoxEdit::None:
        QCOMPARE(text, before.text);
        break;
    case BoxEdit::Type:
        QCOMPARE(
            text, equationKeys.contains(keystroke.text) ? replaced(keystroke.text) : before.text);
        break;
    case BoxEdit::Paste: {
        // The box takes the clipboard's text up to its first line break.
        const QString clipboard = QGuiApplication::clipboard()->text();
        const auto lineBreak = std::find_if(
            clipboard.cbegin(), clipboard.cend(), [](QChar c) { return c == u'\n' || c == u'\r'; });
        QCOMPARE(text, replaced(clipboard.first(lineBreak - clipboard.cbegin())));
        break;
    }
    case BoxEdit::Cut:
        QCOMPARE(text, replaced({}));
        break;
    case BoxEdit::Backspace:
        if (selected || before.selectionStart == 0)
            QCOMPARE(text, replaced({}));
        else if (ascii(before.selectionStart - 1))
            QCOMPARE(text,
                before.text.left(before.selectionStart - 1)
                    + before.text.mid(before.selectionStart));
        else
            QVERIFY(IsDeletionFrom(before.text, text));
        break;
    case BoxEdit::Delete:
        if (selected || before.selectionStart == before.text.size())
            QCOMPARE(text, replaced({}));
        else if (ascii(before.selectionStart))
            QCOMPARE(text,
                before.text.left(before.selectionStart)
                    + before.text.mid(before.selectionStart + 1));
        else
            QVERIFY(IsDeletionFrom(before.text, text));
        break;
    case BoxEdit::DeleteWord:
        QVERIFY(text == before.text || IsDeletionFrom(before.text, text));
        break;
    }
}

void WindowSoak::verifySpinKey(const Keystroke& keystroke, const QString& before)
{
    static const QList<std::pair<int, int>> steps = { { Qt::Key_Up, 1 }, { Qt::Key_Down, -1 },
        { Qt::Key_PageUp, 10 }, { Qt::Key_PageDown, -10 } };
    if (keystroke.modifiers)
        return;
    for (const auto& [key, step] : steps) {
        if (keystroke.key == key)
            QCOMPARE(spin()->text(), SpinTextInRange(SpinValue(before) + step));
    }
    if (keystroke.edit == BoxEdit::Type && !precisionKeys.contains(keystroke.text))
        QCOMPARE(spin()->text(), before);
}

void WindowSoak::click(QWidget* widget, QPoint position, Qt::MouseButton button)
{
    const QPoint at = widget->mapTo(m_form.get(), position);
    // A control that a narrowed window cuts off cannot be clicked.
    if (!m_form->rect().contains(at))
        return;
    QWidget* target = m_form->childAt(at);
    m_trail.back() += u" at (%1, %2) on %3"_s.arg(at.x()).arg(at.y()).arg(
        target ? target->objectName() + u' ' + target->metaObject()->className() : u"nothing"_s);
    if (button == Qt::LeftButton && target == solveButton() && solveButton()->isEnabled())
        m_solveAimed = true;
    // A click on the help panel closes it, on its text area or on its frame.
    const bool inHelp = memo()->isVisible() && (target == memo() || target == memo()->viewport());
    QTest::mouseClick(m_form->windowHandle(), button, {}, at);
    if (inHelp && button == Qt::LeftButton) {
        // The click closes the panel and leaves no control with the focus.
        m_helpShown = false;
        QCOMPARE(QApplication::focusWidget(), nullptr);
    }
}

QPoint WindowSoak::somewhereIn(const QWidget* widget)
{
    return { m_source.below(widget->width()), m_source.below(widget->height()) };
}

void WindowSoak::chooseFromMenu(const char* item)
{
    auto* bar = control<QMenuBar>("MainMenu1");
    auto* menu = control<QMenu>("N1");
    QWidget* focus = QApplication::focusWidget();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(
        menu, Qt::LeftButton, {}, menu->actionGeometry(control<QAction>(item)).center());
    QTRY_VERIFY(!menu->isVisible());
    reactivate();
    if (qstrcmp(item, "N2") == 0)
        m_helpShown = true;
    // Neither the panel nor the steps window, once the main window is active again, takes its
    // focus: keys still go where they went.
    if (focus)
        QCOMPARE(QApplication::focusWidget(), focus);
}

void WindowSoak::contextMenuAction(const QString& wanted)
{
    // Text that the box's context menu changes is not read until the next key release there.
    bool chosen = false;
    QTimer::singleShot(0, this, [this, &chosen, &wanted] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QList<QAction*> items = menu->actions();
        items.removeIf([&wanted](const QAction* item) {
            return item->isSeparator() || !item->isEnabled() || item->menu()
                || !item->text().startsWith(wanted);
        });
        // An item asked for by name must be there: the menu is Russian, whatever the locale.
        QVERIFY2(wanted.isEmpty() || !items.isEmpty(), qPrintable(wanted));
        if (items.isEmpty()) {
            menu->close();
        } else {
            QAction* item = m_source.pick(items);
            m_trail.back() += u" → "_s + item->text();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        }
        chosen = true;
    });
    click(edit(), somewhereIn(edit()), Qt::RightButton);
    QTRY_VERIFY(chosen);
    reactivate();
}

void WindowSoak::reactivate()
{
    // The offscreen platform activates every window it shows, popups among them; on a desktop the
    // main window stays active while its menus are open.
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() != m_form.get()) {
        m_form->activateWindow();
        QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == m_form.get(); }));
    }
}

void WindowSoak::typeKey(const Keystroke& keystroke)
{
    gesture(Describe(keystroke), [&] { this->keystroke(keystroke); });
}

void WindowSoak::clickSolveNow(int percent)
{
    if (!QTest::currentTestFailed() && m_source.chance(percent))
        gesture(u"click Solve"_s, [this] { click(solveButton(), somewhereIn(solveButton())); });
}

void WindowSoak::clickEquation()
{
    gesture(u"click in the equation box"_s, [this] {
        click(edit(), QPoint(4 + m_source.below(edit()->width() - 8), edit()->height() / 2));
    });
}

void WindowSoak::selectWholeEquation()
{
    typeKey(Key(Qt::Key_End));
    typeKey(Key(Qt::Key_Home, Qt::ShiftModifier));
}

void WindowSoak::paste(const QString& text)
{
    // A text grown past a thousand characters is replaced, not added to.
    if (edit()->text().size() > 1000)
        selectWholeEquation();
    gesture(u"paste \"%1\""_s.arg(Printable(text)), [&] {
        QGuiApplication::clipboard()->setText(text);
        keystroke(Key(Qt::Key_Insert, Qt::ShiftModifier, BoxEdit::Paste));
    });
}

void WindowSoak::typeEquation()
{
    clickEquation();
    selectWholeEquation();
    const QString text = m_source.equation(true);
    for (const QChar character : text) {
        // Now and then a character the box refuses on the way.
        if (m_source.chance(5))
            typeKey(Character(m_source.pick(u". Xж"_s)));
        typeKey(Character(character));
        if (QTest::currentTestFailed())
            return;
    }
}

void WindowSoak::typePrecision()
{
    static const QStringList precisions = { u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s,
        u"9"_s, u"-3"_s, u"12"_s, u" 4"_s, u"+5"_s, u"-"_s, QString(), u"99999999999"_s, u"0 1"_s };
    gesture(u"click in the precision box"_s,
        [this] { click(spin(), QPoint(8, spin()->height() / 2)); });
    typeKey(Key(Qt::Key_A, Qt::ControlModifier));
    typeKey(Key(Qt::Key_Backspace, {}, BoxEdit::Backspace));
    for (const QChar character : m_source.pick(precisions))
        typeKey(Character(character));
}

void WindowSoak::stepPrecision()
{
    gesture(u"click in the precision box"_s,
        [this] { click(spin(), QPoint(8, spin()->height() / 2)); });
    const Keystroke key = Key(m_source.chance(50) ? Qt::Key_Up : Qt::Key_Down);
    for (int steps = 1 + m_source.below(4); steps > 0; --steps)
        typeKey(key);
}

void WindowSoak::resize()
{
    const QSize size(300 + m_source.below(600), 200 + m_source.below(400));
    gesture(u"resize to %1x%2"_s.arg(size.width()).arg(size.height()), [this, size] {
        m_form->resize(size);
        QTRY_COMPARE(m_form->size(), size);
    });
}

void WindowSoak::openSteps()
{
    gesture(u"choose Ход решения"_s, [this] {
        chooseFromMenu("stepsItem");
        m_stepsShown = true;
    });
}

void WindowSoak::resizeSteps()
{
    if (!m_stepsShown)
        return;
    const QSize size(300 + m_source.below(500), 300 + m_source.below(500));
    gesture(u"resize Ход решения to %1x%2"_s.arg(size.width()).arg(size.height()), [this, size] {
        stepsWindow()->resize(size);
        QTRY_COMPARE(stepsWindow()->size(), size.expandedTo(stepsWindow()->minimumSize()));
    });
}

void WindowSoak::closeSteps()
{
    if (!m_stepsShown)
        return;
    gesture(u"Escape in Ход решения"_s, [this] {
        QTest::keyClick(stepsWindow()->windowHandle(), Qt::Key_Escape);
        m_stepsShown = false;
        reactivate();
    });
}

void WindowSoak::compareStepsWithConsole()
{
    QStringList mismatches;
    for (const StepsShown& shown : std::as_const(m_stepsShownForSolves)) {
        QProcess cli;
        cli.start(QUADRATIC_CLI,
            { u"--steps"_s, u"-p"_s, QString::number(shown.precision), u"--"_s,
                CliEquation(shown.equation) });
        QVERIFY2(cli.waitForFinished(60000), qPrintable(cli.errorString()));
        // The result lines the window showed come first, then the steps.
        QStringList printed = QString::fromUtf8(cli.readAllStandardOutput()).split(u'\n');
        printed.removeLast();
        const qsizetype resultLines = std::count_if(shown.lines.cbegin(), shown.lines.cend(),
            [](const QString& line) { return !line.isEmpty(); });
        const QString steps = printed.mid(resultLines).join(u'\n');
        if (steps != shown.steps) {
            mismatches << u"event %1, precision %2, \"%3\":\nwindow:\n%4\nconsole:\n%5"_s
                              .arg(shown.event)
                              .arg(shown.precision)
                              .arg(Printable(shown.equation), shown.steps, steps);
        }
    }
    qInfo("%lld solves while «Ход решения» showed", qlonglong(m_stepsShownForSolves.size()));
    QVERIFY2(mismatches.isEmpty(),
        qPrintable(u"seed %1: the steps of %2 of %3 solves differ:\n"_s.arg(m_options.seed)
                       .arg(mismatches.size())
                       .arg(m_stepsShownForSolves.size())
            + mismatches.mid(0, 5).join(u'\n')));
}

void WindowSoak::compareWithConsole()
{
    QProcess cli;
    cli.start(QUADRATIC_CLI, { u"--check"_s });
    QVERIFY2(cli.waitForStarted(), qPrintable(cli.errorString()));
    for (const Solve& solve : std::as_const(m_solves))
        cli.write(u"%1\t%2\n"_s.arg(solve.precision).arg(CliEquation(solve.equation)).toUtf8());
    cli.closeWriteChannel();
    QVERIFY(cli.waitForFinished(120000));
    QCOMPARE(cli.exitCode(), 0);
    const QStringList answers = QString::fromUtf8(cli.readAllStandardOutput()).split(u'\n');
    QCOMPARE(answers.size(), m_solves.size() + 1);

    QStringList mismatches;
    for (qsizetype i = 0; i < m_solves.size(); ++i) {
        const Solve& solve = m_solves[i];
        // The verdict, a, b and c as hexadecimal floats, lines 1 to 3 ("-" when not set) and the
        // error message.
        const QStringList fields = answers[i].split(u'\t');
        QStringList lines = fields.mid(4, 3);
        for (QString& line : lines) {
            if (line == u"-")
                line.clear();
        }
        const QString error = fields.value(7);
        // The error box adds a full stop to each of the arithmetic's messages.
        const QStringList errors = error.isEmpty() ? QStringList() : QStringList { error + u'.' };
        if (fields.size() != 8 || fields[0] != u"accepted" || lines != solve.lines
            || errors != solve.errors) {
            mismatches << u"event %1, precision %2, \"%3\": window %4 [%5], console %6"_s
                              .arg(solve.event)
                              .arg(solve.precision)
                              .arg(Printable(solve.equation), solve.lines.join(u" | "),
                                  solve.errors.join(u"; "), answers[i]);
        }
    }
    QVERIFY2(mismatches.isEmpty(),
        qPrintable(u"seed %1: %2 of %3 solves differ:\n"_s.arg(m_options.seed)
                       .arg(mismatches.size())
                       .arg(m_solves.size())
            + mismatches.mid(0, 20).join(u'\n')));
}

int main(int argc, char* argv[])
{
    const std::optional<SoakOptions> options = TakeOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: window_soak [--seed N] [--events N] [QtTest options]\n");
        return 2;
    }
    TApplication application(argc, argv);
    WindowSoak soak(*options);
    return QTest::qExec(&soak, argc, argv);
}

#include "window_soak.moc"
