#pragma once

// The part of a window below its menu bar, whose painting and resizing its window handles.

#include <QWidget>

namespace quadratic {

class TClientArea : public QWidget {
    Q_OBJECT

public:
    explicit TClientArea(QWidget* parent = nullptr);

signals:
    // While the area paints: a QPainter on the area may paint `region`, where the controls
    // that paint their own background leave holes.
    void paint(const QRegion& region);
    // After every change of the area's size.
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace quadratic
