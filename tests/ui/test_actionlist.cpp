// The main window's action list, its buttons and menus, driven on the real window.
#include <QScrollBar>
#include <QSignalSpy>
#include <QUndoStack>
#include <QWindow>

#include "support/mainwindow.h"
#include "ui/listentry.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace {

using ActionList = MainWindowTest;

// The expected states of Delete, Bump Up and Bump Down. The steps below fill it by position, so
// {true, false, true} means that only Bump Up is off, and the field order must stay as it is.
struct ButtonStates {
    bool del, up, down;
};

}  // namespace

// The window starts with a single action, which is both first and last. Delete is off because one
// action must remain, and both bumps are off because there is nowhere to move it.
TEST_F(ActionList, StartsWithOneBlankDialogueLineSelected)
{
    // The title as the window shows it: no mark of unsaved changes at the start.
    EXPECT_EQ(window.windowHandle()->title(), "Veltrin Briefing Editor");
    EXPECT_EQ(window.centralWidget()->size(), QSize(586, 454));
    // A dialogue entry reads "Dialogue (cut, text)", so a blank action shows only the comma and
    // the space between two empty values.
    EXPECT_EQ(entries(), QStringList{"Dialogue (, )"});
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_TRUE(enabled("cmdAdd"));
    EXPECT_TRUE(enabled("cmdUpdate"));
    EXPECT_FALSE(enabled("cmdDelete"));
    EXPECT_FALSE(enabled("cmdUp"));
    EXPECT_FALSE(enabled("cmdDown"));
    EXPECT_EQ(find<QTabWidget>("tabExtra")->currentIndex(), 0);
    EXPECT_EQ(find<QTabWidget>("tabExtra")->tabText(0), "Description");
    for (const char* box : {"txtTerrain", "txtCaption", "txtCut", "txtSound"})
        EXPECT_TRUE(line(box)->text().isEmpty()) << box;
    for (const char* box : {"txtDescription", "txtVictory", "txtDefeat", "txtText"})
        EXPECT_TRUE(lines(box)->toPlainText().isEmpty()) << box;
}

// The steps run in order on one window, each starting from the list and selection that the one
// before left. A step taken out or moved changes the expected values of those behind it.
TEST_F(ActionList, ButtonsFollowTheListAcrossAddDeleteBumpAndSelection)
{
    struct Step {
        const char* what;
        std::function<void()> act;
        QStringList entries;
        int selected;
        ButtonStates buttons;
    };
    // Each action gets its own cut so that the entries tell them apart after Update.
    const auto cut = [this](const char* name) {
        // The tab is opened every time because selecting an entry brings the first tab back to the
        // front, and the cut box is on tab 3.
        openTab(3);
        typeOver(line("txtCut"), name);
        // Typing alone changes only the document; the entry shows the new cut after Update.
        click("cmdUpdate");
    };
    // Bumping keeps the selection on the moved action: B goes from row 1 to row 0, back to 1, then
    // to 2. Deleting it at row 2 leaves no such row, so the selection falls back to 1, while
    // deleting row 0 keeps 0 selected for the action that moves up.
    const std::vector<Step> steps{
        {"add at start", [&] { click("cmdAdd"); }, {"Dialogue (, )", "Dialogue (, )"}, 0, {true, false, true}},
        {"name the first", [&] { cut("A"); }, {"Dialogue (A, )", "Dialogue (, )"}, 0, {true, false, true}},
        {"select the second", [&] { selectEntry(1); }, {"Dialogue (A, )", "Dialogue (, )"}, 1, {true, true, false}},
        {"name the second", [&] { cut("B"); }, {"Dialogue (A, )", "Dialogue (B, )"}, 1, {true, true, false}},
        {"add behind the last", [&] { click("cmdAdd"); }, {"Dialogue (A, )", "Dialogue (B, )", "Dialogue (, )"}, 1, {true, true, true}},
        {"bump up", [&] { click("cmdUp"); }, {"Dialogue (B, )", "Dialogue (A, )", "Dialogue (, )"}, 0, {true, false, true}},
        {"bump down", [&] { click("cmdDown"); }, {"Dialogue (A, )", "Dialogue (B, )", "Dialogue (, )"}, 1, {true, true, true}},
        {"bump down to the end", [&] { click("cmdDown"); }, {"Dialogue (A, )", "Dialogue (, )", "Dialogue (B, )"}, 2, {true, true, false}},
        {"delete the last", [&] { click("cmdDelete"); }, {"Dialogue (A, )", "Dialogue (, )"}, 1, {true, true, false}},
        {"select the first", [&] { selectEntry(0); }, {"Dialogue (A, )", "Dialogue (, )"}, 0, {true, false, true}},
        {"delete the first", [&] { click("cmdDelete"); }, {"Dialogue (, )"}, 0, {false, false, false}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(entries(), step.entries);
        EXPECT_EQ(list()->currentRow(), step.selected);
        // The list's row and the document's current action must agree after every step, since the
        // commands and the edit boxes work on the action that the list shows as selected.
        EXPECT_EQ(doc().CurAction, step.selected);
        // LastAction is the index of the last action and not a count, so three entries go with a
        // LastAction of 2.
        EXPECT_EQ(doc().LastAction + 1, step.entries.size());
        EXPECT_EQ(enabled("cmdDelete"), step.buttons.del);
        EXPECT_EQ(enabled("cmdUp"), step.buttons.up);
        EXPECT_EQ(enabled("cmdDown"), step.buttons.down);
        EXPECT_TRUE(enabled("cmdAdd"));
        EXPECT_TRUE(enabled("cmdUpdate"));
    }
}

// A button pressed from the keyboard that its own command disables (Bump Up at the top, Bump Down
// at the end, Delete down to one action) leaves the focus on the list it acted on: the next press
// of the same key changes nothing, where it would run the next button in the Tab order (Bump
// Down after Bump Up reached the top, which moved the action back down).
TEST_F(ActionList, AButtonThatDisablesItselfLeavesTheFocusOnTheList)
{
    // The entry is the row selected at the start, and presses is how many times the button must
    // run until it reaches its limit and goes off.
    struct Case {
        const char* button;
        int entry;
        int presses;
        QStringList after;
    };
    // Each case starts from A, B, C. Bump Up on C gives A, C, B and then C, A, B; Bump Down on A
    // gives B, A, C and then B, C, A; Delete takes A and then B.
    const Case cases[] = {
        {"cmdUp", 2, 2, {"Dialogue (C, )", "Dialogue (A, )", "Dialogue (B, )"}},
        {"cmdDown", 0, 2, {"Dialogue (B, )", "Dialogue (C, )", "Dialogue (A, )"}},
        {"cmdDelete", 0, 2, {"Dialogue (C, )"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A fresh document for each case, so that the order left by the one before does not count.
        BriefingDocument three;
        three.LastAction = 2;
        for (int i = 0; i < 3; ++i)
            three.Actions[i].Cut = std::string(1, static_cast<char>('A' + i));
        doc() = three;
        // The document was replaced directly and the list knows nothing of it, so the entries must
        // be rebuilt before one can be selected.
        window.ListActions();
        selectEntry(c.entry);
        auto* button = find<QPushButton>(c.button);
        // The button gets the focus without a click, because a click would already run its command
        // once and spoil the count of presses.
        button->setFocus();
        // Each key goes to the widget that has the focus at that moment, as a real key would, and
        // not to the button by name. Otherwise a focus that moved to a neighbouring button would
        // go unnoticed.
        for (int i = 0; i < c.presses; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // An assertion that ends the test, because the focus checks below mean something only once
        // the button has reached its limit.
        ASSERT_EQ(entries(), c.after);
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), list());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(entries(), c.after) << "one press more";
    }
}

TEST_F(ActionList, TheSelectedEntryStaysHighlighted)
{
    click("cmdAdd");
    selectEntry(1);
    // A plain click at a point meant to lie below the two entries, where there is nothing to
    // select.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(100, 200));
    // In a Qt item view a click with Ctrl on a selected item normally takes its selection away;
    // here the entry has to stay selected.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list()->visualItemRect(list()->item(1)).center());
    ASSERT_EQ(list()->selectedItems().size(), 1);
    EXPECT_EQ(list()->selectedItems().front(), list()->item(1));
    EXPECT_EQ(doc().CurAction, 1);
}

// An action of an unknown kind still gets an entry. If it were left out, every later row would be
// one less than the index of its action, and the selection would point at the wrong one.
TEST_F(ActionList, EntriesShowEachKindAndKeepOneEntryForAnUnknownKind)
{
    auto& a = doc().Actions;
    doc().LastAction = 4;
    a[0] = waitAction(30);
    a[1] = objectiveAction("Bridge", 12, 200);
    a[2] = dialogueAction("PARKER_1.CUT", "Go");
    a[3].Flavor = 7;
    a[4] = waitAction(-5);
    // Set before the rebuild, since ListActions takes the row to select from the document's
    // current action.
    doc().CurAction = 2;
    window.ListActions();
    EXPECT_EQ(entries(), (QStringList{"Wait (30 seconds)", "Objective (Bridge, 12, 200)",
                                      "Dialogue (PARKER_1.CUT, Go)", "Unknown (7)",
                                      "Wait (-5 seconds)"}));
    EXPECT_EQ(list()->currentRow(), 2);
}

// Every entry is one line of one height, whatever the first one holds: a line break in a text
// shows as a mark.
TEST_F(ActionList, ALineBreakInAnEntryShowsAsAMarkOnOneLine)
{
    auto& a = doc().Actions;
    doc().LastAction = 3;
    // The texts cover each form of line break. A pair of CR and LF counts as one break and gives
    // one mark, a CR or an LF alone gives one as well, and two pairs in a row give two.
    a[0] = dialogueAction("PARKER_1.CUT", "Move\r\nout");
    a[1] = objectiveAction("Hill\n4", 12, 200);
    a[2] = dialogueAction("A\rB", "Go\r\n\r\nnow");
    a[3] = waitAction(30);
    window.ListActions();
    EXPECT_EQ(entries(), (QStringList{QString::fromUtf8("Dialogue (PARKER_1.CUT, Move↵out)"),
                                      QString::fromUtf8("Objective (Hill↵4, 12, 200)"),
                                      QString::fromUtf8("Dialogue (A↵B, Go↵↵now)"),
                                      "Wait (30 seconds)"}));
    const int oneLine = list()->fontMetrics().lineSpacing();
    for (int row = 0; row < list()->count(); ++row) {
        const QRect at = list()->visualItemRect(list()->item(row));
        // Less than two lines of text leaves room for the padding around an entry but none for a
        // second line.
        EXPECT_LT(at.height(), 2 * oneLine) << row;
        EXPECT_EQ(at.height(), list()->visualItemRect(list()->item(0)).height()) << row;
    }
}

// Every entry can be read to its end by scrolling the list sideways, whichever entry is last: a
// short last entry (a wait) cut every other entry at the list's edge with no scroll bar, and a long
// one gave a scroll bar that stopped at its own end.
TEST_F(ActionList, EveryEntryCanBeScrolledToItsEndWhicheverEntryIsLast)
{
    const std::string longText(120, 'x');
    // The two last entries to try are one far shorter than the first entry and one of middling
    // length, whose end still comes well before that of the 120 letters in row 0.
    const BriefingAction lastOnes[] = {waitAction(2), dialogueAction("LAST.CUT", std::string(60, 'y'))};
    for (const BriefingAction& last : lastOnes) {
        SCOPED_TRACE(listEntry(last).toStdString());
        auto& a = doc().Actions;
        doc().LastAction = 2;
        a[0] = dialogueAction("PARKER_1.CUT", longText);
        a[1] = objectiveAction("Secure the bridge", 141, 114);
        a[2] = last;
        window.ListActions();
        QScrollBar* sideways = list()->horizontalScrollBar();
        for (int row = 0; row < list()->count(); ++row) {
            const QString text = list()->item(row)->text();
            const int wanted = list()->fontMetrics().horizontalAdvance(text);
            // The entry's own rectangle must hold its whole text, or the end would be cut off
            // however far the list is scrolled.
            EXPECT_GE(list()->visualItemRect(list()->item(row)).width(), wanted) << text.toStdString();
            // The farthest point that can be brought into view is the viewport's width plus the
            // scroll bar's maximum. With a width of 300 and a maximum of 500, an entry of up to
            // 800 can be read to its end.
            EXPECT_GE(list()->viewport()->width() + sideways->maximum(), wanted) << text.toStdString();
        }
    }
}

// A click on the entry that is already selected is handled as any click: the action is shown
// anew and the Flavor tab comes to the front.
TEST_F(ActionList, AClickOnTheSelectedEntryShowsItsActionAnew)
{
    click("cmdAdd");
    selectEntry(1);
    openTab(3);
    // Changed behind the window's back, so the box can show the new cut only if the click loads
    // the action again.
    doc().Actions[1].Cut = "KANE_2.CUT";
    selectEntry(1);
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_EQ(line("txtCut")->text(), "KANE_2.CUT");
    EXPECT_EQ(doc().CurAction, 1);
}

TEST_F(ActionList, EditsChangeTheDocumentAtOnceAndTheEntryOnlyAfterUpdate)
{
    openTab(3);
    QTest::keyClicks(line("txtCut"), "PARKER_1.CUT");
    EXPECT_EQ(doc().Actions[0].Cut, "PARKER_1.CUT");
    // The entry is expected to lag behind the document here, as typing does not rebuild the list.
    EXPECT_EQ(entries(), QStringList{"Dialogue (, )"});
    click("cmdUpdate");
    EXPECT_EQ(entries(), QStringList{"Dialogue (PARKER_1.CUT, )"});
}

TEST_F(ActionList, MissionTextBoxesStoreAtEveryChange)
{
    QLineEdit* terrain = line("txtTerrain");
    terrain->setFocus();
    // A single key first, to show that the text is stored at each change and not only when the box
    // loses the focus.
    QTest::keyClick(terrain, Qt::Key_D);
    EXPECT_EQ(doc().TerrainText, "d");
    QTest::keyClicks(terrain, "esert");
    EXPECT_EQ(doc().TerrainText, "desert");

    QPlainTextEdit* description = lines("txtDescription");
    description->setFocus();
    QTest::keyClicks(description, "Dunes");
    QTest::keyClick(description, Qt::Key_Return);
    // The document keeps line breaks as CR and LF, though the edit box itself holds a single
    // character for them. One Backspace therefore has to take both away again.
    EXPECT_EQ(doc().DescriptionText, "Dunes\r\n");
    QTest::keyClick(description, Qt::Key_Backspace);
    EXPECT_EQ(doc().DescriptionText, "Dunes");

    QTabBar* bar = find<QTabWidget>("tabExtra")->tabBar();
    // The victory and defeat boxes are on pages behind the first, so each tab is brought to the
    // front before its box is typed into.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QTest::keyClicks(lines("txtVictory"), "Won");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QTest::keyClicks(lines("txtDefeat"), "Lost");
    EXPECT_EQ(doc().VictoryText, "Won");
    EXPECT_EQ(doc().DefeatText, "Lost");
    // The mission texts are no part of any entry; rebuilding leaves them as typed.
    click("cmdAdd");
    EXPECT_EQ(doc().TerrainText, "desert");
    EXPECT_EQ(lines("txtDefeat")->toPlainText(), "Lost");
}

// A mission text box is filled only when its tab is in front. Neither the empty box behind its tab
// nor the later filling may count as an edit, or the document's text would be lost or an undo step
// would appear.
TEST_F(ActionList, AMissionTextTakesANewTextWhenItsTabComesToTheFront)
{
    BriefingDocument d = documentOf({waitAction(2)});
    d.VictoryText = "Won.";
    d.DefeatText = "Lost.";
    doc() = d;
    window.ListActions();
    EXPECT_TRUE(lines("txtVictory")->toPlainText().isEmpty()) << "behind its tab";
    EXPECT_TRUE(lines("txtDefeat")->toPlainText().isEmpty()) << "behind its tab";
    // Taken after the rebuild, so that the later comparison sees only what opening the tab adds.
    const int steps = window.history()->count();

    QTabBar* bar = find<QTabWidget>("tabExtra")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QPlainTextEdit* victory = lines("txtVictory");
    EXPECT_EQ(victory->toPlainText(), "Won.");
    EXPECT_EQ(window.history()->count(), steps) << "showing a text is no step";
    // Keys go in at the cursor, so it is moved to the end first; at the start of the text they
    // would give " AgainWon.".
    victory->moveCursor(QTextCursor::End);
    QTest::keyClicks(victory, " Again");
    EXPECT_EQ(doc().VictoryText, "Won. Again");

    // Behind again, the box keeps what it shows; a new text empties it until its tab is opened.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(victory->toPlainText(), "Won. Again");
    // The document still holds the text that the box shows, so this rebuild leaves the box alone.
    window.ListActions();
    EXPECT_EQ(victory->toPlainText(), "Won. Again");
    // One undo takes back all six typed characters, so they form a single step. The box is behind
    // its tab at this point and shows the restored text only when the tab is opened again.
    find<QAction>("mnuUndo")->trigger();
    EXPECT_EQ(doc().VictoryText, "Won.");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(victory->toPlainText(), "Won.");

    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    doc().VictoryText = "Won at last.";
    window.ListActions();
    EXPECT_TRUE(victory->toPlainText().isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(victory->toPlainText(), "Won at last.");
    EXPECT_EQ(doc().VictoryText, "Won at last.") << "the text shown is stored as it was";
}

TEST_F(ActionList, NewKeepsTheMissionTexts)
{
    typeOver(line("txtTerrain"), "Snow");
    QTest::keyClicks(lines("txtDescription"), "Cold");
    // Seven more actions and a selection in the middle, so that New has both a long list and a
    // current action other than 0 to put back.
    for (int i = 0; i < 7; ++i)
        click("cmdAdd");
    selectEntry(4);
    ASSERT_EQ(doc().CurAction, 4);

    chooseMenu("&File", "New");

    EXPECT_EQ(entries(), QStringList{"Dialogue (, )"});
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(doc().LastAction, 0);
    EXPECT_FALSE(enabled("cmdDelete"));
    EXPECT_FALSE(enabled("cmdUp"));
    EXPECT_FALSE(enabled("cmdDown"));
    // New clears the actions only; the mission texts must survive both in the document and in
    // their boxes.
    EXPECT_EQ(doc().TerrainText, "Snow");
    EXPECT_EQ(doc().DescriptionText, "Cold");
    EXPECT_EQ(line("txtTerrain")->text(), "Snow");
    EXPECT_EQ(lines("txtDescription")->toPlainText(), "Cold");
}

// The menu items stay enabled even where the matching button is off, so each command must itself
// refuse to run at its limit.
TEST_F(ActionList, RefusedCommandsThroughTheMenuAndDelChangeNothing)
{
    const auto unchanged = [this](const char* what, const std::function<void()>& command) {
        SCOPED_TRACE(what);
        const auto before = doc().Actions;
        const int last = doc().LastAction, current = doc().CurAction;
        // The entries are compared as well as the document, since a command could change one and
        // leave the other as it was.
        const QStringList shown = entries();
        command();
        EXPECT_EQ(doc().Actions, before);
        EXPECT_EQ(doc().LastAction, last);
        EXPECT_EQ(doc().CurAction, current);
        EXPECT_EQ(entries(), shown);
    };
    unchanged("Edit, Delete with one action", [&] { chooseMenu("&Edit", "Delete"); });
    unchanged("Del with one action", [&] {
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Delete);
    });

    click("cmdAdd");
    unchanged("Edit, Bump Up on the first", [&] { chooseMenu("&Edit", "Bump Up"); });
    selectEntry(1);
    unchanged("Edit, Bump Down on the last", [&] { chooseMenu("&Edit", "Bump Down"); });
}

TEST_F(ActionList, DelDeletesTheActionButInATextBoxDeletesCharacters)
{
    click("cmdAdd");
    openTab(3);
    QLineEdit* cut = line("txtCut");
    QTest::keyClicks(cut, "AB");
    QTest::keyClick(cut, Qt::Key_Home);
    // Del is also the shortcut of the menu's Delete. With the focus in a text box the key must go
    // to the text: "AB" with the cursor at the start becomes "B", and both actions stay.
    QTest::keyClick(cut, Qt::Key_Delete);
    EXPECT_EQ(doc().Actions[0].Cut, "B");
    EXPECT_EQ(doc().LastAction, 1);

    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Delete);
    EXPECT_EQ(doc().LastAction, 0);
    // The action with the cut "B" was the selected one, so the entry that is left is the blank
    // one.
    EXPECT_EQ(entries(), QStringList{"Dialogue (, )"});
}

// A one-line box that shows the start of a long text, read-only, still has the focus as a text
// box: Del there deletes nothing, rather than the whole action the box belongs to.
TEST_F(ActionList, DelInABoxShowingALongTextReadOnlyDeletesNothing)
{
    // Two actions are needed here: with only one, Delete would be refused anyway and the test
    // would show nothing.
    doc().LastAction = 1;
    doc().Actions[0] = objectiveAction(std::string(2000, 'c'), 1, 2);
    window.ListActions();
    openTab(1);
    QLineEdit* caption = line("txtCaption");
    ASSERT_TRUE(caption->isReadOnly());
    caption->setFocus();
    QTest::keyClick(caption, Qt::Key_Delete);
    EXPECT_EQ(doc().LastAction, 1);
    EXPECT_EQ(doc().Actions[0].Caption, std::string(2000, 'c'));
}

TEST_F(ActionList, AddWithAFullTableRebuildsTheListUnchanged)
{
    // The index 255 means 256 actions, which fills the table. Their waits run from 0 to 255
    // seconds, so each entry differs and a shifted one would show.
    doc().LastAction = 255;
    for (int i = 0; i < 256; ++i)
        doc().Actions[i] = waitAction(static_cast<std::int16_t>(i));
    doc().CurAction = 255;
    window.ListActions();
    openTab(5);
    typeOver(line("txtTimer"), "7");  // shown after the rebuild only
    // Add is refused but still rebuilds the list, which is how the last entry changes from 255
    // seconds to the 7 typed above.
    chooseMenu("&Edit", "Add");
    EXPECT_EQ(doc().LastAction, 255);
    ASSERT_EQ(list()->count(), 256);
    EXPECT_EQ(list()->item(255)->text(), "Wait (7 seconds)");
    EXPECT_EQ(list()->currentRow(), 255);
}

TEST_F(ActionList, MenusCarryTheirCaptionsAndShortcuts)
{
    struct Item {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
    };
    // An empty shortcut is checked too: such an item must have none, so a shortcut given to it
    // later fails here until the table is changed.
    const Item items[] = {
        {"mnuNew", "New", {}},
        {"mnuOpen", "Open", {}},
        {"mnuSave", "Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"mnuImport", "Import Map", {}},
        {"mnuBrfOnly", "Briefing", {}},
        {"mnuTEMOnly", "Description", {}},
        {"mnuDSCOnly", "Diary", {}},
        {"mnuCompileAll", "All", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"mnuExit", "Exit", {}},
        {"mnuAdd", "Add", {}},
        {"mnuDelete", "Delete", QKeySequence(Qt::Key_Delete)},
        {"mnuUp", "Bump Up", {}},
        {"mnuDown", "Bump Down", {}},
        {"mnuFind", "Find...", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"mnuFindNext", "Find Next", QKeySequence(Qt::Key_F3)},
        {"mnuFindPrevious", "Find Previous", QKeySequence(Qt::SHIFT | Qt::Key_F3)},
        {"mnuReplace", "Replace...", QKeySequence(Qt::CTRL | Qt::Key_H)},
        {"mnuCheck", "Check", QKeySequence(Qt::Key_F7)},
        {"mnuPreview", "Preview", QKeySequence(Qt::Key_F5)},
        {"mnuPreviewMission", "Preview Mission...", {}},
        {"mnuRecordingScript", "Export Recording Script...", {}},
        {"mnuNameSounds", "Name Sounds...", {}},
        {"mnuScratchVoices", "Make Scratch Voices", {}},
        {"mnuAbout", "&About", {}},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.name);
        auto* action = find<QAction>(item.name);
        EXPECT_EQ(action->text(), item.caption);
        EXPECT_EQ(action->shortcut(), item.shortcut);
        EXPECT_TRUE(action->isEnabled());
    }

    // Separators are listed as "-", so the comparison also fixes where the groups of a menu begin
    // and end. A submenu appears by its caption alone, and the items of Compile are compared on
    // their own.
    const auto captions = [](const QList<QAction*>& actions) {
        QStringList c;
        for (QAction* a : actions)
            c << (a->isSeparator() ? QString("-") : a->text());
        return c;
    };
    EXPECT_EQ(captions(window.menuBar()->actions()), (QStringList{"&File", "&Edit", "&Briefing", "&About"}));
    EXPECT_EQ(captions(find<QMenu>("mnuFile")->actions()),
              (QStringList{"New", "Open", "Open Recent", "Save", "-", "Import Map", "Compile",
                           "Export Recording Script...", "-", "Exit"}));
    EXPECT_EQ(captions(find<QMenu>("mnuCompile")->actions()),
              (QStringList{"Briefing", "Description", "Diary", "All"}));
    EXPECT_EQ(captions(find<QMenu>("mnuEdit")->actions()),
              (QStringList{"Undo", "Redo", "-", "Add", "Delete", "-", "Bump Up", "Bump Down", "-", "Find...",
                           "Find Next", "Find Previous", "Replace..."}));
    EXPECT_EQ(captions(find<QMenu>("mnuBriefing")->actions()),
              (QStringList{"Check", "Preview", "Preview Mission...", "-", "Name Sounds...",
                           "Make Scratch Voices", "-", "Language", "Update Translations", "New Translation..."}));
}

TEST_F(ActionList, ShortcutsReachTheirItemsAlsoInTheSubmenu)
{
    QSignalSpy save(find<QAction>("mnuSave"), &QAction::triggered);
    QSignalSpy compileAll(find<QAction>("mnuCompileAll"), &QAction::triggered);
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_S, Qt::ControlModifier);
    // This item is in the Compile submenu, which is never opened here, so its shortcut has to work
    // without the menu having been shown.
    QTest::keyClick(list(), Qt::Key_D, Qt::ControlModifier);
    // Exactly one: none would mean that the key did not arrive or that two items claim it, and two
    // that it ran the command twice.
    EXPECT_EQ(save.count(), 1);
    EXPECT_EQ(compileAll.count(), 1);
}

TEST_F(ActionList, ExitClosesTheWindow)
{
    // Nothing has been edited in this window, so there are no changes that could hold up the
    // closing.
    chooseMenu("&File", "Exit");
    EXPECT_FALSE(window.isVisible());
}
