// The map area: the map picture shown unscaled on a dark grey ground, the objective marker inside
// it, and the mouse turned into press and move reports with the button state as the window expects.
#pragma once

#include <QPixmap>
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
    // button: left 1, right 2, middle 4, added when several are held down; shift: Shift 1,
    // Ctrl 2, Alt 4; x, y: the pointer's place in pixels of this area.
    void mouseDown(int button, int shift, float x, float y);
    void mouseMove(int button, int shift, float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
    QLabel* marker_;
};

}  // namespace veltrin
