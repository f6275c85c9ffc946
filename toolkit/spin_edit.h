#pragma once

// An integer spin box whose text belongs to the user: it is read as a number only when asked,
// it is never refilled or refused for being out of range while typed, and it is brought into
// range only when the keyboard focus leaves it.

#include <QAbstractSpinBox>

namespace quadratic {

class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    // Read by assistive technology, which announces the box as a spin button.
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY changed)
    Q_PROPERTY(int minimum READ minimum CONSTANT)
    Q_PROPERTY(int maximum READ maximum CONSTANT)

public:
    // Starts with the text of `minimum`, without a `changed` signal.
    TSpinEdit(int minimum, int maximum, QWidget* parent = nullptr);

    // The whole text read as a decimal integer (leading spaces, an optional sign, digits); any
    // other text, an empty one or a number beyond int among them, reads as the minimum.
    // Reading never changes the text.
    int value() const;
    // Writes `value`, brought into range, as the text.
    void setValue(int value);
    int minimum() const;
    int maximum() const;

    // Steps from the current value and brings the result into range, without wrapping around.
    void stepBy(int steps) override;
    // Lets only spaces, digits and signs be typed or pasted.
    QValidator::State validate(QString& input, int& pos) const override;

signals:
    // After every change of the text, and only then.
    void changed();

protected:
    StepEnabled stepEnabled() const override;
    // When the focus moves to another control, a value outside the range becomes the nearer
    // limit, before that control handles the click that took the focus. A menu that opens or
    // takes the keyboard, or another window that becomes active, leaves the text as it is.
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString textInRange(qint64 value) const;
    void setText(const QString& text);

    int m_minimum;
    int m_maximum;
};

} // namespace quadratic
