#include "edit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>
#include <limits>
#include <utility>

namespace quadratic {

namespace {

    // A one-line box takes pasted or dropped text up to its first line break, as a line break
    // ends its line.
    QString FirstLine(const QString& text)
    {
        const auto lineBreak = std::find_if(
            text.cbegin(), text.cend(), [](QChar c) { return c == u'\n' || c == u'\r'; });
        return text.first(lineBreak - text.cbegin());
    }

    // The same physical key at its press and at its release: the key code can differ between
    // them (a Shift let go first turns "!" into "1"), the platform's scan code cannot. Events
    // made up by a program carry no scan code.
    quint64 KeyIdentity(const QKeyEvent& event)
    {
        if (event.nativeScanCode() != 0)
            return quint64(1) << 32 | event.nativeScanCode();
        return quint64(event.key());
    }

    // The focus moves between this window and another one: a message box, a menu's popup,
    // another program.
    bool BetweenWindows(Qt::FocusReason reason)
    {
        return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    }

} // namespace

TEdit::TEdit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent)
{
    // A pasted equation is read however long it is.
    setMaxLength(std::numeric_limits<int>::max());
}

void TEdit::setKeyFilter(KeyFilter filter) { m_keyFilter = std::move(filter); }

QString TEdit::TypedCharacters(const QKeyEvent& event)
{
    const bool control
        = (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
    const int key = event.key();
    switch (key) {
    case Qt::Key_Backspace:
        return QChar(control ? 127 : 8);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(control ? 10 : 13);
    case Qt::Key_Escape:
        return QChar(27);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return {};
    default:
        break;
    }
    if (control && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QChar(key - Qt::Key_A + 1);
    return event.text();
}

bool TEdit::accepts(const QString& characters) const
{
    return !m_keyFilter || std::all_of(characters.cbegin(), characters.cend(), m_keyFilter);
}

bool TEdit::typesIntoTheBox(const QKeyEvent& event) const
{
    const QString typed = TypedCharacters(event);
    // Alt with a character is a command for the menu or the desktop and types nothing. AltGr
    // arrives without Alt, or as Ctrl+Alt on some keyboards, and types what its key shows.
    const bool altCommand
        = (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == Qt::AltModifier
        && !typed.isEmpty();
    return !altCommand && accepts(typed);
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    if (!typesIntoTheBox(*event))
        return;
    if (event->matches(QKeySequence::Paste)) {
        pasteFirstLine(QClipboard::Clipboard);
        return;
    }
    // Ctrl+H types a backspace, and deletes as Backspace does.
    if (event->key() != Qt::Key_Backspace && TypedCharacters(*event) == QChar(8)) {
        backspace();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    // X11 sends a release before every repeated press of a held key; only the release of the
    // key itself counts.
    if (event->isAutoRepeat())
        return;
    // The release of the key that closed a message box reaches the box that had the keyboard
    // before; reading it would open the same message again, with no end a keyboard can reach.
    const bool pressedHere = m_keysDown.remove(KeyIdentity(*event));
    if (pressedHere || !m_keyboardFromAnotherWindow)
        emit keyUp();
}

bool TEdit::event(QEvent* event)
{
    // A key is announced by its shortcut check before its press, so even a key that a shortcut
    // takes away counts as a key after Alt.
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress
        || type == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        m_altPressed = type != QEvent::KeyRelease && key->key() == Qt::Key_Alt;
        if (type != QEvent::KeyRelease)
            m_keysDown.insert(KeyIdentity(*key));
    }
    return QLineEdit::event(event);
}

void TEdit::focusInEvent(QFocusEvent* event)
{
    // A key that brought the keyboard here from within the window, the Tab that moved the focus
    // or the Escape that left the menu bar, is released here and counts as the box's.
    m_keyboardFromAnotherWindow = BetweenWindows(event->reason());
    QLineEdit::focusInEvent(event);
}

void TEdit::focusOutEvent(QFocusEvent* event)
{
    // A key held now is released in the other window, or back here as a key that did its work
    // there.
    if (BetweenWindows(event->reason())) {
        m_keysDown.clear();
        m_keyboardFromAnotherWindow = true;
    }
    // Releasing Alt alone hands the keyboard to the menu bar, which takes the focus before the
    // release is delivered, so the release then goes to the menu bar. It was still released
    // here.
    if (event->reason() == Qt::MenuBarFocusReason && std::exchange(m_altPressed, false))
        emit keyUp();
    QLineEdit::focusOutEvent(event);
}

void TEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // An input method (a dead key, a compose sequence) takes the presses of the keys it turns
    // into text, so their releases are the box's whatever came before.
    if (!event->commitString().isEmpty())
        m_keyboardFromAnotherWindow = false;
    QString accepted;
    for (const QChar character : event->commitString()) {
        if (accepts(character))
            accepted += character;
    }
    if (accepted != event->commitString())
        event->setCommitString(accepted, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(event);
}

void TEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's Paste item is the one connected to the box's own paste, which Qt 6.4 connects
    // by the slot's name.
    for (QAction* item : menu->actions()) {
        if (disconnect(item, &QAction::triggered, this, &QLineEdit::paste)
            || disconnect(item, SIGNAL(triggered()), this, SLOT(paste())))
            connect(
                item, &QAction::triggered, this, [this] { pasteFirstLine(QClipboard::Clipboard); });
        hideRefusedShortcut(item);
    }
    menu->popup(event->globalPos());
}

void TEdit::hideRefusedShortcut(QAction* item) const
{
    // The standard menu writes each item's shortcut after a tab in its text.
    const QString text = item->text();
    const qsizetype tab = text.indexOf(u'\t');
    if (tab < 0)
        return;
    const QKeySequence shortcut
        = QKeySequence::fromString(text.mid(tab + 1), QKeySequence::NativeText);
    bool works = false;
    if (!shortcut.isEmpty()) {
        const QKeyCombination keys = shortcut[0];
        works = typesIntoTheBox(QKeyEvent(QEvent::KeyPress, keys.key(), keys.keyboardModifiers()));
    }
    if (!works)
        item->setText(text.left(tab));
}

void TEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the text selected in any program, where the desktop has such a
    // selection.
    if (event->button() == Qt::MiddleButton && !isReadOnly()
        && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteFirstLine(QClipboard::Selection);
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TEdit::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data->hasText() || FirstLine(data->text()) == data->text()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // The box drops the first line as it would drop text of one line, and the drag learns from
    // the original event whether, and how, the text was taken.
    QMimeData firstLine;
    firstLine.setText(FirstLine(data->text()));
    QDropEvent drop(event->position(), event->possibleActions(), &firstLine, event->buttons(),
        event->modifiers(), event->type());
    drop.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&drop);
    event->setDropAction(drop.dropAction());
    event->setAccepted(drop.isAccepted());
}

void TEdit::pasteFirstLine(QClipboard::Mode mode)
{
    insert(FirstLine(QGuiApplication::clipboard()->text(mode)));
}

} // namespace quadratic
