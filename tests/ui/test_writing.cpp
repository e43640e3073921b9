// The writing aids on the real window: misspelt words underlined in the multi-line and one-line
// boxes, the context menu's suggestion taken as one step and undone, the word lists it writes;
// find and replace over the briefing from the bar, its moves, Replace All as one step, and a
// replacement the code page cannot hold refused.
#include <QCheckBox>
#include <QFile>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoStack>

#include "support/eventually.h"
#include "support/casename.h"
#include "support/filechooser.h"
#include "support/toolwindow.h"
#include "ui/boxspelling.h"
#include "ui/briefingsession.h"
#include "ui/findbar.h"

using namespace veltrin;
using namespace veltrin::testing;

namespace veltrin {
// A range as a failed comparison shows it: [from, to).
void PrintTo(const BoxRange& r, std::ostream* os) { *os << '[' << r.from << ", " << r.to << ')'; }
}  // namespace veltrin

namespace {

// A briefing with "Fort Ash" in a dialogue, an objective's caption and text, behind other
// actions, and in the mission texts.
BriefingDocument fortAsh()
{
    // Read in the order the search walks it, "Fort Ash" stands in six places: the first dialogue's
    // text, the objective's caption and then its text, the last dialogue's text, the description
    // and the victory text. The counts "1 of 6" to "6 of 6" in the tests rest on this, so a change
    // here changes them too. The cut and sound names carry an underscore and do not match the
    // spaced pattern.
    BriefingDocument d = documentOf({
        dialogueAction("PARKER_1.CUT", "We hold Fort Ash until dawn."),
        waitAction(3),
        objectiveAction("Relieve Fort Ash", 40, 40, ColorRed, "Break through to Fort Ash."),
        dialogueAction("FORT_ASH.CUT", "Fort Ash calling.", 1, "fort_ash.wav"),
    });
    d.TerrainText = "Hills";
    // The document keeps its line ends as CR LF, while the box shows a single newline; the tests
    // compare each in its own form.
    d.DescriptionText = "Two roads\r\nmeet at Fort Ash.";
    d.VictoryText = "Fort Ash stands.";
    d.DefeatText = "Lost.";
    return d;
}

// The fixture shared by the plain tests and, through Underlines and Find, by the parameterized
// ones. Its helpers reach the controls by object name, so a renamed control breaks them when the
// test runs, not when it is built.
class Writing : public ChooserTest {
protected:
    // Puts a briefing straight into the window's document, past the chooser and the undo history:
    // a test that loads and then only searches still finds the history empty.
    void load(const BriefingDocument& d, int selected = 0)
    {
        doc() = d;
        // Set after the copy, which would overwrite it, and before ListActions, so that the list
        // is filled with the wanted action already current.
        doc().CurAction = static_cast<std::uint8_t>(selected);
        window.ListActions();
    }

    BoxSpelling& spelling() { return *window.spelling(); }
    // Asks the speller for its ranges rather than reading pixels. Ranges count characters of the
    // box's own text, the end excluded.
    std::vector<BoxRange> underlined(const char* box) { return spelling().misspelt(find<QWidget>(box)); }

    // The place of a character of a box in the box's coordinates (a multi-line box's viewport's).
    QPoint placeOf(QWidget* box, int character)
    {
        // A cursor of its own on the document gives the rectangle, so the box's cursor and
        // selection stay where they are.
        if (auto* lines = qobject_cast<QPlainTextEdit*>(box)) {
            QTextCursor c(lines->document());
            c.setPosition(character);
            // The rectangle is the caret's, which stands before the character; two pixels to the
            // right bring the point onto the character itself.
            return lines->cursorRect(c).center() + QPoint(2, 0);
        }
        auto* line = qobject_cast<QLineEdit*>(box);
        // A one-line box is asked for its caret's rectangle through the input method query, so the
        // caret has to be moved to the character first. Unlike the multi-line case, this leaves
        // the box's cursor moved.
        line->setCursorPosition(character);
        return line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center() + QPoint(2, 0);
    }

    // The context menu of a box at a character, as a right click opens it.
    QMenu* contextMenuAt(QWidget* box, int character)
    {
        const QPoint at = placeOf(box, character);
        QWidget* receiver = box;
        // A multi-line box takes its mouse and menu events at the viewport, and placeOf gives
        // viewport coordinates for it; sent to the box itself, the point would be off by the
        // frame.
        if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
            receiver = lines->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, receiver->mapToGlobal(at));
        // sendEvent returns once the event is handled, so the menu must be shown without blocking
        // for it to be picked up on the next line. The result is null when no menu is open; the
        // caller closes the menu.
        QApplication::sendEvent(receiver, &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    static QStringList spellingItems(QMenu* menu)
    {
        // Picks the items by the prefix of their object names, which leaves out the box's own
        // items such as Select All, and keeps the menu's order.
        QStringList items;
        for (QAction* a : menu->actions())
            if (a->objectName().startsWith("spelling"))
                items << a->text();
        return items;
    }

    static QAction* item(QMenu* menu, const QString& text)
    {
        // The text must match exactly, and the result is null when no item has it.
        for (QAction* a : menu->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    // The find bar, opened with Ctrl+F (or Ctrl+H) from the list.
    FindBar* openBar(bool replacing = false)
    {
        // Shortcuts reach the active window, which a chooser may have been.
        window.activateWindow();
        // An EXPECT, as gtest's ASSERT macros return without a value and so cannot stand in a
        // function that returns one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // Starts from the list, outside the text boxes, so that the key has to work as a shortcut
        // of the window.
        list()->setFocus();
        QTest::keyClick(list(), replacing ? Qt::Key_H : Qt::Key_F, Qt::ControlModifier);
        return window.findBar();
    }
    QString count() { return find<QLabel>("lblMatches")->text(); }
    // This is the raw text of the item, so an ampersand meant to be seen appears doubled in it.
    QString undoText() { return find<QAction>("mnuUndo")->text(); }
};

// One box to spell: the action that fills it, the tab to bring forward and the ranges expected. An
// empty list of ranges means that nothing is to be marked.
struct UnderlineCase {
    std::string what;
    BriefingAction action;
    const char* box;
    int tab;  // -1: a mission text
    std::vector<BoxRange> ranges;
};

class Underlines : public Writing, public ::testing::WithParamInterface<UnderlineCase> {};

TEST_P(Underlines, MarkTheMisspeltWordsOfTheBoxAfterAPause)
{
    const UnderlineCase& c = GetParam();
    BriefingDocument d = documentOf({c.action});
    d.TerrainText = "Rivr valey";
    // In the box the line end counts as one character: nine for "Two roads", one for the newline
    // and twelve for "meet at the " put "brigde" at 22 to 28. Counted as CR LF it would start at
    // 23.
    d.DescriptionText = "Two roads\r\nmeet at the brigde.";
    d.VictoryText = d.DefeatText = "Won.";
    load(d);
    // The mission texts lie outside the action's tabs, so their cases leave the tabs as they are.
    if (c.tab >= 0)
        openTab(c.tab);
    ASSERT_EVENTUALLY_EQ(underlined(c.box), c.ranges, 5000);
}

// The ranges are counted by hand: in "We mvoe at frist light." the typos run from 3 to 7 and from
// 11 to 16; in "Rivr valey" from 0 to 4 and from 5 to 10. A changed text needs its ranges counted
// again.
INSTANTIATE_TEST_SUITE_P(
    Boxes, Underlines,
    ::testing::Values(
        UnderlineCase{"a dialogue with two typos", dialogueAction("PARKER_1.CUT", "We mvoe at frist light."), "txtText", 2,
                      {{3, 7}, {11, 16}}},
        UnderlineCase{"a clean dialogue", dialogueAction("PARKER_1.CUT", "We move at first light."), "txtText", 2, {}},
        UnderlineCase{"an objective's caption", objectiveAction("Secure the brigde", 5, 5), "txtCaption", 1, {{11, 17}}},
        UnderlineCase{"names are not spelt", dialogueAction("PARKR_1.CUT", "Go."), "txtCut", 3, {}},
        UnderlineCase{"the terrain's one-line box", waitAction(2), "txtTerrain", -1, {{0, 4}, {5, 10}}},
        UnderlineCase{"a multi-line mission text", waitAction(2), "txtDescription", -1, {{22, 28}}}),
    [](const auto& info) { return caseName(info.param.what); });

TEST_F(Writing, AWordScrolledIntoViewIsMarkedInItsParagraph)
{
    // Only the words in view are marked; the pass reads the box a paragraph at a time, so a
    // typo far below is placed by its own paragraph's start: when the pass first finds it, and
    // when it comes back into view with its verdict known.
    BriefingDocument d = documentOf({waitAction(2)});
    std::string text;
    // Both sentences have the same length, so the typo's line does not shift the ones after it and
    // the place can be worked out below.
    for (int i = 0; i < 300; ++i)
        text += i == 250 ? "The brigde holds.\r\n" : "The bridge holds.\r\n";
    d.DescriptionText = text + "End.";
    load(d);
    QPlainTextEdit* box = lines("txtDescription");
    // Scrolls by moving the text cursor, as the box then brings the cursor's line into view.
    const auto scrollTo = [box](int place) {
        QTextCursor cursor(box->document());
        cursor.setPosition(place);
        box->setTextCursor(cursor);
        box->ensureCursorVisible();
    };
    // Each line is 17 characters and a newline, 18 in the box, and "The " is 4 more: 250 * 18 + 4
    // = 4504, so the typo is 4504 to 4510.
    const int at = 250 * 18 + 4;
    const std::vector<BoxRange> typo{{at, at + 6}};
    scrollTo(at);
    ASSERT_EVENTUALLY_EQ(underlined("txtDescription"), typo, 5000);
    scrollTo(0);
    ASSERT_EVENTUALLY_EQ(underlined("txtDescription"), std::vector<BoxRange>{}, 5000);
    scrollTo(at);
    // Compared once, without the wait used for the two before it: a second pass after a pause
    // would come too late here.
    EXPECT_EQ(underlined("txtDescription"), typo) << "a known verdict is shown at once";
}

TEST_F(Writing, ASuggestionIsOneStepThatUndoes)
{
    load(documentOf({dialogueAction("PARKER_1.CUT", "We mvoe at first light.")}));
    openTab(2);
    QPlainTextEdit* box = lines("txtText");
    ASSERT_EVENTUALLY_EQ(underlined("txtText"), (std::vector<BoxRange>{{3, 7}}), 5000);
    // Typing before it, so that the suggestion comes after a step of typing.
    box->setFocus();
    // Typing at the end leaves the range 3 to 7 of the misspelt word as it was.
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, " Go");
    // Counted after the typing, so that the check for one more step also shows that the correction
    // was not merged into it.
    const int steps = window.history()->count();

    // Character 5 lies inside the marked range 3 to 7; the suggestions belong to the word under
    // the pointer.
    QMenu* menu = contextMenuAt(box, 5);
    ASSERT_NE(menu, nullptr);
    const QStringList items = spellingItems(menu);
    EXPECT_TRUE(items.contains("move")) << items.join(", ").toStdString();
    // Five suggestions at the most, and the two fixed items that close the group. How many
    // suggestions there are is left open, since that depends on the dictionary.
    EXPECT_LE(items.size(), 5 + 2);
    EXPECT_EQ(items.mid(items.size() - 2), QStringList({"Add to Dictionary", "Ignore All"}));
    EXPECT_NE(menu->findChild<QAction*>("select-all"), nullptr) << "the box's own items stay";
    // Triggering an item from code does not close its menu as a click would, so the test closes
    // it; left open, it would still be the active popup.
    item(menu, "move")->trigger();
    menu->close();

    EXPECT_EQ(doc().Actions[0].Text, "We move at first light. Go");
    EXPECT_EQ(window.history()->count(), steps + 1);
    EXPECT_EQ(undoText(), "Undo Correct Spelling");
    ASSERT_EVENTUALLY_EQ(underlined("txtText"), std::vector<BoxRange>{}, 5000);

    // The steps come back in reverse: this undo restores "mvoe" and keeps the typed " Go", the
    // next one takes " Go" away.
    find<QAction>("mnuUndo")->trigger();
    EXPECT_EQ(doc().Actions[0].Text, "We mvoe at first light. Go");
    EXPECT_EQ(box->toPlainText(), "We mvoe at first light. Go");
    find<QAction>("mnuUndo")->trigger();
    EXPECT_EQ(doc().Actions[0].Text, "We mvoe at first light.") << "the typing is a step of its own";
}

TEST_F(Writing, ASuggestionInAOneLineBoxIsOneStepToo)
{
    load(documentOf({objectiveAction("Secure the brigde", 5, 5)}));
    openTab(1);
    QLineEdit* box = line("txtCaption");
    ASSERT_EVENTUALLY_EQ(underlined("txtCaption"), (std::vector<BoxRange>{{11, 17}}), 5000);
    // Character 13 is inside "brigde", which runs from 11 to 17 behind "Secure the ".
    QMenu* menu = contextMenuAt(box, 13);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(item(menu, "bridge"), nullptr) << spellingItems(menu).join(", ").toStdString();
    item(menu, "bridge")->trigger();
    menu->close();
    EXPECT_EQ(doc().Actions[0].Caption, "Secure the bridge");
    EXPECT_EQ(undoText(), "Undo Correct Spelling");
    find<QAction>("mnuUndo")->trigger();
    EXPECT_EQ(doc().Actions[0].Caption, "Secure the brigde");
}

TEST_F(Writing, AddToDictionaryIsOffWhileTheBriefingHasNoFile)
{
    load(documentOf({dialogueAction("PARKER_1.CUT", "Greywater and Ashfordby.")}));
    openTab(2);
    // Neither name is in the dictionary: "Greywater" is 0 to 9, " and " takes five characters, and
    // "Ashfordby" is 14 to 23.
    ASSERT_EVENTUALLY_EQ(underlined("txtText"), (std::vector<BoxRange>{{0, 9}, {14, 23}}), 5000);
    QMenu* menu = contextMenuAt(lines("txtText"), 2);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(item(menu, "Add to Dictionary")->isEnabled());
    // Ignore All writes to the user's own list, which does not depend on where the briefing is
    // saved.
    EXPECT_TRUE(item(menu, "Ignore All")->isEnabled());
    menu->close();
}

TEST_F(Writing, AddToDictionaryWritesTheProjectsListAndIgnoreAllTheUsers)
{
    load(documentOf({dialogueAction("PARKER_1.CUT", "Greywater and Ashfordby.")}));
    // Saved as Mission.brf, its list is Mission.dic beside it.
    saveAs("Mission.brf");
    ASSERT_TRUE(folder.exists("Mission.brf"));
    openTab(2);
    QPlainTextEdit* box = lines("txtText");
    ASSERT_EVENTUALLY_EQ(underlined("txtText"), (std::vector<BoxRange>{{0, 9}, {14, 23}}), 5000);

    QMenu* menu = contextMenuAt(box, 2);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(item(menu, "Add to Dictionary")->isEnabled());
    item(menu, "Add to Dictionary")->trigger();
    menu->close();
    // The list is plain text with one word and a newline per line, and it is already written when
    // the trigger returns.
    EXPECT_EQ(folder.read("Mission.dic"), "Greywater\n");
    ASSERT_EVENTUALLY_EQ(underlined("txtText"), (std::vector<BoxRange>{{14, 23}}), 5000);

    // Character 16 falls in "Ashfordby", 14 to 23, the one word still marked.
    menu = contextMenuAt(box, 16);
    ASSERT_NE(menu, nullptr);
    item(menu, "Ignore All")->trigger();
    menu->close();
    ASSERT_EVENTUALLY_EQ(underlined("txtText"), std::vector<BoxRange>{}, 5000);
    EXPECT_EQ(TempFolder::readPath(qEnvironmentVariable("XDG_CONFIG_HOME").toStdString() +
                                   "/veltrin-briefing-editor/words.dic"),
              "Ashfordby\n");
    EXPECT_EQ(folder.read("Mission.dic"), "Greywater\n") << "the user's word is not the team's";
    // Taking a word as meant changes the word lists, not the briefing.
    EXPECT_EQ(doc().Actions[0].Text, "Greywater and Ashfordby.");
}

// One search from the same briefing and the same selected action. When the count is empty, the
// fields after it are not looked at, so such cases fill them with zeros and empty strings.
struct FindCase {
    std::string what;
    std::function<void(QCheckBox* matchCase, QCheckBox* wholeWords, QCheckBox* names)> options;
    QString pattern;
    QString count;  // empty: no match
    // The first match shown: its action (-1: a mission text), the front tab, the box and the
    // selected characters.
    int action;
    const char* tabs;
    int tab;
    const char* box;
    QString selected;
};

class Find : public Writing, public ::testing::WithParamInterface<FindCase> {};

TEST_P(Find, ShowsTheFirstMatchFromTheSelectedActionAndItsCount)
{
    const FindCase& c = GetParam();
    // Action 1 is the wait, which has no text of its own, so the first match has to be found
    // further on.
    load(fortAsh(), 1);
    FindBar* bar = openBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(find<QToolBar>("tbFind")->isVisible());
    // The options are set before the typing, so the search runs with them from the first letter
    // on.
    c.options(find<QCheckBox>("chkMatchCase"), find<QCheckBox>("chkWholeWords"), find<QCheckBox>("chkNames"));
    QTest::keyClicks(line("txtFind"), c.pattern);
    EXPECT_TRUE(line("txtFind")->hasFocus()) << "typing goes on in the bar";
    // The label says "No matches" instead of a count, and with nothing shown there is no place to
    // check.
    if (c.count.isEmpty()) {
        EXPECT_EQ(count(), "No matches");
        return;
    }
    EXPECT_EQ(count(), c.count);
    // A match in a mission text belongs to no action, so the selected one is not compared.
    if (c.action >= 0) {
        EXPECT_EQ(doc().CurAction, c.action);
    }
    EXPECT_EQ(find<QTabWidget>(c.tabs)->currentIndex(), c.tab);
    QWidget* box = find<QWidget>(c.box);
    if (auto* l = qobject_cast<QLineEdit*>(box))
        EXPECT_EQ(l->selectedText(), c.selected);
    else
        EXPECT_EQ(qobject_cast<QPlainTextEdit*>(box)->textCursor().selectedText(), c.selected);
}

const auto NoOptions = [](QCheckBox*, QCheckBox*, QCheckBox*) {};

// "fort_ash" is found twice, in the cut and the sound of action 3, and the selection shows the
// document's capitals, not the pattern's. "Fort As" ends inside "Ash", so it is no whole word;
// lower-case "fort ash" stands nowhere in the briefing as such.
INSTANTIATE_TEST_SUITE_P(
    Patterns, Find,
    ::testing::Values(
        // From the wait (action 1), the next match is the objective's caption, on its tab.
        FindCase{"from the selected action on", NoOptions, "fort ash", "2 of 6", 2, "tabAction", 1, "txtCaption", "Fort Ash"},
        FindCase{"match case", [](QCheckBox* m, QCheckBox*, QCheckBox*) { m->setChecked(true); }, "fort ash", "",
                 0, "", 0, "", ""},
        FindCase{"names with the option", [](QCheckBox*, QCheckBox*, QCheckBox* n) { n->setChecked(true); },
                 "fort_ash", "1 of 2", 3, "tabAction", 3, "txtCut", "FORT_ASH"},
        FindCase{"whole words", [](QCheckBox*, QCheckBox* w, QCheckBox*) { w->setChecked(true); }, "Fort As", "",
                 0, "", 0, "", ""},
        FindCase{"only in a mission text on a tab behind", NoOptions, "stands", "1 of 1", -1, "tabExtra", 1,
                 "txtVictory", "stands"}),
    [](const auto& info) { return caseName(info.param.what); });

TEST_F(Writing, FindNextAndPreviousGoRoundTheBriefing)
{
    load(fortAsh(), 0);
    openBar();
    QTest::keyClicks(line("txtFind"), "Fort Ash");
    EXPECT_EQ(count(), "1 of 6");
    EXPECT_EQ(doc().CurAction, 0);
    // "We hold " is eight characters long.
    EXPECT_EQ(lines("txtText")->textCursor().selectionStart(), 8);

    // F3 from anywhere in the window.
    const std::vector<std::pair<QString, int>> forward = {
        {"2 of 6", 2}, {"3 of 6", 2}, {"4 of 6", 3}, {"5 of 6", -1}, {"6 of 6", -1}, {"1 of 6", 0}};
    // The caption of action 2 comes before its text, so two steps stay on that action. The fifth
    // and sixth matches are in the mission texts, and the last step wraps to the first match.
    for (const auto& [shown, action] : forward) {
        QTest::keyClick(list(), Qt::Key_F3);
        EXPECT_EQ(count(), shown);
        if (action >= 0) {
            EXPECT_EQ(doc().CurAction, action) << shown.toStdString();
        }
    }
    // Going back from the first match wraps the other way, to the victory text on the second tab
    // of the mission texts.
    QTest::keyClick(list(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(count(), "6 of 6");
    EXPECT_EQ(find<QTabWidget>("tabExtra")->currentIndex(), 1);
    EXPECT_EQ(lines("txtVictory")->textCursor().selectedText(), "Fort Ash");
    // Enter in the find box is Find Next.
    QTest::keyClick(line("txtFind"), Qt::Key_Return);
    EXPECT_EQ(count(), "1 of 6");
    QTest::keyClick(line("txtFind"), Qt::Key_Escape);
    EXPECT_FALSE(find<QToolBar>("tbFind")->isVisible());
    BriefingDocument unchanged = fortAsh();
    // Going from match to match selects actions, so the selection is evened out before the
    // comparison; the rest must be equal.
    unchanged.CurAction = doc().CurAction;
    EXPECT_TRUE(doc() == unchanged) << "finding changes nothing";
    EXPECT_EQ(window.history()->count(), 0);
}

TEST_F(Writing, ReplaceAllIsOneStepNamedAfterWhatItReplaced)
{
    load(fortAsh(), 1);
    const BriefingDocument before = doc();
    openBar(true);
    QTest::keyClicks(line("txtFind"), "Fort Ash");
    QTest::keyClicks(line("txtReplace"), "Ashford");
    const int steps = window.history()->count();
    QTest::mouseClick(find<QPushButton>("cmdReplaceAll"), Qt::LeftButton);

    EXPECT_EQ(count(), "6 replaced");
    EXPECT_EQ(window.history()->count(), steps + 1);
    EXPECT_EQ(undoText(), "Undo Replace 'Fort Ash' (6)");
    EXPECT_EQ(doc().Actions[0].Text, "We hold Ashford until dawn.");
    EXPECT_EQ(doc().Actions[2].Caption, "Relieve Ashford");
    EXPECT_EQ(doc().Actions[2].Text, "Break through to Ashford.");
    // The cut's name stays, as names are searched only with their option on, and its underscore
    // would not match the pattern anyway.
    EXPECT_EQ(doc().Actions[3].Cut, "FORT_ASH.CUT");
    // The replacement leaves the CR LF of the line before it untouched.
    EXPECT_EQ(doc().DescriptionText, "Two roads\r\nmeet at Ashford.");
    EXPECT_EQ(doc().VictoryText, "Ashford stands.");
    EXPECT_EQ(lines("txtDescription")->toPlainText(), "Two roads\nmeet at Ashford.") << "the boxes show it";
    EXPECT_TRUE(entries().contains("Objective (Relieve Ashford, 40, 40)"));

    find<QAction>("mnuUndo")->trigger();
    // One undo must bring back the changes in the actions and in the mission texts together. The
    // parts are compared one by one, which leaves the selected action out.
    EXPECT_TRUE(doc().Actions == before.Actions);
    EXPECT_EQ(doc().DescriptionText, before.DescriptionText);
    EXPECT_EQ(doc().VictoryText, before.VictoryText);
    EXPECT_FALSE(window.session().isModified()) << "back at the state it was opened in";
    find<QAction>("mnuRedo")->trigger();
    EXPECT_EQ(doc().VictoryText, "Ashford stands.");
    EXPECT_EQ(doc().Actions[2].Caption, "Relieve Ashford");
}

// The Edit menu names the step with the pattern as typed: an ampersand in it is shown (doubled
// in the item's text), not taken for the key of the letter behind it.
TEST_F(Writing, AnAmpersandInThePatternIsShownInTheEditMenu)
{
    BriefingDocument d = documentOf({dialogueAction("PARKER_1.CUT", "Ask R&D for the charges.")});
    load(d, 0);
    openBar(true);
    QTest::keyClicks(line("txtFind"), "R&D");
    QTest::keyClicks(line("txtReplace"), "the sappers");
    QTest::mouseClick(find<QPushButton>("cmdReplaceAll"), Qt::LeftButton);
    EXPECT_EQ(doc().Actions[0].Text, "Ask the sappers for the charges.");
    EXPECT_EQ(undoText(), "Undo Replace 'R&&D' (1)");
    // The Redo item takes over the step's name, so it needs the doubled ampersand as well.
    find<QAction>("mnuUndo")->trigger();
    EXPECT_EQ(find<QAction>("mnuRedo")->text(), "Redo Replace 'R&&D' (1)");
}

TEST_F(Writing, ReplaceChangesTheMatchShownAndGoesOn)
{
    load(fortAsh(), 0);
    openBar(true);
    QTest::keyClicks(line("txtFind"), "Fort Ash");
    QTest::keyClicks(line("txtReplace"), "\"Fort\" Ash");
    EXPECT_EQ(count(), "1 of 6");
    QTest::mouseClick(find<QPushButton>("cmdReplace"), Qt::LeftButton);
    // The typed quotes become the Windows-1252 bytes 0x93 and 0x94. The literal is split before
    // "Fort" because F is a hexadecimal digit and would be read as part of the escape.
    EXPECT_EQ(doc().Actions[0].Text, "We hold \x93" "Fort\x94 Ash until dawn.") << "straight quotes as typed";
    EXPECT_EQ(undoText(), "Undo Replace 'Fort Ash'");
    // The replaced text has a closing quote between "Fort" and "Ash", so it no longer matches:
    // five are left, and the caption of action 2 is now the first of them.
    EXPECT_EQ(count(), "1 of 5") << "the next one shown";
    EXPECT_EQ(doc().CurAction, 2);
    QTest::mouseClick(find<QPushButton>("cmdReplace"), Qt::LeftButton);
    EXPECT_EQ(doc().Actions[2].Caption, "Relieve \x93" "Fort\x94 Ash");
    // Each Replace is a step of its own: this undo restores the caption and leaves the first
    // replacement in place.
    find<QAction>("mnuUndo")->trigger();
    EXPECT_EQ(doc().Actions[2].Caption, "Relieve Fort Ash");
    EXPECT_EQ(doc().Actions[0].Text, "We hold \x93" "Fort\x94 Ash until dawn.");
}

TEST_F(Writing, AStraightQuoteInThePatternFindsTheQuoteTypingMadeOfIt)
{
    // The boxes keep a typed straight quote as a typographic one; typed the same way in the find
    // box, it finds them.
    BriefingDocument d = fortAsh();
    // No split is needed in this literal, as neither H, G, a space nor a full stop can continue a
    // hexadecimal escape.
    d.Actions[0].Text = "He said \x93Hold Fort Ash\x94 and \x93Go\x94.";
    load(d, 0);
    openBar(true);
    QTest::keyClicks(line("txtFind"), "\"Hold Fort Ash\"");
    EXPECT_EQ(count(), "1 of 1");
    // The box holds Unicode, so the bytes 0x93 and 0x94 of the document appear in it as U+201C and
    // U+201D.
    EXPECT_EQ(lines("txtText")->textCursor().selectedText(), QString::fromUtf8("\u201cHold Fort Ash\u201d"));
    QTest::keyClicks(line("txtReplace"), "\"Hold\"");
    QTest::mouseClick(find<QPushButton>("cmdReplaceAll"), Qt::LeftButton);
    EXPECT_EQ(count(), "1 replaced");
    // The quotes around "Go" are not part of the match and stay as they were.
    EXPECT_EQ(doc().Actions[0].Text, "He said \x93Hold\x94 and \x93Go\x94.");
    line("txtFind")->clear();
    QTest::keyClicks(line("txtFind"), "Go\"");
    EXPECT_EQ(count(), "1 of 1") << "a quote after a letter closes";
}

TEST_F(Writing, AReplacementTheCodePageCannotHoldIsRefused)
{
    load(fortAsh(), 0);
    const BriefingDocument before = doc();
    openBar(true);
    QTest::keyClicks(line("txtFind"), "Fort Ash");
    // Of these letters Windows-1252 has the "ó" but not the "Ł" or the "ź"; the message names the
    // first one it lacks.
    typeText(line("txtReplace"), QString::fromUtf8("Łódź"));
    const int steps = window.history()->count();
    QTest::mouseClick(find<QPushButton>("cmdReplaceAll"), Qt::LeftButton);
    ASSERT_EQ(platform.texts(),
              std::vector<std::string>{"The character U+0141 is not in the briefing's code page, Windows-1252, so "
                                       "the game cannot show it. The replacement is not made."});
    EXPECT_TRUE(doc() == before);
    EXPECT_EQ(window.history()->count(), steps);
    QTest::mouseClick(find<QPushButton>("cmdReplace"), Qt::LeftButton);
    // Replace refuses with a box of its own, which makes two; the document and its selection are
    // still those of the start.
    EXPECT_EQ(platform.texts().size(), 2u);
    EXPECT_TRUE(doc() == before);
}

// The sample as a user opens it: Replace All of its river's name, then Undo.
TEST_F(Writing, ReplaceAllOnTheSampleAndItsUndo)
{
    // Works on a copy in the test's folder, so the sample itself is not written to.
    folder.write("Sample.brf", TempFolder::readPath(VELTRIN_SAMPLES_DIR "/Sample.brf"));
    openFile("Sample.brf");
    // LastAction is an index counted from 0, so the sample has ten actions.
    ASSERT_EQ(doc().LastAction, 9);
    const BriefingDocument opened = doc();
    // The menu's item, as the chooser may still be closing: the keys are the other tests'.
    find<QAction>("mnuReplace")->trigger();
    ASSERT_NE(window.findBar(), nullptr);
    QTest::keyClicks(line("txtFind"), "Greywater");
    // The four are one each in the texts of actions 0 and 2, the description and the victory text,
    // as the checks after the replacement show.
    EXPECT_EQ(count(), "1 of 4");
    QTest::keyClicks(line("txtReplace"), "Ashwater");
    QTest::mouseClick(find<QPushButton>("cmdReplaceAll"), Qt::LeftButton);
    EXPECT_EQ(count(), "4 replaced");
    EXPECT_EQ(undoText(), "Undo Replace 'Greywater' (4)");
    EXPECT_EQ(doc().Actions[0].Text, "Captain, the enemy has pulled back across the Ashwater. We move at first light.");
    EXPECT_EQ(doc().Actions[2].Text,
              "Take the stone bridge over the Ashwater and hold it until the column has crossed.");
    EXPECT_TRUE(doc().DescriptionText.starts_with("The Ashwater runs"));
    EXPECT_TRUE(doc().VictoryText.find("crossed the Ashwater") != std::string::npos);
    EXPECT_TRUE(window.session().isModified());

    find<QAction>("mnuUndo")->trigger();
    BriefingDocument expected = opened;
    // Undo may leave another action selected than the one at opening, so the selection is taken
    // over before the comparison.
    expected.CurAction = doc().CurAction;
    EXPECT_TRUE(doc() == expected) << "every byte as it was opened";
    EXPECT_FALSE(window.session().isModified());
    EXPECT_EQ(find<QAction>("mnuRedo")->text(), "Redo Replace 'Greywater' (4)");
}

// The check window spells too, from when the dictionary is there.
TEST_F(Writing, TheCheckWindowListsTheMisspeltWords)
{
    load(documentOf({dialogueAction("PARKER_1.CUT", "We mvoe at first light.")}));
    QTest::keyClick(&window, Qt::Key_F7);
    auto* check = openToolWindow("frmCheck");
    ASSERT_NE(check, nullptr);
    auto* findings = controlIn<QTreeWidget>("frmCheck", "lstFindings");
    // Looks through all cells for the word in its quotes, so the test does not depend on which
    // column holds the message or how the rows are ordered.
    const auto listsTypo = [&] {
        for (int i = 0; i < findings->topLevelItemCount(); ++i)
            for (int column = 0; column < findings->columnCount(); ++column)
                if (findings->topLevelItem(i)->text(column).contains("\"mvoe\""))
                    return true;
        return false;
    };
    // The rows are looked up again until the time is over, as the window may open before the
    // dictionary is loaded.
    ASSERT_EVENTUALLY(listsTypo(), 5000);

    // A word the box's menu takes as meant leaves the list at once, no edit needed.
    openTab(2);
    // Waits for the underline first, since the menu offers its spelling items for a word known to
    // be misspelt.
    ASSERT_EVENTUALLY_EQ(underlined("txtText"), (std::vector<BoxRange>{{3, 7}}), 5000);
    QMenu* menu = contextMenuAt(lines("txtText"), 5);
    ASSERT_NE(menu, nullptr);
    item(menu, "Ignore All")->trigger();
    menu->close();
    // The result is kept and judged after the word list is removed, so the clean-up comes first
    // whether or not the row has gone.
    const bool taken = QTest::qWaitFor([&] { return !listsTypo(); }, 5000);
    // The user's list is the test program's: the other tests spell without the word.
    QFile::remove(qEnvironmentVariable("XDG_CONFIG_HOME") + "/veltrin-briefing-editor/words.dic");
    EXPECT_TRUE(taken) << "the check window still lists the word";
    check->close();
}

// Past the fiftieth misspelt word the check counts the rest in a note about the whole briefing,
// which names no place: with no mission named, its row says nothing where, rather than "Mission ".
TEST_F(Writing, TheNoteOfTheWordsNotListedNamesNoMissionWhenNoneIsNamed)
{
    // Makes 55 different words that no dictionary holds, from "zqaax" for 0 to "zqccx" for 54,
    // where 54 / 26 and 54 % 26 are both 2. With fifty listed, five are left for the note.
    std::string text;
    for (int i = 0; i < 55; ++i)
        text += std::string("zq") + static_cast<char>('a' + i / 26) + static_cast<char>('a' + i % 26) + "x ";
    load(documentOf({dialogueAction("PARKER_1.CUT", text)}));
    QTest::keyClick(&window, Qt::Key_F7);
    ASSERT_NE(openToolWindow("frmCheck"), nullptr);
    auto* findings = controlIn<QTreeWidget>("frmCheck", "lstFindings");
    // Finds the row anew on each call instead of keeping a pointer, which would dangle if the list
    // were filled again; null until the note is there.
    const auto noteRow = [&]() -> QTreeWidgetItem* {
        for (int i = 0; i < findings->topLevelItemCount(); ++i)
            for (int column = 0; column < findings->columnCount(); ++column)
                if (findings->topLevelItem(i)->text(column).startsWith("5 more misspelt words"))
                    return findings->topLevelItem(i);
        return nullptr;
    };
    ASSERT_EVENTUALLY(noteRow() != nullptr, 5000);
    // The condition the test is about: with a mission typed in, the row could rightly name it.
    ASSERT_TRUE(controlIn<QLineEdit>("frmCheck", "txtMission")->text().isEmpty());
    for (int column = 0; column < findings->columnCount(); ++column)
        EXPECT_FALSE(noteRow()->text(column).startsWith("Mission")) << noteRow()->text(column).toStdString();
}

}  // namespace
