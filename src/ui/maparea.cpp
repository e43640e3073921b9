// Painting the map area and reporting its mouse events.
#include "ui/maparea.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "ui/pictures.h"

namespace veltrin {

namespace {

const QColor Ground(64, 64, 64);

}  // namespace

MapArea::MapArea(QWidget* parent) : QWidget(parent), marker_(new QLabel(this))
{
    setFixedSize(Side, Side);
    marker_->setObjectName("imgObjective");
    marker_->setGeometry(28, 61, MarkerSize, MarkerSize);
    marker_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void MapArea::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void MapArea::paintEvent(QPaintEvent*)
{
    // Painted here rather than by the palette, so the ground stays the same while the area is
    // disabled.
    QPainter p(this);
    p.fillRect(rect(), Ground);
    if (!picture_.isNull())
        p.drawPixmap(0, 0, picture_);
}

void MapArea::mousePressEvent(QMouseEvent* event)
{
    emit mouseDown(event->buttons(), event->position());
}

void MapArea::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMove(event->buttons(), event->position());
}

}  // namespace veltrin
