/*
 * The text is the only record of the number: value() parses it anew on each call. Setting and
 * stepping clamp a number and write it back through setText, and any change of the text, typed or
 * written, reaches changed through the line edit's textChanged. Typing is filtered by character
 * alone, so the range is enforced only by those writes and on focus loss.
 */
#include "spin_edit.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <algorithm>
#include <limits>
#include <optional>

namespace quadratic {

namespace {

    // Leading spaces, an optional sign and at least one digit, nothing else, within int.
    std::optional<int> ParseInteger(QStringView text)
    {
        qsizetype i = 0;
        while (i < text.size() && text[i] == u' ')
            ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
            negative = text[i] == u'-';
            ++i;
        }
        if (i == text.size())
            return std::nullopt;
        // 2147483648 = 2^31, the magnitude of the smallest int.
        constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
        qint64 magnitude = 0;
        for (; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return std::nullopt;
            magnitude = magnitude * 10 + (c - u'0');
            // Checked after each digit, so a long run of digits is rejected before qint64 can
            // overflow.
            if (magnitude > limit)
                return std::nullopt;
        }
        const qint64 value = negative ? -magnitude : magnitude;
        // Both signs may reach 2147483648 above, but only -2147483648 fits an int; +2147483648 is
        // refused here.
        if (value > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(value);
    }

} // namespace

TSpinEdit::TSpinEdit(int minimum, int maximum, QWidget* parent)
    : QAbstractSpinBox(parent)
    , m_minimum(minimum)
    , m_maximum(maximum)
{
    lineEdit()->setText(QString::number(minimum));
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::changed);
}

int TSpinEdit::value() const { return ParseInteger(text()).value_or(m_minimum); }

void TSpinEdit::setValue(int value) { setText(textInRange(value)); }

int TSpinEdit::minimum() const { return m_minimum; }

int TSpinEdit::maximum() const { return m_maximum; }

void TSpinEdit::stepBy(int steps) { setText(textInRange(qint64(value()) + steps)); }

QValidator::State TSpinEdit::validate(QString& input, int&) const
{
    // An empty text passes, so the box can be cleared; "3-" passes too and then reads as the
    // minimum.
    const bool typeable = std::all_of(input.cbegin(), input.cend(),
        [](QChar c) { return c == u' ' || c == u'+' || c == u'-' || (c >= u'0' && c <= u'9'); });
    return typeable ? QValidator::Acceptable : QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    // A step is offered whenever it would change the text, so that even a step that only
    // brings an out-of-range text into range is possible.
    const qint64 current = value();
    StepEnabled enabled = StepNone;
    // With a range of 1 to 10, the text "50" offers both steps, since each would write "10"; the
    // text "10" offers only the step down.
    if (textInRange(current + 1) != text())
        enabled |= StepUpEnabled;
    if (textInRange(current - 1) != text())
        enabled |= StepDownEnabled;
    return enabled;
}

void TSpinEdit::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    const bool toAnotherControl = reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason
        && reason != Qt::ActiveWindowFocusReason;
    const int current = value();
    // Text that is no number reads as the minimum, which is in range, so an empty box stays empty
    // here.
    if (toAnotherControl && (current < m_minimum || current > m_maximum))
        setText(textInRange(current));
    QAbstractSpinBox::focusOutEvent(event);
}

QString TSpinEdit::textInRange(qint64 value) const
{
    return QString::number(std::clamp<qint64>(value, m_minimum, m_maximum));
}

void TSpinEdit::setText(const QString& text)
{
    // QLineEdit::setText moves the cursor and clears the undo history even for an equal text.
    if (text != lineEdit()->text())
        lineEdit()->setText(text);
}

} // namespace quadratic
