// Placing controls on tab pages by container coordinates.
#include "ui/tabcontainer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QTabBar>

namespace veltrin {

namespace {

// Six captions share 269 pixels in the action editor: the tabs keep only a narrow margin around
// their captions. The margin is the style's, since the style both sizes a tab and lays out and
// shortens its caption inside it; one proxy of the style serves every strip of the program, as
// making the style anew for each strip was a good part of the window's start.
class NarrowTabs : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        if (metric == PM_TabBarTabHSpace)
            return 8;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle* narrowTabs()
{
    // Owned by the application, so that it outlives every window that uses it.
    static QPointer<NarrowTabs> style;
    if (!style) {
        style = new NarrowTabs;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

class FixedStrip : public QTabBar {
public:
    explicit FixedStrip(QWidget* parent) : QTabBar(parent)
    {
        setStyle(narrowTabs());
        // Should a caption still not fit, it is shortened rather than hidden behind scroll buttons.
        setUsesScrollButtons(false);
        setElideMode(Qt::ElideRight);
    }

protected:
    QSize tabSizeHint(int index) const override
    {
        return {QTabBar::tabSizeHint(index).width(), TabContainer::StripHeight};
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

void TabContainer::place(QWidget* control, const QRect& inContainer)
{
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
