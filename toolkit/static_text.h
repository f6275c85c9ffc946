#pragma once

// A one-line text that sizes itself to its caption from its left/top corner and paints its own
// background in the window's colour over whatever lies beneath it.

#include <QLabel>

namespace quadratic {

class TStaticText : public QLabel {
    Q_OBJECT

public:
    explicit TStaticText(QWidget* parent = nullptr);

    // Sets the text and resizes to it, keeping the left and top edges; an empty caption
    // leaves a 4 x 4 square.
    void setCaption(const QString& caption);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitCaption();
};

} // namespace quadratic
