// A tabbed container for the window's fixed layout: a tab strip of fixed height, and controls
// placed on a tab's page in the coordinates of the whole container, tab strip included.
#pragma once

#include <QPointer>
#include <QRect>
#include <QTabWidget>
#include <utility>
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
    // Makes a control on the page of the tab, at a place given in the container's coordinates:
    // the arguments are the control's own, its parent (the page) comes last. Made on its page, it
    // takes the page's font from the start instead of laying out its text again when it moves.
    template <typename Control, typename... Arguments>
    Control* add(int tab, const QRect& inContainer, Arguments&&... arguments)
    {
        auto* control = new Control(std::forward<Arguments>(arguments)..., widget(tab));
        place(control, inContainer);
        return control;
    }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Placed {
        QPointer<QWidget> control;
        QRect inContainer;
    };

    void place(QWidget* control, const QRect& inContainer);
    // The pages lie where the tab widget's own layout puts them, which is known only once it has
    // laid itself out; the controls follow them then.
    void placeControls();

    std::vector<Placed> placed_;
};

}  // namespace veltrin
