// The map area: the map picture shown unscaled on a dark grey ground, the objective marker inside
// it, and the mouse turned into press and move reports.
#pragma once

#include <QPixmap>
#include <QPointF>
#include <QWidget>

class QLabel;

namespace veltrin {

class MapArea : public QWidget {
    Q_OBJECT

public:
    static constexpr int Side = 255;

    explicit MapArea(QWidget* parent = nullptr);

    // The picture stays until the next one; it is drawn from the top-left corner, never scaled.
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

    // The marker: a child picture that takes no mouse input, so a press on it is a press on the map.
    QLabel* marker() const { return marker_; }

signals:
    // The buttons held down, and the pointer's place in pixels of this area (fractional where the
    // display is scaled).
    void mouseDown(Qt::MouseButtons buttons, QPointF at);
    void mouseMove(Qt::MouseButtons buttons, QPointF at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
    QLabel* marker_;
};

}  // namespace veltrin
