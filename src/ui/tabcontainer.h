// A tabbed container for the window's fixed layout: a tab strip of fixed height, and controls
// placed on a tab's page in the coordinates of the whole container, tab strip included.
#pragma once

#include <QPointer>
#include <QRect>
#include <QTabWidget>
#include <vector>

namespace veltrin {

class TabContainer : public QTabWidget {
    Q_OBJECT

public:
    // High enough for one line of the window's font, and low enough that the controls placed
    // 24 pixels below the container's top clear the strip.
    static constexpr int StripHeight = 21;

    explicit TabContainer(QWidget* parent = nullptr);

    // Adds a tab with an empty page.
    void addPage(const QString& caption);
    // Puts control on the page of the tab, at a place given in the container's coordinates.
    void place(int tab, QWidget* control, const QRect& inContainer);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Placed {
        QPointer<QWidget> control;
        QRect inContainer;
    };

    // The pages lie where the tab widget's own layout puts them, which is known only once it has
    // laid itself out; the controls follow them then.
    void placeControls();

    std::vector<Placed> placed_;
};

}  // namespace veltrin
