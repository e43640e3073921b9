// Every control at its place: in the client area, or on a tab in the tab container's own
// coordinates, tab strip included, whatever page it lies on.
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>

#include "support/eventually.h"
#include "support/mainwindow.h"

using namespace veltrin::testing;

TEST_F(MainWindowTest, ControlsLieAtTheirPlaces)
{
    struct Place {
        const char* control;
        const char* container;
        QRect at;
    };
    const Place places[] = {
        {"lstActions", "client", {0, 2, 202, 251}},
        {"cmdAdd", "client", {206, 2, 106, 29}},
        {"cmdDelete", "client", {206, 33, 106, 29}},
        {"cmdUpdate", "client", {206, 65, 106, 29}},
        {"cmdUp", "client", {205, 190, 106, 29}},
        {"cmdDown", "client", {205, 223, 106, 29}},
        {"tabExtra", "client", {0, 262, 312, 192}},
        {"Line1", "client", {314, 2, 1, 453}},
        {"Line2", "client", {315, 2, 1, 453}},
        {"imgMap", "client", {325, 3, 255, 255}},
        {"tabAction", "client", {317, 262, 269, 192}},
        {"txtTerrain", "tabExtra", {3, 24, 304, 19}},
        {"txtDescription", "tabExtra", {4, 45, 304, 143}},
        {"txtVictory", "tabExtra", {4, 25, 304, 163}},
        {"txtDefeat", "tabExtra", {4, 25, 304, 163}},
        {"optFlavor0", "tabAction", {12, 35, 200, 13}},
        {"optFlavor1", "tabAction", {12, 52, 200, 13}},
        {"optFlavor2", "tabAction", {12, 69, 200, 13}},
        {"txtCaption", "tabAction", {8, 31, 252, 19}},
        {"txtText", "tabAction", {8, 31, 252, 132}},
        {"Label1", "tabAction", {4, 169, 261, 17}},
        {"cmdSlot", "tabAction", {6, 27, 85, 56}},
        {"txtCut", "tabAction", {98, 31, 162, 19}},
        {"txtSound", "tabAction", {98, 58, 162, 19}},
        {"optColor0", "tabAction", {9, 30, 249, 16}},
        {"optColor1", "tabAction", {9, 47, 249, 16}},
        {"optColor2", "tabAction", {9, 65, 249, 16}},
        {"txtTimer", "tabAction", {7, 27, 78, 19}},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.control);
        auto* control = find<QWidget>(p.control);
        auto* container = find<QWidget>(p.container);
        ASSERT_TRUE(container->isAncestorOf(control));
        const QPoint at = control->parentWidget()->mapTo(container, control->pos());
        EXPECT_EQ(QRect(at, control->size()), p.at);
    }
    EXPECT_EQ(find<QLabel>("Label1")->text(), "Warning:  Do NOT start new lines manually (with enter)");
    EXPECT_FALSE(find<QWidget>("refObjective0")->isVisible());
}

// Each tab's caption shows whole beside the others, with the strip's narrow margins: the style
// lays out the caption inside the tab as wide as the caption, and no tab reaches past its
// container.
TEST_F(MainWindowTest, EveryTabCaptionFitsWholeInItsStrip)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const char* name : {"tabAction", "tabExtra"}) {
        SCOPED_TRACE(name);
        QTabBar* bar = find<QTabWidget>(name)->tabBar();
        int right = 0;
        for (int t = 0; t < bar->count(); ++t) {
            SCOPED_TRACE(bar->tabText(t).toStdString());
            QStyleOptionTab option;
            option.initFrom(bar);
            option.rect = bar->tabRect(t);
            option.text = bar->tabText(t);
            option.shape = bar->shape();
            const int advance = bar->fontMetrics().horizontalAdvance(bar->tabText(t));
            const QRect caption = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
            EXPECT_GE(caption.width(), advance);
            EXPECT_LE(option.rect.width(), advance + 16);
            right = std::max(right, option.rect.right());
        }
        EXPECT_LT(right, find<QTabWidget>(name)->width());
    }
}

// The warning is fitted to its line when its tab first shows (not at the start): a font wider
// than the one the window was laid out for takes a smaller size there.
TEST_F(MainWindowTest, TheWarningIsFittedToItsLineWhenItsTabFirstShows)
{
    auto* warning = find<QLabel>("Label1");
    ASSERT_FALSE(warning->isVisible());
    QFont wide = warning->font();
    wide.setPointSize(14);
    warning->setFont(wide);
    ASSERT_GT(QFontMetrics(wide).horizontalAdvance(warning->text()), warning->width());
    tabs()->setCurrentIndex(2);
    ASSERT_EVENTUALLY(warning->isVisible(), 5000);
    EXPECT_LE(warning->fontMetrics().horizontalAdvance(warning->text()), warning->width());
}

// The program icon comes once the window is on the screen, in its five sizes.
TEST_F(MainWindowTest, TheWindowGetsTheProgramIconOnceShown)
{
    ASSERT_EVENTUALLY(!window.windowIcon().availableSizes().isEmpty(), 5000);
    EXPECT_EQ(window.windowIcon().availableSizes(),
              (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
}

// The controls behind the tabs and the menus' items are made once the window is on the screen; a
// document shown before the window's first show fills them all the same, and the show makes
// nothing twice.
TEST(WindowBeforeItsShow, ShowsTheDocumentInTheControlsBehindTheTabsAndBuildsThemOnce)
{
    TempFolder dir;
    ScriptedPlatform platform(dir.str());
    veltrin::frmMain window(&platform);
    window.document() = threeKindBriefing();
    window.document().CurAction = 1;
    window.ListActions();

    EXPECT_EQ(window.findChild<QListWidget*>("lstActions")->count(), 3);
    EXPECT_EQ(window.findChild<QLineEdit*>("txtCaption")->text(), "Bridge, east");
    EXPECT_EQ(window.findChild<QPlainTextEdit*>("txtText")->toPlainText(), "Hold it.");
    EXPECT_TRUE(window.findChild<QRadioButton*>("optColor2")->isChecked());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const char* name : {"txtVictory", "txtCaption", "txtTimer", "cmdSlot", "optColor0"})
        EXPECT_EQ(window.findChildren<QWidget*>(name).size(), 1) << name;
    EXPECT_EQ(window.findChildren<QAction*>("mnuSave").size(), 1);
    EXPECT_EQ(window.findChild<QLineEdit*>("txtCaption")->text(), "Bridge, east");
}
