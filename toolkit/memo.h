#pragma once

// A multi-line text box that reports a click of the left mouse button inside it, on its text or
// on its frame, and that Tab and Shift+Tab leave like every other control.

#include <QPlainTextEdit>

namespace quadratic {

class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(const QString& text, QWidget* parent = nullptr);

signals:
    // A left press inside the box followed by its release inside the box.
    void clicked();

protected:
    // The frame's mouse events come here, the text area's through viewportEvent, each with
    // positions of its own widget.
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void noteClick(const QEvent& event, const QWidget& receiver);

    // A left press inside the box, waiting for its release to make a click.
    bool m_pressed = false;
};

} // namespace quadratic
