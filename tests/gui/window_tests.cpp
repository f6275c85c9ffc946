/*
 * Drives the quadratic equation window with simulated key, mouse, clipboard and drag events and
 * checks the text, focus and pixels that follow. init opens a new window with the shipped picture
 * before each test; a test that needs another picture or locale calls start again. Error boxes are
 * replaced by a hook that adds their text to m_errors, and cleanup fails the test if anything is
 * left there, so a test that expects an error has to take it with takeErrors. Slots ending in
 * _data supply rows to the slot of the same name, which runs once per row with its own init and
 * cleanup. Much of what is checked turns on one rule: the equation is read when a key is released
 * in its box, not when its text changes.
 */
#include "application.h"
#include "context_menu.h"
#include "main.h"
#include "spin_edit.h"
#include "window_controls.h"

#include <QAccessible>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using quadratic::TApplication;
using quadratic::TForm1;
using quadratic::TSpinEdit;
using quadratic::WindowTest;

namespace {

// What the directory the window starts from holds under the name "fon.bmp".
enum class Picture { Shipped, Missing, Directory, Bytes };

// Encodes a picture of one colour as a BMP file held in memory, so that a test can write it, or a
// shortened copy of it, as the window's picture.
QByteArray BitmapOf(const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    // The buffer writes straight into bytes, so the array holds the whole file once save returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The window starts with the sample, which has nothing after its equals sign and so leaves Solve
// disabled. The example adds the zero: its discriminant is 81 - 28 = 53, and its roots are (9 +
// 7.280110) / 2 = 8.140055 and (9 - 7.280110) / 2 = 0.859945, the numbers most results below are
// rounded from.
const QString sample = u"x^2-9x+7="_s;
const QString example = u"x^2-9x+7=0"_s;
// The first result line. The incomplete form is expected where the x term or the constant is
// absent, as in x^2-1=0.
const QString full = u"Полное квадратное уравнение"_s;
const QString incomplete = u"Неполное квадратное уравнение"_s;

} // namespace

// Qt Test finds its tests through the meta-object and runs the private slots that take no
// arguments. A helper such as solve therefore has to stay out of that section, or it would be run
// as a test of its own.
class WindowTests : public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsReadyForTyping();
    void tabOrderFollowsTheLayout();
    void isReadableByAssistiveTechnology();
    void typingTheFinalZeroEnablesSolve();
    void keyboardActivatesFocusedSolve_data();
    void keyboardActivatesFocusedSolve();
    void solves_data();
    void solves();
    void separatorFollowsLocaleChange();
    void everyKeyReleaseHidesResultsAndRereads_data();
    void everyKeyReleaseHidesResultsAndRereads();
    void autoRepeatReleaseIsIgnored();
    void controlCharactersLeaveTextAlone_data();
    void controlCharactersLeaveTextAlone();
    void editingKeysKeepTheirEffect_data();
    void editingKeysKeepTheirEffect();
    void contextMenuPasteIsReadAtNextKeyRelease();
    void pastedEquationIsReadUpToItsLineBreak_data();
    void pastedEquationIsReadUpToItsLineBreak();
    void mouseRoutesTakeTheFirstLineUnread_data();
    void mouseRoutesTakeTheFirstLineUnread();
    void contextMenusAreRussian_data();
    void contextMenusAreRussian();
    void precisionStepsWithinLimits();
    void precisionOutOfRangeIsClampedBeforeSolve();
    void emptiedPrecisionCountsAsZero();
    void floatingPointErrorKeepsLinesSetBeforeIt();
    void overflowWhileReadingLeavesSolveDisabled();
    void errorBoxClosesOnceFromTheKeyboard_data();
    void errorBoxClosesOnceFromTheKeyboard();

    void menuHoldsItsItemsWithoutShortcuts();
    void helpPanelCoversControlsAndClosesOnClick();
    void helpPanelKeepsUserEdits();
    void pictureLoadAtStartUp_data();
    void pictureLoadAtStartUp();
    void pictureIsPaintedAtTopLeftUnderControls();
    void programEndsWithCodeZero_data();
    void programEndsWithCodeZero();

private:
    void collectErrors();
    // The bytes count only for Picture::Bytes, where the empty default writes an empty file.
    bool start(Picture picture, const QByteArray& bytes = {});
    QStringList takeErrors();

    QAction* menuItem(const char* name) const { return control<QAction>(name); }

    // Key events go to the window, which hands them to whatever control has the focus.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type(const QString& text);
    // Clicks at the end of the equation box's text, giving it the focus without a key.
    void clickEquationEnd();
    void replaceEquation(const QString& text);
    void setPrecision(const QString& text);
    void solve();
    void chooseFromMenu(const char* item);

    // Texts of the error boxes raised since the last takeErrors, in the order they came.
    QStringList m_errors;
};

// Installed once for the whole run. Only errorBoxClosesOnceFromTheKeyboard takes the hook off, and
// it puts it back when it ends.
void WindowTests::initTestCase() { collectErrors(); }

// Sends every error text to m_errors, so that no modal box waits for an answer in the middle of a
// test.
void WindowTests::collectErrors()
{
    TApplication::instance()->setErrorBoxHook([this](const QString& caption, const QString& text) {
        // A failed comparison returns from the hook at once, so the test is marked as failed and
        // the text is not collected.
        QCOMPARE(caption, u"window_tests"_s);
        m_errors << text;
    });
}

// If the window cannot be opened, the check fails here and Qt Test does not run the test function
// itself.
void WindowTests::init() { QVERIFY(start(Picture::Shipped)); }

void WindowTests::cleanup()
{
    closeWindow();
    // Undoes the locale set by solves and separatorFollowsLocaleChange. It is done here rather
    // than in those tests because cleanup also runs after a check has failed halfway; otherwise
    // the windows of later tests would start with a decimal comma.
    qputenv("LC_ALL", "en_US.UTF-8");
    // Checked after the window is closed, so an error raised while closing counts as well.
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u"; ")));
}

// Opens the window after preparing its picture. The callback gets the path the picture should have
// and returns whether the wanted state could be set up there; for a missing picture there is
// nothing to do, which counts as success.
bool WindowTests::start(Picture picture, const QByteArray& bytes)
{
    return openWindow([&](const QString& path) {
        switch (picture) {
        case Picture::Shipped:
            return CopyShippedPicture(path);
        case Picture::Missing:
            return true;
        case Picture::Directory:
            return QDir().mkdir(path);
        case Picture::Bytes: {
            QFile file(path);
            // A short write counts as a failure, so a test never runs on a picture cut by
            // accident. An empty array passes, as 0 bytes written equals a size of 0, and leaves
            // an empty file behind. The file is closed when it goes out of scope, before the
            // callback's result is used.
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        }
        }
        // Reached only by a value outside the enumeration, as each named case returns.
        return false;
    });
}

// Hands the list over and leaves it empty in one step, so that cleanup sees only errors the test
// has not accounted for.
QStringList WindowTests::takeErrors() { return std::exchange(m_errors, {}); }

void WindowTests::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // A click of a key is a press and a release. A modifier is pressed before and released after
    // it, so Shift+Insert brings two releases to the focused control, and the equation box may be
    // read twice.
    QTest::keyClick(m_form->windowHandle(), key, modifiers);
}

void WindowTests::type(const QString& text)
{
    // Only Latin-1 characters can be sent this way; a Cyrillic letter would turn into a null
    // character. Text with such letters has to be compared or pasted, not typed.
    for (const QChar character : text)
        QTest::keyClick(m_form->windowHandle(), character.toLatin1());
}

void WindowTests::clickEquationEnd()
{
    // Four pixels inside the right edge lies past a text that does not fill the box, so the caret
    // goes to its end and a selection is dropped. No key is released, so the text stays unread and
    // shown results stay visible, which everyKeyReleaseHidesResultsAndRereads depends on.
    QTest::mouseClick(
        edit(), Qt::LeftButton, {}, QPoint(edit()->width() - 4, edit()->height() / 2));
}

// Selects from the end back to the start and types over the selection. Ctrl+A would not do, since
// the equation box ignores it.
void WindowTests::replaceEquation(const QString& text)
{
    clickEquationEnd();
    key(Qt::Key_End);
    key(Qt::Key_Home, Qt::ShiftModifier);
    type(text);
    QCOMPARE(edit()->text(), text);
}

// Leaves the focus in the precision box, so a caller that wants to type into the equation box
// afterwards has to click there first.
void WindowTests::setPrecision(const QString& text)
{
    // Clicked on its text, away from the arrow buttons.
    QTest::mouseClick(spin(), Qt::LeftButton, {}, QPoint(8, spin()->height() / 2));
    // Unlike the equation box, this one obeys Ctrl+A. Selecting and deleting leaves it empty,
    // which is the whole effect when the given text is empty.
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Backspace);
    type(text);
}

// Uses the mouse because a key released in the equation box would hide the results again. A
// disabled button ignores the click, so the equation must have been read as solvable before.
void WindowTests::solve() { QTest::mouseClick(solveButton(), Qt::LeftButton); }

// Takes the object name of an action and picks it with real clicks on the bar and in the open
// menu. On return the menu is closed and the main window is active again, so callers can go on
// sending keys to it.
void WindowTests::chooseFromMenu(const char* item)
{
    auto* bar = control<QMenuBar>("MainMenu1");
    auto* menu = control<QMenu>("N1");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    // The menu has a window of its own to compare with only once it has been shown, so this wait
    // has to come before the next one.
    QTRY_VERIFY(menu->isVisible());
    // The offscreen platform makes every window it shows the active one, the menu's popup among
    // them, where a desktop keeps the main window active; the activation is given back after.
    QTRY_COMPARE(QGuiApplication::focusWindow(), menu->windowHandle());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menuItem(item)).center());
    QTRY_VERIFY(!menu->isVisible());
    m_form->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), m_form->windowHandle());
}

void WindowTests::startsReadyForTyping()
{
    QCOMPARE(m_form->windowTitle(), u"Квадратное уравнение"_s);
    QCOMPARE(m_form->pos(), QPoint(192, 114));
    // The picture tests build on this size: (536, 233) is the last pixel of the client area.
    QCOMPARE(clientArea()->size(), QSize(537, 234));
    QVERIFY(!m_form->windowIcon().isNull());

    QCOMPARE(QApplication::focusWidget(), edit());
    QCOMPARE(edit()->text(), sample);
    QCOMPARE(edit()->selectedText(), sample);
    QVERIFY(!solveButton()->isEnabled());
    QCOMPARE(resultsVisible(), QList<bool>({ false, false, false }));
    QCOMPARE(spin()->value(), 0);
    QVERIFY(!memo()->isVisible());

    // As the whole sample is selected, the first character typed replaces it instead of being
    // added to its end.
    type(u"x"_s);
    QCOMPARE(edit()->text(), u"x"_s);
}

void WindowTests::tabOrderFollowsTheLayout()
{
    // Solve has to be enabled first, because a disabled button is skipped by Tab. The focus starts
    // in the equation box, so three Tabs go once round the window; the hidden help panel takes no
    // part.
    type(example);
    QVERIFY(solveButton()->isEnabled());
    const QList<QWidget*> order = { solveButton(), spin(), edit() };
    for (QWidget* next : order) {
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void WindowTests::isReadableByAssistiveTechnology()
{
    // Asks for the name through Qt's accessibility interface, as a screen reader would, so a name
    // derived from a control's text counts as well as one set on it.
    const auto name = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    QCOMPARE(name(edit()), u"Уравнение"_s);
    QCOMPARE(name(solveButton()), u"Решить"_s);
    QCOMPARE(QAccessible::queryAccessibleInterface(spin())->role(), QAccessible::SpinBox);
    QCOMPARE(name(spin()), u"Знаков после запятой"_s);
    QCOMPARE(name(memo()), u"Справка"_s);

    type(example);
    solve();
    auto* line = control<QLabel>("StaticText1");
    // With no fixed name on the label, its current text is what gets reported. A name set on it
    // would hide the result from a screen reader.
    QVERIFY(line->accessibleName().isEmpty());
    QCOMPARE(name(line), full);
}

void WindowTests::typingTheFinalZeroEnablesSolve()
{
    // Drops the initial selection, or the zero would replace the whole sample. The release of End
    // also has the unchanged text read, which still must not enable Solve.
    key(Qt::Key_End);
    QVERIFY(!solveButton()->isEnabled());
    type(u"0"_s);
    QCOMPARE(edit()->text(), example);
    QVERIFY(solveButton()->isEnabled());
    QCOMPARE(resultsVisible(), QList<bool>({ false, false, false }));
}

void WindowTests::keyboardActivatesFocusedSolve_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Space") << int(Qt::Key_Space) << 0;
    QTest::newRow("Return") << int(Qt::Key_Return) << 0;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void WindowTests::keyboardActivatesFocusedSolve()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    type(example);
    setPrecision(u"2"_s);
    // setPrecision left the focus in the precision box, which follows Solve in the tab order, so
    // one step back reaches the button.
    this->key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), solveButton());
    this->key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(results(), QStringList({ full, u"x1=8.14"_s, u"x2=0.86"_s }));
    QCOMPARE(resultsVisible(), QList<bool>({ true, true, true }));
    // The focus has to stay on the button: a key release arriving in the equation box would hide
    // the lines just shown.
    QCOMPARE(QApplication::focusWidget(), solveButton());
}

void WindowTests::solves_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("precision");
    QTest::addColumn<QString>("x1");
    QTest::addColumn<QString>("x2");
    // Roots are rounded, not cut: without decimals 8.140055 gives 8 and 0.859945 gives 1, where
    // cutting would give 0.
    QTest::newRow("precision 0") << "en_US.UTF-8"_ba << u"0"_s << u"x1=8"_s << u"x2=1"_s;
    QTest::newRow("precision 2") << "en_US.UTF-8"_ba << u"2"_s << u"x1=8.14"_s << u"x2=0.86"_s;
    QTest::newRow("precision 6") << "en_US.UTF-8"_ba << u"6"_s << u"x1=8.140055"_s
                                 << u"x2=0.859945"_s;
    QTest::newRow("precision 0, decimal comma")
        << "ru_RU.UTF-8"_ba << u"0"_s << u"x1=8"_s << u"x2=1"_s;
    QTest::newRow("precision 2, decimal comma")
        << "ru_RU.UTF-8"_ba << u"2"_s << u"x1=8,14"_s << u"x2=0,86"_s;
    QTest::newRow("precision 6, decimal comma")
        << "ru_RU.UTF-8"_ba << u"6"_s << u"x1=8,140055"_s << u"x2=0,859945"_s;
}

void WindowTests::solves()
{
    QFETCH(QByteArray, locale);
    QFETCH(QString, precision);
    QFETCH(QString, x1);
    QFETCH(QString, x2);
    // The separator is taken when the window starts.
    qputenv("LC_ALL", locale);
    // The window opened by init started under the former locale, so a second one is needed for the
    // variable to take effect.
    QVERIFY(start(Picture::Shipped));

    type(example);
    setPrecision(precision);
    solve();
    QCOMPARE(results(), QStringList({ full, x1, x2 }));
    QCOMPARE(resultsVisible(), QList<bool>({ true, true, true }));

    // Solving again recomputes the same lines.
    solve();
    QCOMPARE(results(), QStringList({ full, x1, x2 }));
}

void WindowTests::separatorFollowsLocaleChange()
{
    type(example);
    setPrecision(u"2"_s);
    solve();
    QCOMPARE(results().at(1), u"x1=8.14"_s);

    // Changing the variable alone must leave an open window with the separator it has, even when
    // it solves again.
    qputenv("LC_ALL", "ru_RU.UTF-8");
    solve();
    QCOMPARE(results().at(1), u"x1=8.14"_s);

    // The window takes the new separator when this event reaches it. sendEvent returns only after
    // the event has been handled, so the next Solve already writes 8,14.
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(m_form.get(), &change);
    solve();
    QCOMPARE(results(), QStringList({ full, u"x1=8,14"_s, u"x2=0,86"_s }));
}

void WindowTests::everyKeyReleaseHidesResultsAndRereads_data()
{
    // Names the control that has the focus when the key is pressed. The last column is the text
    // expected in the equation box after the release.
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::newRow("arrow") << u"EditUravn"_s << int(Qt::Key_Left) << 0 << sample;
    QTest::newRow("Shift alone") << u"EditUravn"_s << int(Qt::Key_Shift) << 0 << sample;
    // Its release hands the keyboard to the menu bar, which may keep it.
    QTest::newRow("Alt alone") << u"EditUravn"_s << int(Qt::Key_Alt) << 0 << sample;
    QTest::newRow("refused character") << u"EditUravn"_s << int(Qt::Key_Period) << 0 << sample;
    // The caret stands at the end of the sample, so Backspace removes its equals sign.
    QTest::newRow("Backspace") << u"EditUravn"_s << int(Qt::Key_Backspace) << 0 << u"x^2-9x+7"_s;
    // The press goes to another control and moves the focus, so the equation box gets nothing but
    // the release. That alone has to be enough for a reading.
    QTest::newRow("Tab into the box") << u"SpinEdit1"_s << int(Qt::Key_Tab) << 0 << sample;
    QTest::newRow("Shift+Tab into the box")
        << u"butStart"_s << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << sample;
}

void WindowTests::everyKeyReleaseHidesResultsAndRereads()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    type(example);
    solve();
    QCOMPARE(resultsVisible(), QList<bool>({ true, true, true }));
    // Text put in without a key release in the box, as a drop or a paste with the mouse
    // would; it is read only at the next key release.
    edit()->setText(sample);
    // Solve is still enabled by the example read before, though the sample now in the box is not
    // solvable.
    QVERIFY(solveButton()->isEnabled());

    auto* focus = m_form->findChild<QWidget*>(from);
    if (focus == edit())
        clickEquationEnd();
    else
        QTest::mouseClick(focus, Qt::LeftButton, {}, QPoint(8, focus->height() / 2));
    QCOMPARE(QApplication::focusWidget(), focus);
    // Press and release are sent apart so that the focus can be checked between them; it decides
    // which control gets the release.
    QTest::keyPress(m_form->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QApplication::focusWidget(), edit());
    QTest::keyRelease(m_form->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(edit()->text(), text);
    QCOMPARE(resultsVisible(), QList<bool>({ false, false, false }));
    // The lines are emptied as well as hidden, so old results cannot come back into view.
    QCOMPARE(results(), QStringList({ QString(), QString(), QString() }));
    // Proves that the box was read again: the example had enabled Solve, and only reading the
    // sample or its shortened form disables it.
    QVERIFY(!solveButton()->isEnabled());
}

void WindowTests::autoRepeatReleaseIsIgnored()
{
    type(example);
    solve();
    // Gives the box the focus back from the button without releasing a key, so the results stay
    // visible.
    QTest::mouseClick(edit(), Qt::LeftButton);
    // A held arrow key: X11 sends a release before every repeated press.
    const auto send = [this](QEvent::Type type, bool autoRepeat) {
        // Built by hand because QTest's key clicks do not carry the auto-repeat mark that this
        // test is about.
        QKeyEvent event(type, Qt::Key_Left, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(edit(), &event);
    };
    send(QEvent::KeyPress, false);
    send(QEvent::KeyRelease, true);
    send(QEvent::KeyPress, true);
    QCOMPARE(resultsVisible(), QList<bool>({ true, true, true }));
    // The key is really let go only now, and this one release does hide the results.
    send(QEvent::KeyRelease, false);
    QCOMPARE(resultsVisible(), QList<bool>({ false, false, false }));
}

// Keys that must have no effect in the equation box. A plain QLineEdit would copy, paste, cut,
// undo or select on several of them, which is why the test watches the text, the selection and the
// clipboard together.
void WindowTests::controlCharactersLeaveTextAlone_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const int control = Qt::ControlModifier;
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << control;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << control;
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << control;
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << control;
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << int(control | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << control;
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << control;
    QTest::newRow("Ctrl+K") << int(Qt::Key_K) << control;
    QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << control;
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0;
    QTest::newRow("Alt+a") << int(Qt::Key_A) << int(Qt::AltModifier);
    // Characters the box would take, typed with Alt held: commands, not typing.
    QTest::newRow("Alt+5") << int(Qt::Key_5) << int(Qt::AltModifier);
    QTest::newRow("Alt+x") << int(Qt::Key_X) << int(Qt::AltModifier);
    QTest::newRow("Alt+minus") << int(Qt::Key_Minus) << int(Qt::AltModifier);
}

void WindowTests::controlCharactersLeaveTextAlone()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    // Differs from both the text and the selection, so that a paste would show in the box and a
    // copy or cut would show in the clipboard.
    QGuiApplication::clipboard()->setText(u"x^2-1=0"_s);
    // Something to undo, then the caret in the middle with part of the text selected.
    this->key(Qt::Key_End);
    type(u"0"_s);
    this->key(Qt::Key_Left);
    // The caret was at the end of x^2-9x+7=0. Left moves it before the zero, and Shift+Left then
    // takes in the equals sign.
    this->key(Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(edit()->selectedText(), u"="_s);

    this->key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(edit()->text(), example);
    QCOMPARE(edit()->selectedText(), u"="_s);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"x^2-1=0"_s);
    // Releasing the key may have the text read again, but it is still the complete example.
    QVERIFY(solveButton()->isEnabled());
}

// Keys that keep working in the equation box. Each row starts with the whole sample selected and
// another equation in the clipboard, so the clipboard turns into the sample only where the key
// copies or cuts. Only the paste leaves a complete equation, hence the single row with Solve
// enabled.
void WindowTests::editingKeysKeepTheirEffect_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("solvable");
    QTest::newRow("Shift+Insert pastes")
        << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << u"x^2-1=0"_s << u"x^2-1=0"_s << true;
    QTest::newRow("Ctrl+Insert copies")
        << int(Qt::Key_Insert) << int(Qt::ControlModifier) << sample << sample << false;
    QTest::newRow("Shift+Delete cuts")
        << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << QString() << sample << false;
    QTest::newRow("Delete deletes")
        << int(Qt::Key_Delete) << 0 << QString() << u"x^2-1=0"_s << false;
    QTest::newRow("Ctrl+H deletes as Backspace")
        << int(Qt::Key_H) << int(Qt::ControlModifier) << QString() << u"x^2-1=0"_s << false;
}

void WindowTests::editingKeysKeepTheirEffect()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    QFETCH(bool, solvable);
    QGuiApplication::clipboard()->setText(u"x^2-1=0"_s);
    // The rows count on this: with the whole text selected, a paste replaces all of it and a
    // deletion leaves nothing.
    QCOMPARE(edit()->selectedText(), sample);

    this->key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(edit()->text(), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(solveButton()->isEnabled(), solvable);
}

void WindowTests::contextMenuPasteIsReadAtNextKeyRelease()
{
    type(example);
    QVERIFY(solveButton()->isEnabled());
    // The caret is at the end after typing, so this selects the whole text and the paste replaces
    // it.
    key(Qt::Key_Home, Qt::ShiftModifier);
    QGuiApplication::clipboard()->setText(u"x^2+1="_s);

    quadratic::test::ChooseFromContextMenu(m_form->windowHandle(),
        edit()->mapTo(m_form.get(), edit()->rect().center()), u"В&ставить"_s);
    QCOMPARE(edit()->text(), u"x^2+1="_s);

    // Not read yet: Solve still works on the last equation read.
    QVERIFY(solveButton()->isEnabled());
    // x^2+1= cannot be solved, so the roots 8 and 1 show that Solve works on the numbers read from
    // the example and not on the text in the box.
    solve();
    QCOMPARE(results(), QStringList({ full, u"x1=8"_s, u"x2=1"_s }));

    clickEquationEnd();
    // The release of End brings the reading that the paste did not, and the text without a right
    // side disables Solve.
    key(Qt::Key_End);
    QVERIFY(!solveButton()->isEnabled());
    QCOMPARE(resultsVisible(), QList<bool>({ false, false, false }));
}

void WindowTests::pastedEquationIsReadUpToItsLineBreak_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // The roots of x^2-1=0, shared by the first row and the long one.
    const QStringList minusOne = { incomplete, u"x1=1"_s, u"x2=-1"_s };
    QTest::newRow("line feed") << u"x^2-1=0\n"_s << u"x^2-1=0"_s << minusOne;
    QTest::newRow("carriage return and line feed")
        << u"x^2-4=0\r\n"_s << u"x^2-4=0"_s << QStringList({ incomplete, u"x1=2"_s, u"x2=-2"_s });
    QTest::newRow("second line") << u"x^2-9=0\nsecond line"_s << u"x^2-9=0"_s
                                 << QStringList({ incomplete, u"x1=3"_s, u"x2=-3"_s });
    // Read whole, far beyond the 32,767 characters a line box keeps by default.
    const QString longEquation = u"x^2-"_s + QString(40000, u'0') + u"1=0"_s;
    // The length is 4 for x^2-, 40,000 zeros and 3 for 1=0. The zeros come before the 1 and add
    // nothing, so the constant is still 1 and the roots are 1 and -1. A text cut at 32,767
    // characters would lose its end and could not be solved.
    QTest::newRow("40,007 characters") << longEquation << longEquation << minusOne;
}

void WindowTests::pastedEquationIsReadUpToItsLineBreak()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QGuiApplication::clipboard()->setText(clipboard);
    // The sample is selected from the start, so the paste replaces it. As it is done by keys,
    // their release has the text read at once and Solve is enabled without a further key.
    key(Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(edit()->text(), text);
    QVERIFY(solveButton()->isEnabled());
    solve();
    QCOMPARE(results(), lines);
}

void WindowTests::mouseRoutesTakeTheFirstLineUnread_data()
{
    QTest::addColumn<bool>("middleClick");
    QTest::newRow("middle click on the selection") << true;
    QTest::newRow("drop") << false;
}

void WindowTests::mouseRoutesTakeTheFirstLineUnread()
{
    QFETCH(bool, middleClick);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The selection is a second clipboard that only some platforms have, X11 among them. Elsewhere
    // only the row with the drop can run.
    if (middleClick && !clipboard->supportsSelection())
        QSKIP("this platform has no selection to paste");
    // Emptied by keys, so read as empty.
    key(Qt::Key_Backspace);
    QCOMPARE(edit()->text(), QString());
    QVERIFY(!solveButton()->isEnabled());

    // Selected with its line end in another program, or dragged from «Ход решения».
    const QString twoLines = u"x^2-16=0\nyyy"_s;
    const QPoint point = edit()->rect().center();
    if (middleClick) {
        clipboard->setText(twoLines, QClipboard::Selection);
        QTest::mouseClick(edit(), Qt::MiddleButton, {}, point);
    } else {
        // The drag events keep a pointer to this object and do not own it, so it is declared
        // before them and outlives them. They are sent in the order of a real drag: enter, move,
        // drop.
        QMimeData data;
        data.setText(twoLines);
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(edit(), &enter);
        QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(edit(), &move);
        QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(edit(), &drop);
        QVERIFY(drop.isAccepted());
    }
    QCOMPARE(edit()->text(), u"x^2-16=0"_s);
    // Read at the next key release, not before.
    QVERIFY(!solveButton()->isEnabled());
    // End changes nothing in the text; its release is what has x^2-16=0 read.
    key(Qt::Key_End);
    QVERIFY(solveButton()->isEnabled());
    solve();
    QCOMPARE(results(), QStringList({ incomplete, u"x1=4"_s, u"x2=-4"_s }));
}

void WindowTests::contextMenusAreRussian_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("shortcutsListed");
    // The equation box's filter refuses Ctrl+Z, Ctrl+C and the rest; the precision box takes
    // them.
    QTest::newRow("equation box") << u"EditUravn"_s << false;
    QTest::newRow("precision box") << u"SpinEdit1"_s << true;
}

void WindowTests::contextMenusAreRussian()
{
    QFETCH(QString, control);
    QFETCH(bool, shortcutsListed);
    auto* widget = m_form->findChild<QWidget*>(control);
    QStringList items;
    // The precision box runs its menu in a loop of its own, so it is read from inside it.
    QTimer::singleShot(0, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A failed check leaves only this function. The items then stay empty, and the wait after
        // the click fails too.
        QVERIFY(menu);
        for (const QAction* item : menu->actions()) {
            if (!item->isSeparator())
                items << item->text();
        }
        // Closing the menu ends the loop it may be running, which lets the click below return.
        menu->close();
    });
    QTest::mouseClick(m_form->windowHandle(), Qt::RightButton, {},
        widget->mapTo(m_form.get(), QPoint(8, widget->height() / 2)));
    // Where the menu runs no loop of its own, the click returns before the timer has fired, so the
    // items have to be waited for.
    QTRY_VERIFY(!items.isEmpty());
    m_form->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), m_form->windowHandle());

    static const QRegularExpression latinLetter(u"[A-Za-z]"_s);
    for (const QString& item : items) {
        // A shortcut follows a tab and names its keys as they are printed on the keyboard.
        const QString words = item.section(u'\t', 0, 0);
        // A Latin letter among the words means that an item was left untranslated.
        QVERIFY2(!words.isEmpty() && !words.contains(latinLetter), qPrintable(item));
        // A shortcut may be listed only where it works.
        QVERIFY2(shortcutsListed || !item.contains(u'\t'), qPrintable(item));
    }
    // Finding the paste item shows that the menu read was that of a text box. It is accepted with
    // or without its shortcut, as the two boxes differ in that.
    QVERIFY(items.contains(u"В&ставить"_s)
        || items.contains(u"В&ставить\t"_s
            + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)));
}

void WindowTests::precisionStepsWithinLimits()
{
    type(example);
    solve();
    QSignalSpy changed(spin(), &TSpinEdit::changed);
    QTest::mouseClick(spin(), Qt::LeftButton, {}, QPoint(8, spin()->height() / 2));
    // From 0, six presses reach the upper limit of 6. The last two change nothing and must not
    // send the signal either, hence six signals for eight presses.
    for (int i = 0; i < 8; ++i)
        key(Qt::Key_Up);
    QCOMPARE(spin()->value(), 6);
    QCOMPARE(changed.count(), 6);
    // A change of precision hides the results and keeps Solve enabled; they come back,
    // recomputed, with the next Solve.
    QCOMPARE(resultsVisible(), QList<bool>({ false, false, false }));
    QCOMPARE(results(), QStringList({ QString(), QString(), QString() }));
    QVERIFY(solveButton()->isEnabled());
    solve();
    QCOMPARE(results().at(1), u"x1=8.140055"_s);

    // Solve was clicked in between, so the focus has to be brought back before the arrow keys work
    // here.
    QTest::mouseClick(spin(), Qt::LeftButton, {}, QPoint(8, spin()->height() / 2));
    for (int i = 0; i < 8; ++i)
        key(Qt::Key_Down);
    QCOMPARE(spin()->value(), 0);
    // Six signals on the way up and six on the way down; the two presses at 0 are silent.
    QCOMPARE(changed.count(), 12);
}

void WindowTests::precisionOutOfRangeIsClampedBeforeSolve()
{
    type(example);
    setPrecision(QString());
    // Attached after the box is emptied, so that only the changes from here on are counted.
    QSignalSpy changed(spin(), &TSpinEdit::changed);
    type(u"9"_s);
    solve();
    // One change for the typed 9 and one for bringing it down to the limit of 6. The results then
    // have six decimals, which shows that the limit was applied before they were computed.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(spin()->value(), 6);
    QCOMPARE(results(), QStringList({ full, u"x1=8.140055"_s, u"x2=0.859945"_s }));
}

void WindowTests::emptiedPrecisionCountsAsZero()
{
    type(example);
    // Set first so that a value left over from it would show, as x1=8.140 instead of x1=8.
    setPrecision(u"3"_s);
    setPrecision(QString());
    solve();
    QCOMPARE(results(), QStringList({ full, u"x1=8"_s, u"x2=1"_s }));
    // Solving takes the empty box as zero but does not write a zero into it.
    QCOMPARE(spin()->text(), QString());
}

void WindowTests::floatingPointErrorKeepsLinesSetBeforeIt()
{
    type(u"x^2-10000000000000000000x=0"_s);
    QVERIFY(solveButton()->isEnabled());
    solve();
    QCOMPARE(takeErrors(), QStringList({ u"Invalid floating point operation."_s }));
    // One root is 0 and the other is the huge coefficient. The error comes after the heading and
    // x1 have been set, so these stay, while the third line is shown empty.
    QCOMPARE(results(), QStringList({ incomplete, u"x1=0"_s, QString() }));
    QCOMPARE(resultsVisible(), QList<bool>({ true, true, true }));
    // An empty line still takes up 4 by 4 pixels, the small square that
    // pictureIsPaintedAtTopLeftUnderControls looks for.
    QCOMPARE(control<QLabel>("StaticText3")->size(), QSize(4, 4));

    // The error must not outlast its equation: the next one is read and solved as usual.
    replaceEquation(example);
    solve();
    QCOMPARE(results(), QStringList({ full, u"x1=8"_s, u"x2=1"_s }));
}

void WindowTests::overflowWhileReadingLeavesSolveDisabled()
{
    type(example);
    solve();
    // A coefficient beyond the double range can only be pasted: "E" cannot be typed.
    QGuiApplication::clipboard()->setText(u"x^2+1E400x+1=0"_s);
    clickEquationEnd();
    key(Qt::Key_Home, Qt::ShiftModifier);
    key(Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(edit()->text(), u"x^2+1E400x+1=0"_s);
    // Read at the release of Insert and again at the release of Shift.
    QCOMPARE(takeErrors(),
        QStringList({ u"Floating point overflow."_s, u"Floating point overflow."_s }));
    // The example had enabled Solve, so it is the failed reading that disables it.
    QVERIFY(!solveButton()->isEnabled());
    QCOMPARE(resultsVisible(), QList<bool>({ false, false, false }));
}

void WindowTests::errorBoxClosesOnceFromTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void WindowTests::errorBoxClosesOnceFromTheKeyboard()
{
    QFETCH(int, key);
    // The real error box, answered by the keyboard: the first one by a press of the key, any
    // later one by a click on OK.
    TApplication::instance()->setErrorBoxHook({});
    // Puts the collecting hook back however the test ends, also when a check returns early.
    // Without it, the next expected error would open a real box that nobody answers.
    const auto restoreHook = qScopeGuard([this] { collectErrors(); });
    QStringList shown;
    // The key stroke below does not return while the box is open, so the answer has to come from a
    // timer that fires inside the box's own loop.
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The timer may fire again before an answered box is gone. The mark set on the box keeps
        // it from being answered and counted twice.
        if (!box || !box->isVisible() || box->property("answered").toBool())
            return;
        box->setProperty("answered", true);
        shown << box->text();
        if (shown.size() == 1)
            QTest::keyPress(box->windowHandle(), Qt::Key(key));
        else
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    // Keeps firing, because the moment at which a box appears is not known beforehand.
    answer.start(20);

    QGuiApplication::clipboard()->setText(u"x^2-1e400x+1=0"_s);
    // The whole sample is selected, so the pasted equation replaces it and its overflow opens the
    // first box.
    this->key(Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(shown, QStringList({ u"Floating point overflow."_s }));
    // The key that closed the box is released in the equation box, which has the keyboard
    // again.
    QTest::keyRelease(m_form->windowHandle(), Qt::Key(key));
    // This release must not have the text read, or the same overflow would open a second box.
    QCOMPARE(shown.size(), 1);
    m_form->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), m_form->windowHandle());
    QCOMPARE(QApplication::focusWidget(), edit());

    // A whole key stroke in the box reads the text again.
    this->key(Qt::Key_End);
    // The second entry comes from the release of End; that box was closed by the click on OK.
    QCOMPARE(shown, QStringList({ u"Floating point overflow."_s, u"Floating point overflow."_s }));
    QVERIFY(!solveButton()->isEnabled());
}

void WindowTests::menuHoldsItsItemsWithoutShortcuts()
{
    auto* bar = control<QMenuBar>("MainMenu1");
    QCOMPARE(m_form->menuBar(), bar);
    auto* menu = control<QMenu>("N1");
    // «Ход решения» stands on the bar as well, beside «Справка», as the same item.
    QCOMPARE(bar->actions(), QList<QAction*>({ menu->menuAction(), menuItem("stepsItem") }));
    QCOMPARE(menu->title(), u"Справка"_s);
    QCOMPARE(menu->actions(),
        QList<QAction*>({ menuItem("N2"), menuItem("stepsItem"), menuItem("N3"), menuItem("N4"),
            menuItem("N5") }));
    QCOMPARE(menuItem("N2")->text(), u"Как решать"_s);
    QCOMPARE(menuItem("stepsItem")->text(), u"Ход решения"_s);
    QCOMPARE(menuItem("N3")->text(), u"О программе"_s);
    QVERIFY(menuItem("N4")->isSeparator());
    QCOMPARE(menuItem("N5")->text(), u"Выход"_s);
    QList<QAction*> items = menu->actions();
    // The menu's title on the bar is an action too and has to keep to the same rule as the items.
    items << menu->menuAction();
    for (QAction* item : items) {
        QVERIFY(item->shortcuts().isEmpty());
        QVERIFY(!item->text().contains(u'&'));
    }

    // As the user sees it: "О программе" is absent from the open menu.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(!menu->actionGeometry(menuItem("N2")).isEmpty());
    QVERIFY(!menu->actionGeometry(menuItem("stepsItem")).isEmpty());
    // In an open menu a hidden item has an empty rectangle, so this tells what the user sees,
    // which the list of actions above does not.
    QVERIFY(menu->actionGeometry(menuItem("N3")).isEmpty());
    QVERIFY(!menu->actionGeometry(menuItem("N5")).isEmpty());
    menu->close();
    const QRect onBar = bar->actionGeometry(menuItem("stepsItem"));
    // The item has to stand to the right of the menu's title and wholly inside the bar, not pushed
    // out of view.
    QVERIFY(onBar.left() > bar->actionGeometry(menu->menuAction()).right());
    QVERIFY(bar->rect().contains(onBar));
}

void WindowTests::helpPanelCoversControlsAndClosesOnClick()
{
    type(example);
    solve();
    // Solving moved the focus to the button. It is put back here so that the checks below can show
    // that the panel does not take it.
    clickEquationEnd();
    chooseFromMenu("N2");
    QVERIFY(memo()->isVisible());
    QCOMPARE(memo()->geometry(), clientArea()->rect());
    // What lies at that point is the panel's viewport, a child of the panel, so the test asks for
    // an ancestor and not for the panel itself.
    QVERIFY(memo()->isAncestorOf(clientArea()->childAt(edit()->geometry().center())));
    QVERIFY(memo()->isAncestorOf(clientArea()->childAt(spin()->geometry().center())));
    // The panel took no focus: typing still edits the covered equation box.
    QCOMPARE(QApplication::focusWidget(), edit());
    key(Qt::Key_Backspace);
    // Backspace took the final zero off the example, which leaves the sample and disables Solve.
    QCOMPARE(edit()->text(), sample);
    QVERIFY(!solveButton()->isEnabled());
    QCOMPARE(resultsVisible(), QList<bool>({ false, false, false }));

    // Choosing it again while it is shown changes nothing.
    chooseFromMenu("N2");
    QVERIFY(memo()->isVisible());

    const QString helpText = memo()->toPlainText();
    // A QPlainTextEdit gets its clicks through the viewport, which fills the panel inside its
    // frame.
    QTest::mouseClick(memo()->viewport(), Qt::LeftButton);
    QVERIFY(!memo()->isVisible());
    QCOMPARE(QApplication::focusWidget(), nullptr);
    // No control has the focus now, so the digit must end up neither in the equation box nor in
    // the hidden help text.
    type(u"5"_s);
    QCOMPARE(edit()->text(), sample);
    QCOMPARE(memo()->toPlainText(), helpText);

    // With no control focused, Tab starts the round again at the equation box.
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), edit());

    // The panel's frame is part of it: a click there closes it as well.
    chooseFromMenu("N2");
    const QPoint frame = memo()->mapTo(m_form.get(), QPoint(0, 0));
    // The corner belongs to the frame and not to the viewport, so the panel itself is found here.
    // This makes sure that the click below really tests the frame.
    QCOMPARE(m_form->childAt(frame), memo());
    QTest::mouseClick(m_form->windowHandle(), Qt::LeftButton, {}, frame);
    QVERIFY(!memo()->isVisible());
    QCOMPARE(QApplication::focusWidget(), nullptr);
}

void WindowTests::helpPanelKeepsUserEdits()
{
    // The escapes stand for the Cyrillic letter that looks like a Latin x; written out, the two
    // could not be told apart in this text.
    const QString helpText = u"Программа позволяет решать полные и неполные квадратные \n"
                             "уравнения. Записывать уравнение нужно так, как это принято в \n"
                             "математике. То есть по убыванию степени \u0445. \n"
                             "\u0445 в квадрате записывается так - x^2. Пример записи "
                             "уравнения : \n"
                             "2\u0445^2-7x+9=0.Число знаков после запятой определяет точность \n"
                             "вычислений."_s;
    QCOMPARE(memo()->toPlainText(), helpText);

    chooseFromMenu("N2");
    // Tab reaches the shown panel after the spin box (Solve is disabled).
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), memo());
    // The caret is at the start of the help text, so the letter goes in front of it.
    type(u"Z"_s);
    // Tab and Shift+Tab leave the panel as they leave every other control.
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), edit());
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), memo());
    QCOMPARE(memo()->toPlainText(), u"Z"_s + helpText);
    QTest::mouseClick(memo()->viewport(), Qt::LeftButton);
    QVERIFY(!memo()->isVisible());

    chooseFromMenu("N2");
    QVERIFY(memo()->isVisible());
    // The edit outlives closing the panel and opening it again; the help text is not set anew.
    QCOMPARE(memo()->toPlainText(), u"Z"_s + helpText);
}

void WindowTests::pictureLoadAtStartUp_data()
{
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    const QByteArray bitmap = BitmapOf(QSize(8, 8), Qt::blue);
    QTest::newRow("shipped picture") << Picture::Shipped << QByteArray() << QString();
    // An empty file is no error, unlike a missing one.
    QTest::newRow("empty file") << Picture::Bytes << QByteArray() << QString();
    QTest::newRow("missing") << Picture::Missing << QByteArray() << u"Cannot open file fon.bmp."_s;
    QTest::newRow("directory") << Picture::Directory << QByteArray()
                               << u"Cannot open file fon.bmp."_s;
    // The 66 bytes are more than the 54 of the usual BMP headers, so the file is refused for what
    // it holds and not reported as too short.
    QTest::newRow("not a bitmap") << Picture::Bytes << "GIF89a"_ba + QByteArray(60, '\0')
                                  << u"Bitmap image is not valid."_s;
    // A single byte missing from the end is enough for the error.
    QTest::newRow("cut short") << Picture::Bytes << bitmap.left(bitmap.size() - 1)
                               << u"Stream read error."_s;
}

void WindowTests::pictureLoadAtStartUp()
{
    QFETCH(Picture, picture);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    // Replaces the window that init opened with the shipped picture.
    QVERIFY(start(picture, bytes));
    if (error.isEmpty())
        QCOMPARE(takeErrors(), QStringList());
    else
        QCOMPARE(takeErrors(), QStringList({ error }));

    // The help panel covers the client area and follows its size, unless loading failed.
    chooseFromMenu("N2");
    // After a failed load the panel stays a strip of 537 by 25 at the top and keeps that size when
    // the window grows.
    const QRect bounds = error.isEmpty() ? clientArea()->rect() : QRect(0, 0, 537, 25);
    QCOMPARE(memo()->geometry(), bounds);
    m_form->resize(700, 400);
    // The new size may arrive through later events, so it is waited for before the panel is
    // measured.
    QTRY_COMPARE(clientArea()->width(), 700);
    QCOMPARE(memo()->geometry(), error.isEmpty() ? clientArea()->rect() : bounds);
    QTest::mouseClick(memo()->viewport(), Qt::LeftButton);

    // The window is fully usable either way.
    clickEquationEnd();
    // The box still holds the sample, and the click put the caret at its end, so one zero
    // completes the example.
    type(u"0"_s);
    solve();
    QCOMPARE(results(), QStringList({ full, u"x1=8"_s, u"x2=1"_s }));
}

void WindowTests::pictureIsPaintedAtTopLeftUnderControls()
{
    QVERIFY(start(Picture::Bytes, BitmapOf(QSize(40, 20), Qt::red)));
    const QColor window = clientArea()->palette().color(QPalette::Window);
    QImage image = clientArea()->grab().toImage();
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::red));
    // A picture of 40 by 20 at its own size covers columns 0 to 39 and rows 0 to 19. This is its
    // last pixel; (40, 5) and (5, 20) lie just outside, which rules out stretching, centring and
    // tiling.
    QCOMPARE(image.pixelColor(39, 19), QColor(Qt::red));
    QCOMPARE(image.pixelColor(40, 5), window);
    QCOMPARE(image.pixelColor(5, 20), window);
    QCOMPARE(image.pixelColor(300, 150), window);

    // A picture larger than the client area is clipped at its edges; an empty result line
    // shows as a small square of the window's colour over it.
    QVERIFY(start(Picture::Bytes, BitmapOf(QSize(800, 600), Qt::red)));
    // With a leading coefficient of zero there is no quadratic equation. Solve still runs and
    // raises no error, but it shows all three lines empty.
    type(u"0x^2+5x+6=0"_s);
    solve();
    QCOMPARE(results(), QStringList({ QString(), QString(), QString() }));
    QCOMPARE(resultsVisible(), QList<bool>({ true, true, true }));
    image = clientArea()->grab().toImage();
    QCOMPARE(image.pixelColor(536, 233), QColor(Qt::red));
    // The empty line covers columns 8 to 11 and rows 72 to 75, 4 by 4 pixels. The next column and
    // the next row, checked below, show the picture again.
    QCOMPARE(image.pixelColor(8, 72), window);
    QCOMPARE(image.pixelColor(11, 75), window);
    QCOMPARE(image.pixelColor(12, 75), QColor(Qt::red));
    QCOMPARE(image.pixelColor(11, 76), QColor(Qt::red));
}

void WindowTests::programEndsWithCodeZero_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("Выход") << true;
    QTest::newRow("closing the window") << false;
}

void WindowTests::programEndsWithCodeZero()
{
    QFETCH(bool, fromMenu);
    // Queued now but run only once exec has started its loop, as ending a loop that is not yet
    // running would have no effect. The captured row value is still alive then, because exec
    // returns before this function does.
    QTimer::singleShot(0, this, [&] {
        if (fromMenu)
            chooseFromMenu("N5");
        else
            m_form->close();
    });
    // Ends a loop that failed to end by itself, so that the test fails instead of hanging.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Any code but 0 would do: it makes the comparison below fail.
    connect(&watchdog, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
    watchdog.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
}

// Written out instead of using QTEST_MAIN, which would create a plain QApplication, while
// initTestCase sets its hook on the TApplication instance. The application comes first because
// widgets need one to exist.
int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    WindowTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "window_tests.moc"
