// Painting the preview's face slots and its map.
#include "ui/previewwidgets.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "ui/pictures.h"

namespace veltrin {

namespace {

// Paints a briefing face as a card, and the map with its markers. The setters of both widgets only
// store the new state and call update(), so the drawing happens later, in paintEvent(), from
// whatever the members hold by then. A face slot takes its face and its speaking state through
// separate calls, and dimmed() combines the two at paint time.
const QColor Ground(64, 64, 64);
const QColor Speaker(240, 196, 90);

// A steady colour for each name, so that a face keeps its card colour through the briefing.
QColor cardColour(const QString& name)
{
    // The remainder is a hue from 0 to 359: a hash of 725 gives hue 5. Two names may share a hue;
    // saturation and value are fixed, so the cards differ in hue alone.
    return QColor::fromHsv(static_cast<int>(qHash(name) % 360), 90, 150);
}

}  // namespace

FaceSlot::FaceSlot(int slot, QWidget* parent) : QWidget(parent), slot_(slot) {}

void FaceSlot::showFace(const QString& name, int face, const QPixmap& picture)
{
    name_ = name;
    face_ = face;
    picture_ = picture;
    update();
}

void FaceSlot::setSpeaking(bool speaking, bool anybody)
{
    speaking_ = speaking;
    anybody_ = anybody;
    update();
}

void FaceSlot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the speaker's frame, whose 3-pixel pen reaches 1.5 pixels beyond
    // the outline.
    const QRectF card = QRectF(rect()).adjusted(3, 3, -3, -3);
    QPainterPath outline;
    outline.addRoundedRect(card, 8, 8);

    if (name_.isEmpty()) {
        p.setPen(QPen(QColor(90, 100, 110), 1.5, Qt::DashLine));
        p.drawPath(outline);
        p.setPen(QColor(110, 120, 130));
        p.drawText(card, Qt::AlignCenter, QString("Slot %1").arg(slot_));
        return;
    }

    // Set before save(), so it outlives restore() and the frame drawn last is dimmed along with
    // the card.
    p.setOpacity(dimmed() ? 0.35 : 1.0);
    p.save();
    p.setClipPath(outline);
    // The bottom 24 pixels are kept for the name band.
    const QRectF picture = card.adjusted(0, 0, 0, -24);
    if (!picture_.isNull()) {
        p.fillRect(card, QColor(20, 24, 28));
        const QPixmap scaled = picture_.scaled(picture.size().toSize(), Qt::KeepAspectRatio,
                                               Qt::SmoothTransformation);
        p.drawPixmap(QPointF(picture.center().x() - scaled.width() / 2.0,
                             picture.center().y() - scaled.height() / 2.0),
                     scaled);
    } else {
        const QColor base = cardColour(name_);
        QLinearGradient fill(card.topLeft(), card.bottomLeft());
        fill.setColorAt(0, base.lighter(125));
        fill.setColorAt(1, base.darker(170));
        p.fillRect(card, fill);
        // A head and shoulders, and the name's first letter on the head.
        const QPointF head(picture.center().x(), picture.top() + picture.height() * 0.42);
        const qreal r = picture.height() * 0.24;
        p.setPen(Qt::NoPen);
        p.setBrush(base.darker(220));
        // The shoulders run past the picture's bottom and the clip cuts them off at the card. With
        // a picture 100 high, r is 24 and the head's centre lies 42 down, so this ellipse spans
        // about 64 to 136.
        p.drawEllipse(QRectF(head.x() - r * 2, head.y() + r * 0.9, r * 4, r * 3));
        p.setBrush(base.lighter(160));
        p.drawEllipse(head, r, r);
        QFont initial = font();
        initial.setPixelSize(static_cast<int>(r * 1.1));
        initial.setBold(true);
        p.setFont(initial);
        p.setPen(base.darker(230));
        p.drawText(QRectF(head.x() - r, head.y() - r, 2 * r, 2 * r), Qt::AlignCenter,
                   name_.left(1).toUpper());
        QFont small = font();
        small.setPixelSize(11);
        p.setFont(small);
        p.setPen(QColor(255, 255, 255, 200));
        p.drawText(picture.adjusted(6, 4, -6, 0), Qt::AlignTop | Qt::AlignRight,
                   QString("Face %1").arg(face_));
    }
    // The name on a dark band under the picture.
    const QRectF band(card.left(), card.bottom() - 24, card.width(), 24);
    p.fillRect(band, QColor(0, 0, 0, 170));
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(Qt::white);
    p.drawText(band.adjusted(6, 0, -6, 0), Qt::AlignCenter,
               QFontMetrics(bold).elidedText(name_, Qt::ElideRight, static_cast<int>(band.width()) - 12));
    // Drops the clip, which would otherwise cut away the outer half of the frame's line.
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(speaking_ ? QPen(Speaker, 3) : QPen(QColor(90, 100, 110), 1));
    p.drawPath(outline);
}

PreviewMap::PreviewMap(QWidget* parent) : QWidget(parent) { setFixedSize(Side, Side); }

void PreviewMap::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void PreviewMap::setMarkers(std::vector<PreviewMarker> markers)
{
    markers_ = std::move(markers);
    update();
}

void PreviewMap::paintEvent(QPaintEvent*)
{
    // As the editor's map shows it: unscaled from the top-left corner, the marker's centre pixel
    // (16, 16) on the objective's place.
    QPainter p(this);
    p.fillRect(rect(), Ground);
    if (!picture_.isNull())
        p.drawPixmap(0, 0, picture_);
    for (const PreviewMarker& m : markers_) {
        // markerPicture() looks the colour up in an array of three with at(), which throws for any
        // other index, so other values such as -1 get the plain ring.
        if (m.color >= 0 && m.color <= 2) {
            // A marker at (100, 50) is drawn from (84, 34), which puts its pixel (16, 16) on the
            // place.
            p.drawPixmap(m.x - 16, m.y - 16, markerPicture(m.color));
        } else {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Qt::black, 3));
            // The added 0.5 moves the centre from the pixel's corner to its middle. The wider
            // black ring goes first and remains as an edge on both sides of the white one.
            p.drawEllipse(QPointF(m.x + 0.5, m.y + 0.5), 8.5, 8.5);
            p.setPen(QPen(Qt::white, 1.5));
            p.drawEllipse(QPointF(m.x + 0.5, m.y + 0.5), 8.5, 8.5);
            p.setRenderHint(QPainter::Antialiasing, false);
        }
    }
}

}  // namespace veltrin
