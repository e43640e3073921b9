// Placing controls on tab pages by container coordinates.
#include "ui/tabcontainer.h"

#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>

namespace veltrin {

namespace {

// Six captions share 269 pixels in the action editor: the tabs keep only a narrow margin
// (NarrowSpace pixels in all) around their captions instead of the style's own. The width is
// worked out here rather than by a proxy style, which would make a style object of its own for
// every strip at the window's start.
constexpr int NarrowSpace = 8;

class FixedStrip : public QTabBar {
public:
    explicit FixedStrip(QWidget* parent) : QTabBar(parent)
    {
        // Should a caption still not fit, it is shortened rather than hidden behind scroll buttons.
        setUsesScrollButtons(false);
        setElideMode(Qt::ElideRight);
    }

protected:
    QSize tabSizeHint(int index) const override
    {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        const int styleSpace = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
        return {QTabBar::tabSizeHint(index).width() - styleSpace + NarrowSpace, TabContainer::StripHeight};
    }
};

}  // namespace

TabContainer::TabContainer(QWidget* parent) : QTabWidget(parent)
{
    setTabBar(new FixedStrip(this));
}

void TabContainer::addPage(const QString& caption)
{
    auto* page = new QWidget;
    addTab(page, caption);
}

void TabContainer::place(int tab, QWidget* control, const QRect& inContainer)
{
    control->setParent(widget(tab));
    placed_.push_back({control, inContainer});
    placeControls();
}

void TabContainer::placeControls()
{
    if (count() == 0)
        return;
    // Every page fills the same stack, so one offset serves them all.
    const QPoint offset = widget(0)->parentWidget()->mapTo(this, QPoint(0, 0));
    for (const auto& p : placed_) {
        if (p.control)
            p.control->setGeometry(p.inContainer.translated(-offset));
    }
}

void TabContainer::showEvent(QShowEvent* event)
{
    QTabWidget::showEvent(event);
    placeControls();
}

void TabContainer::resizeEvent(QResizeEvent* event)
{
    QTabWidget::resizeEvent(event);
    placeControls();
}

void TabContainer::changeEvent(QEvent* event)
{
    QTabWidget::changeEvent(event);
    placeControls();
}

}  // namespace veltrin
