/*
 * Drives a spin box with the range 0 to 6 by simulated keys and clicks, and checks its text, its
 * value and how often it signals a change. Most tests type a starting text with retype, then act
 * and compare. Change counts only mean something when the spy is created or cleared after that
 * typing, which signals changes too. The focus tests tell apart leaving for another control of the
 * window, which corrects the value, and leaving for a menu or another window, which doesn't.
 */
#include "spin_edit.h"

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace Qt::StringLiterals;
using quadratic::TSpinEdit;

// A precision box 0..6 as the window uses it, beside a button that can take the focus.
class SpinEditTests : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after every data row, so each row gets a new window
    // and box.
    void init();
    void cleanup();

    void readsWholeTextAsInteger_data();
    void readsWholeTextAsInteger();
    void letsOnlyDigitsAndSignsBeTyped();
    void stepsWithinRangeWithoutWrapping_data();
    void stepsWithinRangeWithoutWrapping();
    void stepsFromTheArrowButtons();
    void bringsValueIntoRangeBeforeTheClickThatTookFocus_data();
    void bringsValueIntoRangeBeforeTheClickThatTookFocus();
    void keepsValueOutOfRangeWhileFocusIsOutsideTheWindowsControls_data();
    void keepsValueOutOfRangeWhileFocusIsOutsideTheWindowsControls();
    void announcesItselfAsSpinButton();

private:
    // Replaces the whole text by typing, as a user would.
    void retype(const QString& text);
    // Clicks the given arrow button and returns the text that the box shows afterwards.
    QString stepButtonText(QStyle::SubControl button);

    std::unique_ptr<QWidget> m_window;
    // The window owns both controls through its layout, so these pointers are valid only until
    // cleanup destroys it.
    TSpinEdit* m_spin = nullptr;
    QPushButton* m_button = nullptr;
};

void SpinEditTests::init()
{
    m_window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_window.get());
    m_spin = new TSpinEdit(0, 6);
    m_button = new QPushButton(u"OK"_s);
    layout->addWidget(m_spin);
    layout->addWidget(m_button);
    m_window->show();
    // A widget gets the keyboard focus only in an active window, so this wait has to come before
    // setFocus.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_spin->setFocus();
    QVERIFY(m_spin->hasFocus());
}

void SpinEditTests::cleanup() { m_window.reset(); }

// Selects all, deletes, then types. The final comparison means that the text may hold only
// characters the box accepts; a letter would fail here.
void SpinEditTests::retype(const QString& text)
{
    QTest::keyClick(m_spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_spin, Qt::Key_Backspace);
    QTest::keyClicks(m_spin, text);
    QCOMPARE(m_spin->text(), text);
}

void SpinEditTests::readsWholeTextAsInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("digit") << u"4"_s << 4;
    QTest::newRow("above the range") << u"9"_s << 9;
    QTest::newRow("negative") << u"-3"_s << -3;
    QTest::newRow("plus sign") << u"+5"_s << 5;
    QTest::newRow("leading spaces") << u"  2"_s << 2;
    QTest::newRow("leading zeros") << u"007"_s << 7;
    QTest::newRow("largest int") << u"2147483647"_s << 2147483647;
    // Written as a subtraction because 2147483648 doesn't fit an int: with a plain minus sign the
    // literal would have a wider type than the column.
    QTest::newRow("smallest int") << u"-2147483648"_s << -2147483647 - 1;
    // Not integers: they read as the minimum and stay as typed.
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("trailing space") << u"2 "_s << 0;
    QTest::newRow("space after the sign") << u"- 3"_s << 0;
    QTest::newRow("sign alone") << u"-"_s << 0;
    QTest::newRow("two signs") << u"--3"_s << 0;
    QTest::newRow("sign after the digits") << u"3-"_s << 0;
    QTest::newRow("beyond int") << u"2147483648"_s << 0;
    QTest::newRow("below int") << u"-2147483649"_s << 0;
}

void SpinEditTests::readsWholeTextAsInteger()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    retype(text);
    QCOMPARE(m_spin->value(), value);
    // The value must also be readable by name through the meta-object, and agree with the getter.
    QCOMPARE(m_spin->property("value").toInt(), value);
    // Reading must not tidy the text: "007" reads as 7 and stays "007".
    QCOMPARE(m_spin->text(), text);
}

void SpinEditTests::letsOnlyDigitsAndSignsBeTyped()
{
    QSignalSpy changed(m_spin, &TSpinEdit::changed);
    retype(u"1"_s);
    // Forgets the changes that retype caused, so that the counts below belong to the keys that
    // follow.
    changed.clear();
    QTest::keyClicks(m_spin, u"a.,x"_s);
    QCOMPARE(m_spin->text(), u"1"_s);
    QCOMPARE(changed.count(), 0);
    // Every accepted keystroke is a change of the text.
    QTest::keyClicks(m_spin, u"9-"_s);
    // A sign is accepted at any place while typing, even where the text stops being an integer.
    QCOMPARE(m_spin->text(), u"19-"_s);
    QCOMPARE(changed.count(), 2);
}

void SpinEditTests::stepsWithinRangeWithoutWrapping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("changes");
    // Eight presses from 0 change the text six times; the last two find it at 6 and must signal
    // nothing.
    QTest::newRow("up to the maximum") << u"0"_s << int(Qt::Key_Up) << 8 << u"6"_s << 6;
    QTest::newRow("down to the minimum") << u"6"_s << int(Qt::Key_Down) << 8 << u"0"_s << 6;
    QTest::newRow("up from above the range") << u"9"_s << int(Qt::Key_Up) << 1 << u"6"_s << 1;
    // One step down from 9 ends at the limit 6, not at 8, and counts as one change.
    QTest::newRow("down from above the range") << u"9"_s << int(Qt::Key_Down) << 1 << u"6"_s << 1;
    QTest::newRow("up from below the range") << u"-3"_s << int(Qt::Key_Up) << 1 << u"0"_s << 1;
    QTest::newRow("down from below the range") << u"-3"_s << int(Qt::Key_Down) << 1 << u"0"_s << 1;
    QTest::newRow("up from an empty text") << QString() << int(Qt::Key_Up) << 1 << u"1"_s << 1;
    // The empty text already reads as 0, but the step writes "0", so the text changes once though
    // the value doesn't.
    QTest::newRow("down from an empty text") << QString() << int(Qt::Key_Down) << 1 << u"0"_s << 1;
    QTest::newRow("up from a spaced text") << u" 3"_s << int(Qt::Key_Up) << 1 << u"4"_s << 1;
}

void SpinEditTests::stepsWithinRangeWithoutWrapping()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(QString, result);
    QFETCH(int, changes);
    retype(text);
    // Created after retype, so it counts the steps alone.
    QSignalSpy changed(m_spin, &TSpinEdit::changed);
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(m_spin, Qt::Key(key));
    QCOMPARE(m_spin->text(), result);
    QCOMPARE(changed.count(), changes);
}

QString SpinEditTests::stepButtonText(QStyle::SubControl button)
{
    // The style decides where the arrows are, so it is asked for the rectangle, with both buttons
    // described as present and enabled. The click goes to its centre.
    QStyleOptionSpinBox option;
    option.initFrom(m_spin);
    option.subControls = QStyle::SC_All;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect area = m_spin->style()->subControlRect(QStyle::CC_SpinBox, &option, button, m_spin);
    QTest::mouseClick(m_spin, Qt::LeftButton, {}, area.center());
    return m_spin->text();
}

void SpinEditTests::stepsFromTheArrowButtons()
{
    QSignalSpy changed(m_spin, &TSpinEdit::changed);
    QCOMPARE(stepButtonText(QStyle::SC_SpinBoxDown), u"0"_s);
    QCOMPARE(stepButtonText(QStyle::SC_SpinBoxUp), u"1"_s);
    retype(u"6"_s);
    // Drops the changes from the first two clicks and from typing, so the click at the maximum
    // must leave the count at 0.
    changed.clear();
    QCOMPARE(stepButtonText(QStyle::SC_SpinBoxUp), u"6"_s);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(stepButtonText(QStyle::SC_SpinBoxDown), u"5"_s);
    QCOMPARE(changed.count(), 1);
}

void SpinEditTests::bringsValueIntoRangeBeforeTheClickThatTookFocus_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("changes");
    QTest::newRow("above the range") << u"9"_s << u"6"_s << 1;
    QTest::newRow("far above the range") << u"2147483647"_s << u"6"_s << 1;
    QTest::newRow("below the range") << u"-3"_s << u"0"_s << 1;
    // A value within the range keeps its spelling, plus sign included.
    QTest::newRow("within the range") << u"+4"_s << u"+4"_s << 0;
    QTest::newRow("empty") << QString() << QString() << 0;
    // Text that isn't an integer stays as typed when the focus leaves, although it reads as the
    // minimum.
    QTest::newRow("not an integer") << u"4-"_s << u"4-"_s << 0;
}

void SpinEditTests::bringsValueIntoRangeBeforeTheClickThatTookFocus()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(int, changes);
    retype(text);
    QSignalSpy changed(m_spin, &TSpinEdit::changed);
    QString textAtClick;
    // The text is recorded inside the click handler. Looking at it only after the click couldn't
    // show that the correction came first, which a handler reading the value depends on.
    connect(m_button, &QPushButton::clicked, this, [&] { textAtClick = m_spin->text(); });
    QTest::mouseClick(m_button, Qt::LeftButton);
    QVERIFY(m_button->hasFocus());
    QCOMPARE(textAtClick, result);
    QCOMPARE(changed.count(), changes);
}

// Where the keyboard goes without reaching another control of the window.
enum class Away { MenuOpened, MenuBarByAlt, OtherWindow };
// Lets Qt Test store the enum in a data column and fetch it again.
Q_DECLARE_METATYPE(Away)

void SpinEditTests::keepsValueOutOfRangeWhileFocusIsOutsideTheWindowsControls_data()
{
    QTest::addColumn<Away>("away");
    QTest::newRow("menu opened") << Away::MenuOpened;
    QTest::newRow("menu bar taking the keyboard at Alt") << Away::MenuBarByAlt;
    QTest::newRow("another window active") << Away::OtherWindow;
}

void SpinEditTests::keepsValueOutOfRangeWhileFocusIsOutsideTheWindowsControls()
{
    QFETCH(Away, away);
    auto* bar = new QMenuBar;
    QMenu* menu = bar->addMenu(u"Справка"_s);
    menu->addAction(u"Как решать"_s);
    // Hands the menu bar to the window, which then destroys it. It is shown by way of the event
    // loop, hence the wait below.
    m_window->layout()->setMenuBar(bar);
    QTRY_VERIFY(bar->isVisible());
    retype(u"9"_s);
    QSignalSpy changed(m_spin, &TSpinEdit::changed);
    // Keys sent to the window rather than to a widget go to whatever holds the focus, and let the
    // menu bar notice Alt.
    QWindow* window = m_window->windowHandle();

    // Declared before the switch because a case label can't jump past its initialisation; it stays
    // hidden unless its case shows it.
    QWidget other;
    switch (away) {
    case Away::MenuOpened:
        QTest::mouseClick(
            bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(m_spin->text(), u"9"_s);
        // Escape closes the menu and leaves the menu bar holding the keyboard; a second one
        // gives the keyboard back.
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        m_window->activateWindow();
        QTRY_COMPARE(QApplication::focusWidget(), bar);
        QTest::keyClick(window, Qt::Key_Escape);
        break;
    case Away::MenuBarByAlt:
        QTest::keyClick(window, Qt::Key_Alt);
        QCOMPARE(QApplication::focusWidget(), bar);
        QCOMPARE(m_spin->text(), u"9"_s);
        QTest::keyClick(window, Qt::Key_Escape);
        break;
    case Away::OtherWindow:
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(m_spin->text(), u"9"_s);
        break;
    }
    // All three ways meet here: the box gets the focus back with its 9 untouched and without a
    // signal.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Focus may return only after further events, so this retries instead of comparing once.
    QTRY_COMPARE(QApplication::focusWidget(), m_spin);
    QCOMPARE(m_spin->text(), u"9"_s);
    QCOMPARE(changed.count(), 0);

    // Tab takes the focus to another control of the window.
    QTest::keyClick(window, Qt::Key_Tab);
    // The same 9 is now corrected to 6 with a single change, because the focus went to a control
    // of the same window.
    QCOMPARE(QApplication::focusWidget(), m_button);
    QCOMPARE(m_spin->text(), u"6"_s);
    QCOMPARE(changed.count(), 1);
}

void SpinEditTests::announcesItselfAsSpinButton()
{
    retype(u"4"_s);
    // The interface belongs to Qt's accessibility cache, so the test must not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(m_spin);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::SpinBox);
    QAccessibleValueInterface* value = accessible->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 4);
    // The limits reported here are the two constructor arguments from init.
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 6);
}

QTEST_MAIN(SpinEditTests)
#include "spin_edit_tests.moc"
