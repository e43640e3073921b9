// Keyboard use on the real windows: the order in which Tab visits the controls, and the names a
// screen reader hears for them.
#include <QAccessible>
#include <QTabBar>

#include "support/filechooser.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

using Keyboard = ChooserTest;

// The control a screen reader or a test names: a tab strip stands for its tab container.
QWidget* control(QWidget* focused)
{
    if (qobject_cast<QTabBar*>(focused) && focused->parentWidget())
        return focused->parentWidget();
    return focused;
}

// The names of the controls Tab visits from start, in order, until it comes back to start.
QStringList tabChain(QWidget* start)
{
    start->setFocus(Qt::TabFocusReason);
    QStringList chain{control(QApplication::focusWidget())->objectName()};
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString now = control(QApplication::focusWidget())->objectName();
        if (now == chain.front())
            break;
        chain << now;
    }
    return chain;
}

QString spokenName(QWidget* w)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// Every control of the window that Tab can reach, on any page, and the map, which takes the mouse:
// each has a name of its own, which is more than its object name.
void expectEveryControlNamed(QWidget* window)
{
    QSet<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) && w->objectName() != "imgMap")
            continue;
        if (qobject_cast<QTabBar*>(w->parentWidget()))
            continue;  // the strip's own scroll buttons, never shown
        controls.insert(control(w));
    }
    QSet<QString> seen;
    for (QWidget* c : controls) {
        const QString name = spokenName(c);
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_FALSE(name.isEmpty());
        EXPECT_NE(name, c->objectName());
        EXPECT_FALSE(seen.contains(name)) << name.toStdString() << " twice";
        seen.insert(name);
    }
}

}  // namespace

TEST_F(Keyboard, TabGoesFromTheListThroughTheMissionTextsToTheEditorShowingWhatApplies)
{
    const QStringList left{"lstActions", "cmdAdd", "cmdUpdate", "tabExtra", "txtTerrain", "txtDescription", "tabAction"};
    struct State {
        const char* what;
        std::function<void()> set;
        QStringList chain;
    };
    const State states[] = {
        {"at the start", [] {}, left + QStringList{"optFlavor0"}},
        {"a dialogue's face",
         [this] {
             click("cmdAdd");
             selectEntry(1);
             openTab(3);
         },
         {"lstActions", "cmdAdd", "cmdDelete", "cmdUpdate", "cmdUp", "tabExtra", "txtTerrain",
          "txtDescription", "tabAction", "cmdSlot", "txtCut", "txtSound"}},
        {"an objective's colour and the victory text",
         [this] {
             choose("optFlavor1");
             openTab(4);
             choose("optColor2");
             auto* extra = find<QTabWidget>("tabExtra");
             QTest::mouseClick(extra->tabBar(), Qt::LeftButton, {}, extra->tabBar()->tabRect(1).center());
         },
         {"lstActions", "cmdAdd", "cmdDelete", "cmdUpdate", "cmdUp", "tabExtra", "txtVictory",
          "tabAction", "optColor2"}},
        {"a wait's timer",
         [this] {
             choose("optFlavor2");
             openTab(5);
         },
         {"lstActions", "cmdAdd", "cmdDelete", "cmdUpdate", "cmdUp", "tabExtra", "txtVictory",
          "tabAction", "txtTimer"}},
    };
    for (const State& s : states) {
        SCOPED_TRACE(s.what);
        s.set();
        EXPECT_EQ(tabChain(list()), s.chain);
    }
}

TEST_F(Keyboard, TabGoesThroughTheChooserFromTheListToCancel)
{
    writeProject("a.brf", BriefingDocument{});
    writeProject("b.brf", BriefingDocument{});
    command("Save");
    EXPECT_EQ(QApplication::focusWidget(), nameBox()) << "Save starts in the name box";
    EXPECT_EQ(tabChain(files()), (QStringList{"filFile", "txtFile", "cmdOK", "cmdCancel"}));
    command("Open");
    EXPECT_EQ(QApplication::focusWidget(), files()) << "Open starts in the list";
    EXPECT_EQ(tabChain(files()), (QStringList{"filFile", "cmdOK", "cmdCancel"}));

    // The arrow keys pick a file as a click does, the first Down the first file, and Enter opens it.
    QTest::keyClick(files(), Qt::Key_Down);
    EXPECT_EQ(nameBox()->text(), "a.brf");
    QTest::keyClick(files(), Qt::Key_Down);
    EXPECT_EQ(nameBox()->text(), "b.brf");
    QTest::keyClick(files(), Qt::Key_Up);
    ASSERT_EQ(files()->selectedItems().size(), 1);
    EXPECT_EQ(nameBox()->text(), "a.brf");
    QTest::keyClick(files(), Qt::Key_Return);
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(Keyboard, EveryControlHasANameOfItsOwnForScreenReaders)
{
    expectEveryControlNamed(&window);
    EXPECT_EQ(spokenName(find<QWidget>("txtTimer")), "Timer (seconds)");
    EXPECT_EQ(spokenName(find<QWidget>("imgMap")), "Map");

    // The slot button's name follows the slot it shows.
    openTab(3);
    click("cmdSlot");
    EXPECT_EQ(spokenName(find<QWidget>("cmdSlot")), "Face slot 1");

    for (const char* item : {"Open", "Save", "Import Map"}) {
        SCOPED_TRACE(item);
        command(item);
        expectEveryControlNamed(chooser());
        EXPECT_EQ(spokenName(okButton()), okButton()->text());
        pressCancel();
    }
}
