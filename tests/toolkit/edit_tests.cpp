#include "application.h"
#include "context_menu.h"
#include "edit.h"

#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using quadratic::TApplication;
using quadratic::TEdit;

// An edit box in a window with a menu bar, as the program has it: the menu bar watches the
// window's keys for Alt.
class EditTests : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void translatesKeysToTypedCharacters_data();
    void translatesKeysToTypedCharacters();
    void keyFilterDecidesWhatEnters();
    void inputMethodCommitPassesTheKeyFilter();
    void altWithCharacterTypesNothing_data();
    void altWithCharacterTypesNothing();
    void reportsEveryKeyRelease();
    void releaseOfKeyPressedInAnotherWindowIsNotReported();
    void everyRouteKeepsTheFirstLineOnly_data();
    void everyRouteKeepsTheFirstLineOnly();
    void contextMenuListsOnlyShortcutsThatWork();

private:
    QWindow* window() const { return m_window->windowHandle(); }
    void pasteFromContextMenu();
    void dropAtCaret(const QString& text);
    // The texts of the items of the context menu that a right click opens.
    void readContextMenu(QStringList& items);
    QPoint caret() const
    {
        return m_edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    }

    std::unique_ptr<QMainWindow> m_window;
    TEdit* m_edit = nullptr;
};

void EditTests::init()
{
    m_window = std::make_unique<QMainWindow>();
    m_window->menuBar()->addMenu(u"Справка"_s)->addAction(u"Как решать"_s);
    m_edit = new TEdit(u"()"_s);
    m_window->setCentralWidget(m_edit);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_edit->setFocus();
    m_edit->setCursorPosition(1);
}

void EditTests::cleanup() { m_window.reset(); }

void EditTests::translatesKeysToTypedCharacters_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    const int control = Qt::ControlModifier;
    const int alt = Qt::AltModifier;
    QTest::newRow("digit") << int(Qt::Key_5) << 0 << u"5"_s << u"5"_s;
    QTest::newRow("Shift+digit") << int(Qt::Key_Percent) << int(Qt::ShiftModifier) << u"%"_s
                                 << u"%"_s;
    QTest::newRow("Cyrillic letter") << int(Qt::Key_unknown) << 0 << u"х"_s << u"х"_s;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << u"\b"_s << u"\b"_s;
    QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << control << QString() << u"\x7f"_s;
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << u"\r"_s << u"\r"_s;
    QTest::newRow("keypad Enter without text")
        << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << QString() << u"\r"_s;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << control << u"\r"_s << u"\n"_s;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << QString() << u"\x1b"_s;
    QTest::newRow("Ctrl+A without text") << int(Qt::Key_A) << control << QString() << u"\x01"_s;
    QTest::newRow("Ctrl+Z with the plain letter")
        << int(Qt::Key_Z) << control << u"z"_s << u"\x1a"_s;
    QTest::newRow("Ctrl+Shift+V") << int(Qt::Key_V) << int(control | Qt::ShiftModifier) << QString()
                                  << u"\x16"_s;
    // AltGr on keyboards that send it as Ctrl+Alt: the character the key shows.
    QTest::newRow("Ctrl+Alt+Q typing @")
        << int(Qt::Key_Q) << int(control | alt) << u"@"_s << u"@"_s;
    QTest::newRow("Ctrl+Alt+5") << int(Qt::Key_5) << int(control | alt) << u"5"_s << u"5"_s;
    QTest::newRow("Ctrl+digit keeps its text") << int(Qt::Key_5) << control << u"5"_s << u"5"_s;
    // Keys that move, edit or take the focus type nothing, whatever text comes with them.
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << u"\t"_s << QString();
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << u"\t"_s
                               << QString();
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << u"\x7f"_s << QString();
    QTest::newRow("Left arrow") << int(Qt::Key_Left) << 0 << QString() << QString();
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << 0 << QString() << QString();
}

void EditTests::translatesKeysToTypedCharacters()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, typed);
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(TEdit::TypedCharacters(event), typed);
}

void EditTests::keyFilterDecidesWhatEnters()
{
    QString asked;
    m_edit->setKeyFilter([&asked](QChar character) {
        asked += character;
        return character.isDigit() || character == u'\b';
    });
    for (const char character : { '1', 'a', '2' })
        QTest::keyClick(window(), character);
    QCOMPARE(m_edit->text(), u"(12)"_s);
    QTest::keyClick(window(), Qt::Key_Backspace);
    QCOMPARE(m_edit->text(), u"(1)"_s);
    // Ctrl+H types the same backspace, and deletes as Backspace does.
    QTest::keyClick(window(), Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(m_edit->text(), u"()"_s);
    QTest::keyClick(window(), '1');

    // A refused control character leaves the text and the clipboard alone.
    QGuiApplication::clipboard()->setText(u"99"_s);
    QTest::keyClick(window(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(m_edit->text(), u"(1)"_s);
    QCOMPARE(m_edit->selectedText(), QString());
    QCOMPARE(asked, u"1a2\b\b1\x16\x01"_s);

    // Keys that type nothing are never refused.
    QTest::keyClick(window(), Qt::Key_Home);
    QTest::keyClick(window(), Qt::Key_Delete);
    QCOMPARE(m_edit->text(), u"1)"_s);
}

void EditTests::inputMethodCommitPassesTheKeyFilter()
{
    m_edit->setKeyFilter([](QChar character) { return character.isDigit(); });
    QInputMethodEvent commit;
    commit.setCommitString(u"1x2"_s);
    QCoreApplication::sendEvent(m_edit, &commit);
    QCOMPARE(m_edit->text(), u"(12)"_s);
}

void EditTests::altWithCharacterTypesNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    const int alt = Qt::AltModifier;
    QTest::newRow("Alt+5") << int(Qt::Key_5) << alt << u"5"_s << u"()"_s;
    QTest::newRow("Alt+x") << int(Qt::Key_X) << alt << u"x"_s << u"()"_s;
    QTest::newRow("Alt+minus") << int(Qt::Key_Minus) << alt << u"-"_s << u"()"_s;
    QTest::newRow("Alt+Shift+equals")
        << int(Qt::Key_Plus) << int(alt | Qt::ShiftModifier) << u"+"_s << u"()"_s;
    // AltGr comes as a group switch on X11 and as Ctrl+Alt elsewhere.
    QTest::newRow("AltGr+q") << int(Qt::Key_At) << int(Qt::GroupSwitchModifier) << u"@"_s
                             << u"(@)"_s;
    QTest::newRow("Ctrl+Alt+q") << int(Qt::Key_Q) << int(Qt::ControlModifier | alt) << u"@"_s
                                << u"(@)"_s;
}

void EditTests::altWithCharacterTypesNothing()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QSignalSpy keyUp(m_edit, &TEdit::keyUp);
    QTest::simulateEvent(window(), true, key, Qt::KeyboardModifiers(modifiers), text, false);
    QTest::simulateEvent(window(), false, key, Qt::KeyboardModifiers(modifiers), text, false);
    QCOMPARE(m_edit->text(), result);
    QCOMPARE(keyUp.count(), 1);
}

void EditTests::reportsEveryKeyRelease()
{
    QSignalSpy keyUp(m_edit, &TEdit::keyUp);
    QTest::keyClick(window(), Qt::Key_Left);
    QTest::keyClick(window(), Qt::Key_Shift);
    QCOMPARE(keyUp.count(), 2);

    // A held key: X11 sends a release before every repeated press; only the last one counts.
    QTest::simulateEvent(window(), true, Qt::Key_Right, {}, {}, false);
    QTest::simulateEvent(window(), false, Qt::Key_Right, {}, {}, true);
    QTest::simulateEvent(window(), true, Qt::Key_Right, {}, {}, true);
    QCOMPARE(keyUp.count(), 2);
    QTest::simulateEvent(window(), false, Qt::Key_Right, {}, {}, false);
    QCOMPARE(keyUp.count(), 3);

    // Alt alone: the menu bar takes the keyboard at the release, which is still this box's.
    QTest::keyClick(window(), Qt::Key_Alt);
    QCOMPARE(keyUp.count(), 4);
    QCOMPARE(QApplication::focusWidget(), m_window->menuBar());
    // Escape gives the keyboard back; its release is the box's again.
    QTest::keyClick(window(), Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), m_edit);
    QCOMPARE(keyUp.count(), 5);

    // Alt held for a character: both releases count, the menu bar stays out of it.
    QTest::keyClick(window(), Qt::Key_X, Qt::AltModifier);
    QCOMPARE(keyUp.count(), 7);
    QCOMPARE(QApplication::focusWidget(), m_edit);
    QCOMPARE(m_edit->text(), u"()"_s);
}

void EditTests::releaseOfKeyPressedInAnotherWindowIsNotReported()
{
    QSignalSpy keyUp(m_edit, &TEdit::keyUp);
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // Return pressed in the other window, which closes and hands the keyboard back before
    // the key is released.
    QTest::keyPress(other.windowHandle(), Qt::Key_Return);
    other.hide();
    m_window->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), m_edit);
    QTest::keyRelease(window(), Qt::Key_Return);
    QCOMPARE(keyUp.count(), 0);

    // A key stroke in the box is its own again.
    QTest::keyClick(window(), Qt::Key_Return);
    QCOMPARE(keyUp.count(), 1);

    // So is a key whose press an input method took to finish a character in the box: a dead
    // key, then Space.
    m_window->activateWindow();
    other.show();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    other.hide();
    m_window->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), m_edit);
    QInputMethodEvent commit;
    commit.setCommitString(u"^"_s);
    QCoreApplication::sendEvent(m_edit, &commit);
    QTest::keyRelease(window(), Qt::Key_Space);
    QCOMPARE(m_edit->text(), u"(^)"_s);
    QCOMPARE(keyUp.count(), 2);
}

void EditTests::everyRouteKeepsTheFirstLineOnly_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pasted");
    const QString longLine = u"x^2-"_s + QString(40000, u'0') + u"1=0"_s;
    for (const QString& route :
        { u"Shift+Insert"_s, u"context menu"_s, u"middle click"_s, u"drop"_s }) {
        const QByteArray name = route.toUtf8();
        QTest::addRow("%s: line feed", name.data()) << route << u"x^2-1=0\n"_s << u"x^2-1=0"_s;
        QTest::addRow("%s: carriage return and line feed", name.data())
            << route << u"x^2-4=0\r\n"_s << u"x^2-4=0"_s;
        QTest::addRow("%s: second line", name.data())
            << route << u"x^2-9=0\nsecond line"_s << u"x^2-9=0"_s;
        QTest::addRow("%s: carriage return alone", name.data())
            << route << u"x^2=0\rx=0"_s << u"x^2=0"_s;
        QTest::addRow("%s: empty first line", name.data()) << route << u"\nx^2=0"_s << QString();
        QTest::addRow("%s: one line", name.data()) << route << u"x^2 = 0\t"_s << u"x^2 = 0\t"_s;
        // Beyond the 32,767 characters a line box keeps by default.
        QTest::addRow("%s: 40,007 characters", name.data()) << route << longLine << longLine;
    }
}

void EditTests::everyRouteKeepsTheFirstLineOnly()
{
    QFETCH(QString, route);
    QFETCH(QString, text);
    QFETCH(QString, pasted);
    // None of these routes types, so the key filter has no say.
    m_edit->setKeyFilter([](QChar) { return false; });
    QSignalSpy keyUp(m_edit, &TEdit::keyUp);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (route == u"middle click") {
        if (!clipboard->supportsSelection())
            QSKIP("this platform has no selection to paste");
        clipboard->setText(text, QClipboard::Selection);
        QTest::mouseClick(m_edit, Qt::MiddleButton, {}, caret());
    } else if (route == u"drop") {
        dropAtCaret(text);
    } else {
        clipboard->setText(text);
        if (route == u"context menu")
            pasteFromContextMenu();
        else
            QTest::keyClick(window(), Qt::Key_Insert, Qt::ShiftModifier);
    }
    // Only the new text is cut: what follows the caret stays.
    QCOMPARE(m_edit->text(), u'(' + pasted + u')');
    QCOMPARE(m_edit->cursorPosition(), 1 + pasted.size());
    // Only a key release is reported.
    QCOMPARE(keyUp.count(), route == u"Shift+Insert" ? 2 : 0);
    if (route != u"drop")
        QCOMPARE(clipboard->text(
                     route == u"middle click" ? QClipboard::Selection : QClipboard::Clipboard),
            text);
}

void EditTests::contextMenuListsOnlyShortcutsThatWork()
{
    // The filter refuses every control character, so Ctrl+Z, Ctrl+X and the rest do nothing.
    m_edit->setKeyFilter([](QChar character) { return character.isPrint(); });
    QStringList items;
    readContextMenu(items);
    QCOMPARE(items.size(), 7);
    for (const QString& item : items)
        QVERIFY2(!item.contains(u'\t'), qPrintable(item));

    // Without a filter they work, and are listed.
    m_edit->setKeyFilter({});
    readContextMenu(items);
    QVERIFY(items.contains(
        u"В&ставить\t"_s + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)));
}

void EditTests::pasteFromContextMenu()
{
    quadratic::test::ChooseFromContextMenu(
        window(), m_edit->mapTo(m_window.get(), m_edit->rect().center()), u"В&ставить"_s);
    m_window->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), window());
}

void EditTests::dropAtCaret(const QString& text)
{
    // Dragged in from another window: enter, move to the caret, drop.
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(caret(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(m_edit, &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(caret(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(m_edit, &move);
    QDropEvent drop(caret(), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(m_edit, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(drop.dropAction(), Qt::CopyAction);
}

void EditTests::readContextMenu(QStringList& items)
{
    items.clear();
    QTimer::singleShot(0, m_window.get(), [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (const QAction* item : menu->actions()) {
            if (!item->isSeparator())
                items << item->text();
        }
        menu->close();
    });
    QTest::mouseClick(
        window(), Qt::RightButton, {}, m_edit->mapTo(m_window.get(), m_edit->rect().center()));
    QTRY_VERIFY(!items.isEmpty());
    m_window->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), window());
}

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    EditTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "edit_tests.moc"
