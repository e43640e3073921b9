// Drawing the markers and the program icon with QPainter.
#include "ui/pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace veltrin {

namespace {

// One stroke drawn twice, wide in black first and then narrower in colour, gives the outline.
struct Stroke {
    QPainterPath path;
    qreal width;
};

QPixmap drawMarker(const QColor& fill)
{
    QPixmap picture(MarkerSize, MarkerSize);
    picture.fill(Qt::transparent);

    // The centre of pixel (16, 16), so that the marker's middle lies on the objective's place.
    const QPointF centre(16.5, 16.5);
    std::array<Stroke, 6> strokes;
    strokes[0].path.addEllipse(centre, 8.5, 8.5);
    strokes[0].width = 3;
    strokes[1].path.moveTo(centre + QPointF(-5, -5));
    strokes[1].path.lineTo(centre + QPointF(5, 5));
    strokes[1].path.moveTo(centre + QPointF(5, -5));
    strokes[1].path.lineTo(centre + QPointF(-5, 5));
    strokes[1].width = 2;
    // Corner marks: short angles in the four corners of the picture.
    const std::array<QPointF, 4> corners{QPointF(2.5, 2.5), QPointF(30.5, 2.5),
                                         QPointF(30.5, 30.5), QPointF(2.5, 30.5)};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const QPointF c = corners[i];
        const qreal dx = c.x() < 16 ? 5 : -5;
        const qreal dy = c.y() < 16 ? 5 : -5;
        strokes[2 + i].path.moveTo(c + QPointF(dx, 0));
        strokes[2 + i].path.lineTo(c);
        strokes[2 + i].path.lineTo(c + QPointF(0, dy));
        strokes[2 + i].width = 2;
    }

    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    for (const auto& s : strokes) {
        p.setPen(QPen(Qt::black, s.width + 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPath(s.path);
    }
    for (const auto& s : strokes) {
        p.setPen(QPen(fill, s.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPath(s.path);
    }
    return picture;
}

QImage drawProgramPicture(int size)
{
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Designed on a 32 x 32 grid; other sizes are the same drawing scaled.
    p.scale(size / 32.0, size / 32.0);

    // A briefing sheet with a folded corner and lines of text...
    QPainterPath sheet;
    sheet.moveTo(4.5, 2.5);
    sheet.lineTo(21.5, 2.5);
    sheet.lineTo(27.5, 8.5);
    sheet.lineTo(27.5, 29.5);
    sheet.lineTo(4.5, 29.5);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(70, 50, 20), 1));
    p.setBrush(QColor(240, 228, 190));
    p.drawPath(sheet);
    p.setBrush(QColor(210, 195, 150));
    p.drawPolygon(QPolygonF({QPointF(21.5, 2.5), QPointF(21.5, 8.5), QPointF(27.5, 8.5)}));
    p.setPen(QPen(QColor(90, 90, 90), 1));
    for (int y = 8; y <= 14; y += 3)
        p.drawLine(QPointF(7.5, y + 0.5), QPointF(19.5, y + 0.5));

    // ...with a red objective ring on it.
    const QPointF centre(18.5, 21.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 4));
    p.drawEllipse(centre, 6, 6);
    p.setPen(QPen(QColor(255, 0, 0), 2));
    p.drawEllipse(centre, 6, 6);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(centre + QPointF(-3, -3), centre + QPointF(3, 3));
    p.drawLine(centre + QPointF(3, -3), centre + QPointF(-3, 3));
    return picture;
}

}  // namespace

QPixmap markerPicture(int color)
{
    // Drawn on each call: a static pixmap would outlive the application object.
    static constexpr std::array<QRgb, 3> fills{qRgb(0, 255, 0), qRgb(255, 255, 0), qRgb(255, 0, 0)};
    return drawMarker(QColor(fills.at(static_cast<std::size_t>(color))));
}

QPixmap programPicture() { return QPixmap::fromImage(drawProgramPicture(32)); }

QImage programPictureAt(int size) { return drawProgramPicture(size); }

QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(drawProgramPicture(size)));
    return icon;
}

}  // namespace veltrin
