// The pictures of the preview window: a face slot (the face's picture or a drawn card, bright for
// the speaker and dimmed for the others) and the map with the shown objectives' markers.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <vector>

namespace veltrin {

class FaceSlot : public QWidget {
public:
    FaceSlot(int slot, QWidget* parent);

    // An empty name clears the slot. A null picture draws a card with the name and the number.
    void showFace(const QString& name, int face, const QPixmap& picture);
    void clearFace() { showFace({}, 0, {}); }
    // The speaker is drawn bright; the other slots are dimmed while somebody speaks.
    void setSpeaking(bool speaking, bool anybody);

    bool speaking() const { return speaking_; }
    bool dimmed() const { return anybody_ && !speaking_ && !name_.isEmpty(); }
    const QString& faceName() const { return name_; }
    // A picture of the face is drawn, not the card.
    bool showsPicture() const { return !picture_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int slot_;
    QString name_;
    int face_ = 0;
    QPixmap picture_;
    bool speaking_ = false;
    bool anybody_ = false;
};

// A marker on the map: its place and the colour of its picture (-1: a model the editor has no
// picture for, drawn as a plain ring).
struct PreviewMarker {
    int x = 0, y = 0, color = -1;
};

class PreviewMap : public QWidget {
public:
    static constexpr int Side = 255;
    explicit PreviewMap(QWidget* parent);

    void setPicture(const QPixmap& picture);
    void setMarkers(std::vector<PreviewMarker> markers);
    const std::vector<PreviewMarker>& markers() const { return markers_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    std::vector<PreviewMarker> markers_;
};

}  // namespace veltrin
