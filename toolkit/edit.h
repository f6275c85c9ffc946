#pragma once

// A one-line text box whose owner decides which typed characters may enter, and which reports
// the keys released in it. Every paste and drop keeps the text up to its first line break, and
// the box holds text of any length.

#include <QClipboard>
#include <QLineEdit>
#include <QSet>
#include <functional>

class QAction;
class QKeyEvent;

namespace quadratic {

class TEdit : public QLineEdit {
    Q_OBJECT

public:
    // Answers whether a typed character may enter the box; it must not throw.
    using KeyFilter = std::function<bool(QChar character)>;

    explicit TEdit(const QString& text, QWidget* parent = nullptr);

    // Every typed character, from the keyboard or an input method, is asked about; a key
    // press with a refused character has no effect on the text. Without a filter all pass.
    void setKeyFilter(KeyFilter filter);

    // The characters a key press types, each of which the key filter decides on; none for a
    // key that moves the caret, edits or takes the focus. Control characters are derived from
    // the key, since test drivers and some platforms attach none (or the plain letter) to
    // Ctrl+letter. Ctrl+Alt is AltGr on some keyboards and types the character it shows.
    //   Ctrl+A -> "\x01"   Ctrl+Z -> "\x1a"   Ctrl+Backspace -> "\x7f"   Backspace -> "\b"
    //   Enter -> "\r"      Ctrl+Enter -> "\n"  Escape -> "\x1b"   Tab, Delete -> ""
    //   "5" -> "5"         Ctrl+Alt+"5" -> "5"
    static QString TypedCharacters(const QKeyEvent& event);

signals:
    // After every key release while the box has the focus, whatever the key, Alt alone among
    // them; the releases that a held key repeats are not key releases. Once the keyboard has been
    // in another window (a message box, a menu, another program), only the keys pressed in the
    // box since count, until the keyboard comes in from within the box's own window.
    void keyUp();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool accepts(const QString& characters) const;
    // Whether the key types something the key filter lets in, or nothing at all.
    bool typesIntoTheBox(const QKeyEvent& event) const;
    void pasteFirstLine(QClipboard::Mode mode);
    // Shows the shortcut of an item of the context menu only when its key works in the box.
    void hideRefusedShortcut(QAction* item) const;

    KeyFilter m_keyFilter;
    // The last key the box heard of is Alt, pressed and not yet released.
    bool m_altPressed = false;
    // The keys whose press the box received, since the keyboard last left for another window,
    // and whose release it has not.
    QSet<quint64> m_keysDown;
    // The box last got the keyboard from another window, or lost it to one, and has had no text
    // from an input method since.
    bool m_keyboardFromAnotherWindow = true;
};

} // namespace quadratic
