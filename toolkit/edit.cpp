#include "edit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>
#include <limits>
#include <utility>

namespace quadratic {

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

void TEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = TypedCharacters(*event);
    // Alt with a character is a command for the menu or the desktop and types nothing. AltGr
    // arrives without Alt, or as Ctrl+Alt on some keyboards, and types what its key shows.
    const bool altCommand
        = (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == Qt::AltModifier
        && !typed.isEmpty();
    if (altCommand || !accepts(typed))
        return;
    if (event->matches(QKeySequence::Paste)) {
        pasteFirstLine();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    // X11 sends a release before every repeated press of a held key; only the release of the
    // key itself counts.
    if (!event->isAutoRepeat())
        emit keyUp();
}

bool TEdit::event(QEvent* event)
{
    // A key is announced by its shortcut check before its press, so even a key that a shortcut
    // takes away counts as a key after Alt.
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress || type == QEvent::KeyRelease)
        m_altPressed
            = type != QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt;
    return QLineEdit::event(event);
}

void TEdit::focusOutEvent(QFocusEvent* event)
{
    // Releasing Alt alone hands the keyboard to the menu bar, which takes the focus before the
    // release is delivered, so the release then goes to the menu bar. It was still released
    // here.
    if (event->reason() == Qt::MenuBarFocusReason && std::exchange(m_altPressed, false))
        emit keyUp();
    QLineEdit::focusOutEvent(event);
}

void TEdit::inputMethodEvent(QInputMethodEvent* event)
{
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
            connect(item, &QAction::triggered, this, [this] { pasteFirstLine(); });
    }
    menu->popup(event->globalPos());
}

void TEdit::pasteFirstLine()
{
    // A one-line box takes the text up to the first line break, as a line break ends its line.
    const QString text = QGuiApplication::clipboard()->text();
    const auto lineBreak = std::find_if(
        text.cbegin(), text.cend(), [](QChar c) { return c == u'\n' || c == u'\r'; });
    insert(text.first(lineBreak - text.cbegin()));
}

} // namespace quadratic
